/*
 * Creates and lays out the ship builder's controls: a main view with the hull slot and two
 * interchangeable stat panels, and a selection panel with the list of candidates. The constructor
 * runs the build steps in a fixed order, because the tinted buttons hang on panels made before
 * them. Images are fetched by name through one cache that the builder holds for its whole life.
 * Controls that carry the player's colour are kept apart, so that SetColour can delete and remake
 * them while the panels stay. Positions count from the centre of the builder, with y upwards.
 */
#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Menu/CampaignMenu/BuilderImages.h"
#include "Menu/MainMenu/MenuColours.h"

#include "Graphics/TextLayout.h"
#include "Interface/Container.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"

namespace
{
// Icon and value together are 0.8 + 6.67 = 7.47 wide, the same as kSwitchWidth, so the switch
// button lines up with the stat rows above it.
constexpr float kStatIconSide = 0.8f;
constexpr float kStatValueWidth = 6.67f;
constexpr float kSwitchWidth = 7.47f;
constexpr float kHullSlotHeight = 1.3f;
constexpr float kHullSlotWidth = 8.0f;
constexpr float kCornerButtonSide = 2.0f;
constexpr float kHeaderWidth = 10.0f;
constexpr float kMargin = 0.25f;

} // namespace

// The parent must not be null, as it is used before the body begins; Create checks that. The view
// measures follow the size: a builder 20 wide and 10 high gets a scale of 9 and an offset of 1.
CShipBuilder::CShipBuilder(Corvath::IFrame* const parent, const float width, const float height,
                           const CMenuSkin& skin, const MenuTextureLoader& load)
    : IControl(parent->GetInterface(), nullptr, 0.0f, 0.0f, width, height), m_Skin(skin), m_Load(load),
      m_ViewScale(0.9f * height), m_ViewOffsetX(0.05f * width)
{
    parent->GetClientFrame()->AddChild(this);
    // The builder itself is only the ground of its controls.
    SetHitTestable(0);
    // The order matters: the buttons need the panels of both views, the handlers come after the
    // controls, and ShowAdvanced touches both stat panels.
    LoadTextures();
    BuildMainView();
    BuildSelectionPanel();
    BuildTintedButtons();
    RegisterHandlers();
    ShowAdvanced(false);
    Rebuild();
}

// Gives null without a parent. The constructor already hangs the builder on the parent; a
// container, if given, then takes it into its client frame.
CShipBuilder* CShipBuilder::Create(Corvath::IFrame* const container, Corvath::IFrame* const parent,
                                   const float width, const float height, const CMenuSkin& skin,
                                   const MenuTextureLoader& load)
{
    if (parent == nullptr)
    {
        return nullptr;
    }
    auto* const builder = new CShipBuilder(parent, width, height, skin, load);
    if (container != nullptr)
    {
        container->GetClientFrame()->AddChild(builder);
    }
    return builder;
}

// The controls are children; the message popup, parentless while closed, ends with the interface.
CShipBuilder::~CShipBuilder() = default;

void CShipBuilder::LoadTextures()
{
    // The results are ignored on purpose: the calls fill the cache, so later lookups of these
    // names load nothing.
    for (const std::string& name : BuilderImages())
    {
        Texture(name);
    }
}

// Looks an image up by name and loads it at the first request. The cache keeps the reference, so
// callers get a plain pointer that it keeps alive.
Corvath::ITexture* CShipBuilder::Texture(const std::string& name) const
{
    // An empty name stands for no image, as with the kind icons, which are created without a
    // picture.
    if (name.empty())
    {
        return nullptr;
    }
    const auto found = m_Textures.find(name);
    if (found != m_Textures.end())
    {
        return found->second.Get();
    }
    // The result is stored even if it is null, so a failed load is not tried again. The key is the
    // name as passed in, before the folder is added.
    Corvath::CountedPtr<Corvath::ITexture>& texture = m_Textures[name];
    // A bare name such as "list_hull.png" becomes "Data/Menus/list_hull.png"; one that already
    // starts with "Data/" is used as it stands.
    texture = m_Load(name.starts_with("Data/") ? name : "Data/Menus/" + name);
    return texture.Get();
}

