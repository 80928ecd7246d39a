/*
 * Fills the menu's control templates with images and label settings, all within the constructor.
 * Every image goes through Hold, which keeps the counted reference in m_Held while the templates
 * store plain pointers. Templates that contain others receive copies, so a part must be complete
 * before it is copied: the scroll bar before the list box, the title bar before the dialog, and
 * the dialog, button and text field before the popup.
 */
#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/TextLayout.h"

#include <array>

namespace
{
// Used by position, so the names must stay in the order of the control states.
constexpr std::array<const char*, Corvath::kControlStateCount> kStateNames{"normal", "focus", "pressed",
                                                                           "disabled", "hover"};
// Used by position as well: the order must be that of the edge pieces in EdgeTextures.
constexpr std::array<const char*, Corvath::kEdgePieceCount> kPieceNames{
    "topleft", "topright", "bottomleft", "bottomright", "top", "bottom", "left", "right"};

std::string MenuImage(const std::string& name)
{
    return "Data/Menus/" + name + ".png";
}
} // namespace

std::vector<std::string> MenuStateImages(const std::string& control, const std::string& suffix)
{
    std::vector<std::string> names;
    for (const char* const state : kStateNames)
    {
        // The missing image still takes its place as an empty name, so that the index in the list
        // remains the state number.
        const bool noPressed = control == "titlebar" && std::string(state) == "pressed";
        std::string name = control;
        name.append("_").append(state).append(suffix);
        names.push_back(noPressed ? std::string() : MenuImage(name));
    }
    return names;
}

CMenuSkin::CMenuSkin(const MenuTextureLoader& load, Corvath::CFont* const font) : m_Load(load), m_Font(font)
{
    FillStates(m_Button, "button");
    FillLabel(m_Button.m_Label);
    FillLabel(m_Button.m_HighlightLabel);
    FillMarked(m_CheckBox, "checkbox");
    FillMarked(m_RadioButton, "radiobutton");
    FillStates(m_Slider, "slider");
    const std::vector<std::string> knob = MenuStateImages("slider_leaf");
    for (size_t state = 0; state < knob.size(); ++state)
    {
        m_Slider.m_KnobTextures[state] = Hold(knob[state]);
    }
    FillScrollbar();
    // A copy: changes made to m_Scrollbar after this line would not reach the list box.
    m_ListBox.m_ScrollBox.m_Scrollbar = m_Scrollbar;
    FillStates(m_GroupBox, "groupbox");
    FillPieces(m_GroupBox.m_EdgeTextures, "groupbox");
    FillStates(m_TitleBar, "titlebar");
    FillStates(m_Dialog, "dialog");
    FillPieces(m_Dialog.m_EdgeTextures, "dialog");
    m_Dialog.m_TitleBar = m_TitleBar;
    FillStates(m_EditableText, "editabletext");
    m_Popup.m_Dialog = m_Dialog;
    m_Popup.m_Button = m_Button;
    // An input popup's field draws nothing, not even what is typed, without the field's images.
    m_Popup.m_EditableText = m_EditableText;
}

Corvath::ITexture* CMenuSkin::Hold(const std::string& fileName)
{
    // An empty name never reaches the loader and adds no entry to m_Held.
    if (fileName.empty())
    {
        return nullptr;
    }
    // A failed load is stored too, as an empty pointer, and gives null here. The returned pointer
    // is to the image, not to the vector's entry, so it survives the vector growing.
    m_Held.push_back(m_Load(fileName));
    return m_Held.back().Get();
}

void CMenuSkin::FillStates(Corvath::SFrameDesc& desc, const std::string& control)
{
    const std::vector<std::string> names = MenuStateImages(control);
    for (size_t state = 0; state < names.size(); ++state)
    {
        desc.m_Textures[state] = Hold(names[state]);
    }
}

void CMenuSkin::FillPieces(Corvath::EdgeTextures& pieces, const std::string& control)
{
    for (size_t piece = 0; piece < kPieceNames.size(); ++piece)
    {
        pieces[piece] = Hold(MenuImage(control + "_" + kPieceNames[piece]));
    }
}

// A template because the check box and the radio button have separate record types that share the
// member names used here.
template <typename Marked> void CMenuSkin::FillMarked(Marked& desc, const std::string& control)
{
    FillStates(desc, control);
    FillLabel(desc.m_Label);
    FillLabel(desc.m_HighlightLabel);
    desc.m_MarkTextures[Corvath::MARK_UNCHECKED] = Hold(MenuImage(control + "_unchecked"));
    desc.m_MarkTextures[Corvath::MARK_CHECKED] = Hold(MenuImage(control + "_checked"));
    desc.m_MarkTextures[Corvath::MARK_INDETERMINATE] = Hold(MenuImage(control + "_indeterminate"));
}

// The first button sits at the bottom end of a vertical bar, the second at the top.
void CMenuSkin::FillScrollbar()
{
    for (size_t state = 0; state < Corvath::kControlStateCount; ++state)
    {
        // The state comes before the end in these names, as in "scrollbarbutton_hover_bottom".
        m_Scrollbar.m_ForwardButton.m_Textures[state] =
            Hold(MenuImage(std::string("scrollbarbutton_") + kStateNames[state] + "_bottom"));
        m_Scrollbar.m_BackButton.m_Textures[state] =
            Hold(MenuImage(std::string("scrollbarbutton_") + kStateNames[state] + "_top"));
    }
    FillStates(m_Scrollbar.m_Thumb, "scrollbar");
    const std::vector<std::string> positive = MenuStateImages("scrollbar", "_pos");
    const std::vector<std::string> negative = MenuStateImages("scrollbar", "_neg");
    for (size_t state = 0; state < Corvath::kControlStateCount; ++state)
    {
        // One array holds both caps: the positive end's images by state first, then the negative
        // end's, shifted by the state count. With five states, state 1 is at 1 and at 6.
        m_Scrollbar.m_Thumb.m_CapTextures[state] = Hold(positive[state]);
        m_Scrollbar.m_Thumb.m_CapTextures[Corvath::kControlStateCount + state] = Hold(negative[state]);
    }
}

// Sets only font and alignment; the label's textures are left as they were.
void CMenuSkin::FillLabel(Corvath::SFrameDesc& label) const
{
    label.m_Font = m_Font;
    label.m_AlignX = Corvath::kAlignCentre;
    label.m_AlignY = Corvath::kBlockCentred;
}
