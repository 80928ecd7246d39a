/*
 * Turns a page's requests into controls of the interface. A method starts from a copy of a skin
 * template or from a plain frame description, fills in the tagged text, anchor or pictures, and
 * hands the description to the interface's factory together with the parent page. The larger
 * pieces build on the smaller ones: a header is an image at a set place, and a dialog is a window
 * with two texts inside. The builder keeps no list of what it made. When the factory gives null,
 * the caller gets null too, so the methods that go on to set up a control test it first.
 */
#include "Menu/MainMenu/MenuPageBuilder.h"

#include "Menu/MainMenu/MenuColours.h"

#include "Graphics/TextLayout.h"
#include "Graphics/Texture.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/RadioButton.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"

namespace
{
// Page headers, in interface units.
constexpr float kHeaderWidth = 16.0f;
constexpr float kHeaderHeight = 2.4f;
} // namespace

Corvath::IFrame* CMenuPageBuilder::AddButton(Corvath::IFrame* const page, const std::string& caption,
                                             const float x, const float y, const float width,
                                             const float height, const bool enabled) const
{
    // A local copy, so the caption and state set here do not carry over to the next button made
    // from the same template.
    Corvath::STexturedButtonDesc desc = m_Skin.Button();
    desc.m_Enabled = enabled ? 1 : 0;
    // The colour is part of the label's text, chosen once from `enabled`. Code that changes the
    // caption later has to supply the tag again, and to change the highlight label as well, since
    // the two are separate strings.
    desc.m_Label.m_Text = (enabled ? MenuColours::kNormal : MenuColours::kDisabled) + caption;
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + caption;
    return m_Interface.GetFactory()->CreateButton(&desc, page, x, y, width, height);
}

Corvath::IFrame*
CMenuPageBuilder::AddPictureButton(Corvath::IFrame* const page, const std::string& caption,
                                   const std::array<std::string, Corvath::kControlStateCount>& images,
                                   const float x, const float y, const float width, const float height,
                                   const uint32_t anchor) const
{
    // The enabled state is not touched here, so it stays as the skin's template has it.
    Corvath::STexturedButtonDesc desc = m_Skin.Button();
    desc.m_Anchor = anchor;
    desc.m_Label.m_Text = MenuColours::kNormal + caption;
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + caption;
    // The button takes its own reference to each picture. A state without a picture of its own shows the
    // normal one in that state's colour: a button under the pointer, focused or disabled must not vanish.
    std::array<Corvath::CountedPtr<Corvath::ITexture>, Corvath::kControlStateCount> pictures;
    // The description holds bare pointers, so `pictures` has to live until CreateButton has
    // returned; its own references are dropped when the method ends.
    for (size_t state = 0; state < images.size(); ++state)
    {
        // With the names {"a", "", "b", "", ""}, states 1, 3 and 4 fall back to "a" and state 2
        // loads "b". The loader is called once per state, so "a" is asked for four times.
        const std::string& image = images[state].empty() ? images[Corvath::STATE_NORMAL] : images[state];
        // Reached with an empty name only if the normal picture has none either. The loader is
        // then not called, and the null pointer replaces whatever texture the template had for
        // this state.
        pictures[state] = image.empty() ? Corvath::CountedPtr<Corvath::ITexture>() : m_Load(image);
        desc.m_Textures[state] = pictures[state].Get();
    }
    return m_Interface.GetFactory()->CreateButton(&desc, page, x, y, width, height);
}

Corvath::CStaticText* CMenuPageBuilder::AddText(Corvath::IFrame* const page, const std::string& colour,
                                                const std::string& text, const float x, const float y,
                                                const float width, const float height,
                                                const uint32_t anchor) const
{
    Corvath::SFrameDesc desc;
    // This description is a blank one rather than a skin template, so the skin's font has to be
    // put in by hand.
    desc.m_Font = m_Skin.Font();
    desc.m_Text = colour + text;
    desc.m_Anchor = anchor;
    desc.m_AlignX = Corvath::kAlignCentre;
    desc.m_AlignY = Corvath::kBlockCentred;
    // The cast is unchecked: whatever creator the factory holds for static texts must make a
    // CStaticText or a class derived from it. The same holds for the other casts of factory
    // results below. A null result stays null.
    return static_cast<Corvath::CStaticText*>(
        m_Interface.GetFactory()->CreateStaticText(&desc, page, x, y, width, height));
}

Corvath::IFrame* CMenuPageBuilder::AddImage(Corvath::IFrame* const page, const std::string& fileName,
                                            const float x, const float y, const float width,
                                            const float height, const uint32_t anchor) const
{
    Corvath::SFrameDesc desc;
    desc.m_Anchor = anchor;
    auto* const image = static_cast<Corvath::CStaticImage*>(
        m_Interface.GetFactory()->CreateStaticImage(&desc, page, x, y, width, height));
    if (image != nullptr)
    {
        // The counted pointer from the loader is a temporary that gives up its reference at the
        // end of this statement, so it cannot be what keeps the texture alive afterwards.
        image->SetTexture(m_Load(fileName).Get());
    }
    return image;
}