Corvath::CStaticImage* CShipBuilder::AddImage(Corvath::IFrame* const parent, const std::string& image,
                                              const float x, const float y, const float width,
                                              const float height, const uint32_t anchor)
{
    Corvath::SFrameDesc desc;
    desc.m_Anchor = anchor;
    auto* const control = static_cast<Corvath::CStaticImage*>(
        m_Interface->GetFactory()->CreateStaticImage(&desc, parent, x, y, width, height));
    // The factory may return null, which is passed on, so the caller has to check before using the
    // control.
    if (control != nullptr)
    {
        control->SetTexture(Texture(image));
    }
    return control;
}

// The text is taken as it is, so a colour tag has to be part of it.
Corvath::CStaticText* CShipBuilder::AddText(Corvath::IFrame* const parent, const std::string& text,
                                            const float x, const float y, const float width,
                                            const float height, const uint32_t anchor, const int32_t alignX)
{
    Corvath::SFrameDesc desc;
    desc.m_Font = m_Skin.Font();
    desc.m_Text = text;
    desc.m_Anchor = anchor;
    desc.m_AlignX = alignX;
    desc.m_AlignY = Corvath::kBlockCentred;
    return static_cast<Corvath::CStaticText*>(
        m_Interface->GetFactory()->CreateStaticText(&desc, parent, x, y, width, height));
}

Corvath::IFrame* CShipBuilder::AddImageButton(Corvath::IFrame* const parent, const std::string& caption,
                                              const std::string& image, const std::string& hoverImage,
                                              const float x, const float y, const float side,
                                              const uint32_t anchor)
{
    Corvath::STexturedButtonDesc desc = m_Skin.Button();
    desc.m_Anchor = anchor;
    // Without a caption the label stays fully empty; not even a colour tag is put in.
    desc.m_Label.m_Text = caption.empty() ? "" : MenuColours::kNormal + caption;
    desc.m_HighlightLabel.m_Text = caption.empty() ? "" : MenuColours::kHighlighted + caption;
    for (size_t state = 0; state < Corvath::kControlStateCount; ++state)
    {
        // States 0 and 3 show the resting image and the others the hover image. Passing the same
        // name twice, as the corner buttons do, gives one picture throughout.
        desc.m_Textures[state] = Texture(state == 0 || state == 3 ? image : hoverImage);
    }
    // The colour is fixed when the button is made, which is why a new colour means a new button.
    desc.m_Colours.fill(m_Colour);
    return m_Interface->GetFactory()->CreateButton(&desc, parent, x, y, side, side);
}

// Takes the pointer by reference to clear the caller's member too, so the first build, with
// nothing to delete, and each later one can use the same call.
void CShipBuilder::DeleteFrame(Corvath::IFrame*& frame)
{
    if (frame != nullptr)
    {
        frame->Delete();
        frame = nullptr;
    }
}

// The hull slot and the two lines of text are placed upwards from the bottom edge, while the stat
// panels fill their column down from the top.
void CShipBuilder::BuildMainView()
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    m_MainView = factory.CreateContainer(this, 0.0f, 0.0f, m_Width, m_Height);
    BuildStatPanel(m_Basic, false);
    BuildStatPanel(m_Advanced, true);
    const float left = -m_Width * 0.5f + kMargin;
    const float bottom = -m_Height * 0.5f;
    const float slotY = bottom + 2.6f;
    // Right of the stat panels' column, so that the Advanced panel's button stays clear of it.
    const float slotLeft = left + kSwitchWidth + 0.5f;
    // The icon button takes the first 1.3 and a gap of 0.1 follows, then half the slot's width
    // leads to its centre: left + 7.97 + 1.3 + 0.1 + 4 = left + 13.37.
    const float slotX = slotLeft + kHullSlotHeight + 0.1f + kHullSlotWidth * 0.5f;
    Corvath::STexturedButtonDesc wide = m_Skin.Button();
    m_HullButton = factory.CreateButton(&wide, m_MainView, slotX, slotY, kHullSlotWidth, kHullSlotHeight);
    m_HullName = AddText(m_MainView, "", slotX, slotY, kHullSlotWidth, kHullSlotHeight);
    if (m_HullName != nullptr)
    {
        // The name lies over the hull button at the same size; unless it is left out of hit tests,
        // it would catch the clicks meant for the button.
        m_HullName->SetHitTestable(0);
    }
    m_HullIconButton =
        AddImageButton(m_MainView, "", "list_hull.png", "list_hull_sel.png",
                       slotLeft + kHullSlotHeight * 0.5f, slotY, kHullSlotHeight, Corvath::ANCHOR_CENTRE);
    AddText(m_MainView, std::string(MenuColours::kNormal) + "Current Selection", left, bottom + 1.4f, 10.0f,
            kRowHeight, Corvath::ANCHOR_WEST, Corvath::kAlignLeft);
    m_Description =
        AddText(m_MainView, std::string(MenuColours::kNormal) + "No Selection", left, bottom + 0.6f,
                m_Width - 2.0f * kMargin, kRowHeight, Corvath::ANCHOR_WEST, Corvath::kAlignLeft);
}