Corvath::IFrame* CMenuPageBuilder::AddHeader(Corvath::IFrame* const page, const std::string& fileName) const
{
    // The distance from the top edge is the interface's scale, read once when the header is made:
    // a scale of 1.5 puts the 16 by 2.4 picture at y = 1.5.
    const float top = m_Interface.GetScale();
    return AddImage(page, fileName, 0.0f, top, kHeaderWidth, kHeaderHeight, Corvath::ANCHOR_NORTH);
}

Corvath::IFrame* CMenuPageBuilder::AddGroupBox(Corvath::IFrame* const page, const std::string& title,
                                               const float x, const float y, const float width,
                                               const float height, const uint32_t anchor) const
{
    Corvath::SGroupBoxDesc desc = m_Skin.GroupBox();
    desc.m_Anchor = anchor;
    desc.m_Text = MenuColours::kNormal + title;
    Corvath::IFrame* const box = m_Interface.GetFactory()->CreateGroupBox(&desc, page, x, y, width, height);
    // The box's title is its own text, which the description does not give it.
    if (box != nullptr)
    {
        box->SetText(desc.m_Text);
    }
    return box;
}

// Returns the image's own type, unlike AddImage, because the caller still has to give it a
// texture.
Corvath::CStaticImage* CMenuPageBuilder::AddIcon(Corvath::IFrame* const page, const float x, const float y,
                                                 const float width, const float height) const
{
    Corvath::SFrameDesc desc;
    desc.m_Anchor = Corvath::ANCHOR_WEST;
    return static_cast<Corvath::CStaticImage*>(
        m_Interface.GetFactory()->CreateStaticImage(&desc, page, x, y, width, height));
}

Corvath::CSlider* CMenuPageBuilder::AddSlider(Corvath::IFrame* const page, const int32_t steps, const float x,
                                              const float y, const float width, const float height) const
{
    Corvath::SSliderDesc desc = m_Skin.Slider();
    auto* const slider = static_cast<Corvath::CSlider*>(
        m_Interface.GetFactory()->CreateSlider(&desc, page, x, y, width, height));
    if (slider != nullptr)
    {
        // The number of steps belongs to the single slider and not to the skin's template, so
        // stepping is set on the finished control.
        slider->SetContinuous(false);
        slider->SetStepCount(steps);
    }
    return slider;
}

Corvath::CDialog* CMenuPageBuilder::AddDialog(Corvath::IFrame* const page, const float width,
                                              const float height,
                                              std::array<Corvath::CStaticText*, 2>& lines) const
{
    Corvath::CDialog* const dialog = AddWindow(page, width, height);
    // Cleared before the null test, so that after a failure the caller finds two null lines and
    // not pointers left from an earlier dialog.
    lines = {};
    if (dialog == nullptr)
    {
        return nullptr;
    }
    Corvath::IFrame* const client = dialog->GetClientFrame();
    const float lineHeight = 1.0f;
    for (size_t line = 0; line < lines.size(); ++line)
    {
        lines[line] = AddText(client, MenuColours::kNormal, "", 0.0f,
                              lineHeight * (0.5f - static_cast<float>(line)), width - 1.0f, lineHeight);
    }
    // AddWindow leaves the dialog visible, so it is hidden here, once its lines exist; the caller
    // shows it when there is something to say.
    dialog->SetVisible(false);
    return dialog;
}

Corvath::CDialog* CMenuPageBuilder::AddWindow(Corvath::IFrame* const page, const float width,
                                              const float height) const
{
    // Used as the skin gives it: the factory call takes a size but no position, and a null page
    // passes straight through as the parent.
    const Corvath::SDialogDesc desc = m_Skin.Dialog();
    return static_cast<Corvath::CDialog*>(m_Interface.GetFactory()->CreateDialog(&desc, page, width, height));
}

Corvath::CListBox* CMenuPageBuilder::AddListBox(Corvath::IFrame* const page, const float x, const float y,
                                                const float width, const float height) const
{
    const Corvath::SListBoxDesc desc = m_Skin.ListBox();
    return static_cast<Corvath::CListBox*>(
        m_Interface.GetFactory()->CreateListBox(&desc, page, x, y, width, height));
}

Corvath::CCheckBox* CMenuPageBuilder::AddCheckBox(Corvath::IFrame* const page, const std::string& caption,
                                                  const float x, const float y, const float width,
                                                  const float height) const
{
    // Only the two captions differ from the template; the rest of the look and state is the
    // skin's.
    Corvath::STexturedCheckBoxDesc desc = m_Skin.CheckBox();
    desc.m_Label.m_Text = MenuColours::kNormal + caption;
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + caption;
    return static_cast<Corvath::CCheckBox*>(
        m_Interface.GetFactory()->CreateCheckBox(&desc, page, x, y, width, height));
}

Corvath::CRadioButton* CMenuPageBuilder::AddRadioButton(Corvath::IFrame* const page,
                                                        const std::string& caption, const float x,
                                                        const float y, const float width,
                                                        const float height) const
{
    // Nothing set here ties one radio button to another; the caller gets each as a separate
    // control.
    Corvath::STexturedRadioButtonDesc desc = m_Skin.RadioButton();
    desc.m_Label.m_Text = MenuColours::kNormal + caption;
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + caption;
    return static_cast<Corvath::CRadioButton*>(
        m_Interface.GetFactory()->CreateRadioButton(&desc, page, x, y, width, height));
}