// Fills one stat panel with a heading and a row per stat. Both panels cover the same area, and
// ShowAdvanced decides which is seen.
void CShipBuilder::BuildStatPanel(SStatPanel& panel, const bool advanced)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    panel.m_Panel = factory.CreateContainer(m_MainView, 0.0f, 0.0f, m_Width, m_Height);
    const float left = -m_Width * 0.5f + kMargin;
    float y = m_Height * 0.5f - kRowHeight * 0.5f;
    AddText(panel.m_Panel, std::string(MenuColours::kNormal) + "Hull Stats", left, y, kSwitchWidth,
            kRowHeight, Corvath::ANCHOR_WEST, Corvath::kAlignLeft);
    for (int32_t stat = 0; stat < kBuilderStatCount; ++stat)
    {
        // A skipped stat does not move y, so the basic rows close up without gaps.
        if (!advanced && !BuilderStatRow(stat).m_Basic)
        {
            continue;
        }
        y -= kRowHeight;
        // The arrays are indexed by stat and not by visible row, so a stat has the same index in
        // both panels and the basic one has unused places between.
        const size_t row = static_cast<size_t>(stat);
        panel.m_Icons[row] = AddImage(panel.m_Panel, BuilderStatRow(stat).m_Icon, left, y, kStatIconSide,
                                      kStatIconSide, Corvath::ANCHOR_WEST);
        panel.m_Values[row] = AddText(panel.m_Panel, "", left + kStatIconSide, y, kStatValueWidth, kRowHeight,
                                      Corvath::ANCHOR_WEST, Corvath::kAlignLeft);
    }
    // The stat names show on hover: the icons and values must be hit.
    for (Corvath::IFrame* const frame : panel.m_Icons)
    {
        // Stats left out of the basic panel have no icon here.
        if (frame != nullptr)
        {
            frame->SetHitTestable(1);
        }
    }
}

// Covers the same area as the main view and stays hidden at first. Header text and kind icons are
// created empty, as they depend on what is being selected.
void CShipBuilder::BuildSelectionPanel()
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    m_SelectionPanel = factory.CreateContainer(this, 0.0f, 0.0f, m_Width, m_Height);
    const float left = -m_Width * 0.5f + kMargin;
    const float top = m_Height * 0.5f;
    m_Header = AddText(m_SelectionPanel, "", left, top - 0.5f, kHeaderWidth, 1.0f, Corvath::ANCHOR_WEST,
                       Corvath::kAlignLeft);
    for (size_t kind = 0; kind < m_KindIcons.size(); ++kind)
    {
        // Icons are 1 wide and 1.1 apart, so the third one starts at left + 2.2.
        m_KindIcons[kind] = AddImage(m_SelectionPanel, "", left + static_cast<float>(kind) * 1.1f, top - 1.6f,
                                     1.0f, 1.0f, Corvath::ANCHOR_WEST);
    }
    const float listWidth = m_Width - 3.0f;
    const float listHeight = 0.8f * m_Height - kCandidateHeight;
    const float listTop = top - 2.9f;
    const float captionY = listTop + 0.45f;
    // The captions join without gaps: "Type" is 2.5 wide, so "Size" starts there, and its 1.5 puts
    // "Item" at 4.
    AddText(m_SelectionPanel, std::string(MenuColours::kNormal) + "Type", left, captionY, 2.5f, kRowHeight,
            Corvath::ANCHOR_WEST, Corvath::kAlignLeft);
    AddText(m_SelectionPanel, std::string(MenuColours::kNormal) + "Size", left + 2.5f, captionY, 1.5f,
            kRowHeight, Corvath::ANCHOR_WEST, Corvath::kAlignLeft);
    AddText(m_SelectionPanel, std::string(MenuColours::kNormal) + "Item", left + 4.0f, captionY, 6.0f,
            kRowHeight, Corvath::ANCHOR_WEST, Corvath::kAlignLeft);
    const Corvath::SListBoxDesc list = m_Skin.ListBox();
    m_List = static_cast<Corvath::CListBox*>(
        factory.CreateListBox(&list, m_SelectionPanel, left, listTop, listWidth, listHeight));
    if (m_List != nullptr)
    {
        // With this anchor, left and listTop mean the list's upper left corner and not its centre.
        m_List->SetAnchor(Corvath::ANCHOR_NORTH_WEST);
    }
    // This text is placed by its centre, so half the list's width and height lead from the corner
    // to the middle of the list.
    m_NoMatching = AddText(m_SelectionPanel, std::string("<0xFFFF0000>") + "No Matching Items",
                           left + listWidth * 0.5f, listTop - listHeight * 0.5f, listWidth, 1.0f);
    m_SelectionPanel->SetVisible(false);
}

// The buttons and the popup that take the player's colour are made again with it.
void CShipBuilder::BuildTintedButtons()
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // The old buttons go first; otherwise each change of colour would leave another pair in the
    // panel.
    DeleteFrame(m_BackButton);
    DeleteFrame(m_ClearButton);
    const float right = m_Width * 0.5f;
    const float top = m_Height * 0.5f;
    m_BackButton = AddImageButton(m_SelectionPanel, "<", "button_cancel.png", "button_cancel.png", right, top,
                                  kCornerButtonSide, Corvath::ANCHOR_NORTH_EAST);
    // Both corner buttons hang by their upper right corner, so moving this one left by a full side
    // puts it right beside the back button.
    m_ClearButton =
        AddImageButton(m_SelectionPanel, "", "button_clear_single.png", "button_clear_single.png",
                       right - kCornerButtonSide, top, kCornerButtonSide, Corvath::ANCHOR_NORTH_EAST);
    for (SStatPanel* const panel : {&m_Basic, &m_Advanced})
    {
        DeleteFrame(panel->m_Switch);
        Corvath::STexturedButtonDesc desc = m_Skin.Button();
        const std::string caption = panel == &m_Basic ? "Advanced" : "Basic";
        desc.m_Label.m_Text = MenuColours::kNormal + caption;
        desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + caption;
        desc.m_Colours.fill(m_Colour);
        desc.m_Anchor = Corvath::ANCHOR_WEST;
        // The 5 has to match the number of stats marked basic in BuilderStatRow, or the switch
        // would overlap the last row or leave a gap.
        const int32_t rows = panel == &m_Basic ? 5 : kBuilderStatCount;
        // The heading's centre is half a row below the top and the stats follow from 1.5. With 5
        // rows the last is at 5.5, and the switch comes next at 6.5.
        const float y = m_Height * 0.5f - kRowHeight * (static_cast<float>(rows) + 1.5f);
        panel->m_Switch = factory.CreateButton(&desc, panel->m_Panel, -m_Width * 0.5f + kMargin, y,
                                               kSwitchWidth, kRowHeight);
    }
    // Only a closed popup, which has no parent, is replaced. An open one is left on screen in its
    // old colour, and the creation below is then skipped.
    if (m_Popup != nullptr && m_Popup->GetParent() == nullptr)
    {
        m_Popup->Delete();
        m_Popup = nullptr;
    }
    if (m_Popup == nullptr)
    {
        Corvath::SPopupDesc desc = m_Skin.Popup();
        desc.SetButtonCount(1);
        desc.m_Buttons[0].m_Caption = std::string(MenuColours::kNormal) + "Ok";
        desc.m_Buttons[0].m_HighlightCaption = std::string(MenuColours::kHighlighted) + "Ok";
        desc.m_Button.m_Colours.fill(m_Colour);
        // Created without a parent, so the popup starts closed and belongs to none of the panels.
        m_Popup = static_cast<Corvath::CPopup*>(
            factory.CreatePopup(&desc, nullptr, 0.0f, kPopupWidth, kPopupHeight));
    }
}

// Remembers the colour before anything is rebuilt, since the buttons and the popup read it from
// m_Colour. The selection list is rebuilt only while it is open.
void CShipBuilder::SetColour(const uint32_t colour)
{
    m_Colour = colour;
    BuildTintedButtons();
    if (m_Open)
    {
        BuildSelectionList();
    }
}

// Both panels remain built and just trade visibility, so switching loses none of their contents.
// They must exist before the first call.
void CShipBuilder::ShowAdvanced(const bool advanced)
{
    m_AdvancedShown = advanced;
    m_Basic.m_Panel->SetVisible(!advanced);
    m_Advanced.m_Panel->SetVisible(advanced);
}
