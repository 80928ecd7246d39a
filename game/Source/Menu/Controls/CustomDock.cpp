/*
 * Lets the player put actions into the slots of a profile's dock. The constructor loads the images
 * and builds the headers, the empty list and the hidden quick-action pieces; SetProfile then fills
 * ring and list from the profile. A click on a ring button goes through Select, which sets
 * m_SelectedSlot, and a chosen row goes through Assign, which writes the action to that slot's
 * dock entry, redraws the ring and fires the event. The profile's dock array is the only store of
 * the assignments: the ring images and names are read back from it.
 */
#include "Menu/Controls/CustomDock.h"

#include "Core/Services/FontLoading.h"
#include "Core/Services/NameTable.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuListRows.h"
#include "ProfileManager/PlayerProfile.h"

#include "Graphics/TextLayout.h"
#include "Interface/Container.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace
{
// The image names of the dock actions in action order; the selected forms end in "_sel".
constexpr std::array<const char*, CCustomDock::kActionCount> kActionImages{
    "empty", "wg1", "wg2", "wg3", "wg4", "wg5", "wg6", "gravity", "ability", "last", "cw", "ccw"};
constexpr const char* kRingImage = "Data/Menus/ringmenu.png";
// The dock's entry of the centre slot; the eight ring slots follow it. Entry 0 is the quick action.
constexpr size_t kQuickActionEntry = 0;
constexpr size_t kCentreEntry = 1;
// The quick action's hidden row along the foot of the ring's side: label, name, button.
constexpr float kQuickLabelWidth = 6.0f;
constexpr float kQuickNameWidth = 8.0f;

// The action is used as an index unchecked, so it must be below kActionCount. Action 1 gives
// Data/Menus/dock_wg1.png, or dock_wg1_sel.png when selected.
std::string ActionImage(const size_t action, const bool selected)
{
    return std::string("Data/Menus/dock_") + kActionImages[action] + (selected ? "_sel.png" : ".png");
}

// The names lie in one run of the name table in action order, so the order of kActionImages has to
// match it.
std::string ActionName(const int32_t action)
{
    return NameTableEntry(NameTable::kDockActions + action);
}

Corvath::SFrameDesc HeaderLook(const std::string& text, const uint32_t anchor)
{
    Corvath::SFrameDesc desc;
    desc.m_Text = MenuColours::kNormal + text;
    desc.m_Anchor = anchor;
    desc.m_AlignX = Corvath::kAlignCentre;
    desc.m_AlignY = Corvath::kBlockCentred;
    return desc;
}
} // namespace

CCustomDock* CCustomDock::Create(Corvath::IFrame* const parent, Corvath::CInterface* const interface,
                                 const float width, const float height, const MenuTextureLoader& load)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const dock = new CCustomDock(interface, width, height, load);
    return static_cast<CCustomDock*>(Corvath::PlaceInClientFrame(dock, parent));
}

MenuTextureLoader CCustomDock::DeviceTextureLoader()
{
    return [](const std::string& fileName) { return LoadDeviceTexture(fileName); };
}

CCustomDock::CCustomDock(Corvath::CInterface* const interface, const float width, const float height,
                         const MenuTextureLoader& load)
    : IControl(interface, nullptr, 0.0f, 0.0f, width, height)
{
    SetFocusMode(Corvath::FOCUS_CHILDREN);
    for (size_t action = 0; action < kActionCount; ++action)
    {
        m_Plain[action] = load(ActionImage(action, false));
        m_Selected[action] = load(ActionImage(action, true));
    }
    m_Ring = load(kRingImage);
    const std::vector<std::string> rowImages = MenuStateImages("listelement");
    // m_RowImages has kControlStateCount places, so MenuStateImages must not return more names
    // than that.
    for (size_t state = 0; state < rowImages.size(); ++state)
    {
        m_RowImages[state] = load(rowImages[state]);
    }
    const CMenuSkin skin(load, nullptr);
    // Must be set before BuildQuickAction, which creates its button from this look; the ring
    // buttons use it later, at each binding.
    m_ButtonLook = skin.Button();
    // The ring's buttons show the dock images, never the skin's.
    m_ButtonLook.m_Textures = {};
    BuildHeaders(width, height);
    m_List = static_cast<Corvath::CListBox*>(interface->GetFactory()->CreateListBox(
        &skin.ListBox(), this, -width * 0.5f, height * 0.5f - kHeaderHeight, kListWidth,
        height - kHeaderHeight));
    if (m_List != nullptr)
    {
        // The position passed above is the list's top left corner, directly under the action
        // header.
        m_List->SetAnchor(Corvath::ANCHOR_NORTH_WEST);
    }
    BuildQuickAction(width, height);
}

CCustomDock::~CCustomDock() = default;

// Coordinates run from the dock's centre with y upwards. In a dock of 30 by 20 the headers lie at
// y 9.5; the action header spans x -15 to -5 and the selection header, anchored at its right edge,
// spans -5 to 15. The ring container fills the space under the latter.
void CCustomDock::BuildHeaders(const float width, const float height)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    const float top = height * 0.5f - kHeaderHeight * 0.5f;
    const Corvath::SFrameDesc action = HeaderLook("Action", Corvath::ANCHOR_WEST);
    m_ActionHeader = static_cast<Corvath::CStaticText*>(
        factory.CreateStaticText(&action, this, -width * 0.5f, top, kListWidth, kHeaderHeight));
    const Corvath::SFrameDesc selection = HeaderLook("No Selection", Corvath::ANCHOR_EAST);
    m_SelectionHeader = static_cast<Corvath::CStaticText*>(
        factory.CreateStaticText(&selection, this, width * 0.5f, top, width - kListWidth, kHeaderHeight));
    m_RingContainer = factory.CreateContainer(this, width * 0.5f, height * 0.5f - kHeaderHeight,
                                              width - kListWidth, height - kHeaderHeight);
    if (m_RingContainer != nullptr)
    {
        m_RingContainer->SetAnchor(Corvath::ANCHOR_NORTH_EAST);
    }
}

// Nothing shows these pieces: they are built hidden, and the button takes no focus, so that moving the
// focus through the dock never lands on it.
void CCustomDock::BuildQuickAction(const float width, const float height)
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    // In a dock of 30 by 20 the row starts at x -5, y -9.5, with the name at x 1 and the button
    // centred at 14.25, -9.25, flush with the bottom right corner.
    const float left = kListWidth - width * 0.5f;
    const float foot = kHeaderHeight * 0.5f - height * 0.5f;
    Corvath::SFrameDesc label = HeaderLook("Quick Action:", Corvath::ANCHOR_WEST);
    label.m_AlignX = Corvath::kAlignLeft;
    m_QuickLabel = static_cast<Corvath::CStaticText*>(
        factory.CreateStaticText(&label, this, left, foot, kQuickLabelWidth, kHeaderHeight));
    Corvath::SFrameDesc name = HeaderLook("", Corvath::ANCHOR_WEST);
    name.m_AlignX = Corvath::kAlignLeft;
    m_QuickName = static_cast<Corvath::CStaticText*>(
        factory.CreateStaticText(&name, this, left + kQuickLabelWidth, foot, kQuickNameWidth, kHeaderHeight));
    Corvath::IFrame* const button =
        factory.CreateButton(&m_ButtonLook, this, width * 0.5f - kButtonSide * 0.5f,
                             kButtonSide * 0.5f - height * 0.5f, kButtonSide, kButtonSide);
    m_QuickButton = dynamic_cast<Corvath::CTexturedButton*>(button);
    // A button of another class can't show the dock images; it is deleted so that it does not stay
    // behind as a visible child.
    if (m_QuickButton == nullptr && button != nullptr)
    {
        button->Delete();
    }
    for (Corvath::IFrame* const piece :
         {static_cast<Corvath::IFrame*>(m_QuickLabel), static_cast<Corvath::IFrame*>(m_QuickName),
          static_cast<Corvath::IFrame*>(m_QuickButton)})
    {
        if (piece != nullptr)
        {
            piece->SetVisible(false);
        }
    }
    if (m_QuickButton != nullptr)
    {
        m_QuickButton->SetFocusMode(Corvath::FOCUS_NONE);
    }
    RefreshQuickAction();
}

// The quick-action entry's name and images; none unbound.
void CCustomDock::RefreshQuickAction()
{
    const bool bound = m_Profile != nullptr;
    const int32_t action = bound ? CheckedDockAction(m_Profile->m_Dock[kQuickActionEntry]) : 0;
    if (m_QuickName != nullptr)
    {
        m_QuickName->SetString(bound ? MenuColours::kNormal + ActionName(action) : std::string());
    }
    if (m_QuickButton != nullptr)
    {
        m_QuickButton->SetNormalTexture(bound ? PlainImage(action) : nullptr);
        m_QuickButton->SetFocusTexture(bound ? SelectedImage(action) : nullptr);
        m_QuickButton->SetPressedTexture(bound ? SelectedImage(action) : nullptr);
        m_QuickButton->SetHoverTexture(bound ? SelectedImage(action) : nullptr);
    }
}

Corvath::CTexturedButton* CCustomDock::GetRingButton(const size_t slot) const
{
    return slot < m_RingSlots.size() ? m_RingSlots[slot].m_Button : nullptr;
}

Corvath::CStaticImage* CCustomDock::GetActionIcon(const size_t action) const
{
    return action < m_Icons.size() ? m_Icons[action] : nullptr;
}

// The profile is stored first because the three steps after it read it. Binding the same profile
// again is a full rebuild as well, which picks up changes made to it elsewhere and moves the
// selection back to the centre.
void CCustomDock::SetProfile(SPlayerProfile* const profile)
{
    m_Profile = profile;
    RebuildRing();
    RebuildList();
    RefreshQuickAction();
}

// Forgets the slots, the marker and the selection before the frames go, so that no pointer to a
// deleted button remains. The marker needs no deletion of its own, being a child of one of the
// buttons.
void CCustomDock::ClearRing()
{
    m_RingSlots.clear();
    m_Marker = nullptr;
    m_SelectedSlot = -1;
    // The loop ends only because Delete takes the child out of the container at once.
    while (m_RingContainer != nullptr && m_RingContainer->GetChildCount() > 0)
    {
        m_RingContainer->GetChild(m_RingContainer->GetChildCount() - 1)->Delete();
    }
    if (m_SelectionHeader != nullptr)
    {
        m_SelectionHeader->SetString(std::string(MenuColours::kNormal) + "No Selection");
    }
}

void CCustomDock::RebuildRing()
{
    ClearRing();
    if (m_Profile == nullptr || m_RingContainer == nullptr)
    {
        return;
    }
    const float ringHeight = m_RingContainer->GetHeight();
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    const float side = kRingPicture * ringHeight;
    const float radius = kRingRadius * ringHeight;
    // The bracket is the room left above the top button. A ring height of 19 gives 9.5 - 5.7 -
    // 0.75 = 3.05, so the rise stays 1; a height of 8 gives 4 - 2.4 - 0.75 = 0.85, which puts the
    // top button's upper edge exactly on the container's; a height of 3 gives less than nothing,
    // so the ring stays in the middle.
    const float centreY =
        std::min(kRingRise, std::max(0.0f, ringHeight / 2.0f - radius - kButtonSide / 2.0f));
    Corvath::SFrameDesc plain;
    auto* const picture = static_cast<Corvath::CStaticImage*>(
        factory.CreateStaticImage(&plain, m_RingContainer, 0.0f, centreY, side, side));
    if (picture != nullptr)
    {
        picture->SetTexture(m_Ring.Get());
    }
    AddRingButton(0.0f, centreY, kCentreEntry);
    for (size_t k = 0; k < kRingSlots - 1; ++k)
    {
        // Steps of 45 degrees: k 0 is the right button with dock entry 2, k 2 the top one with
        // entry 4, k 6 the bottom one with entry 8.
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
        AddRingButton(radius * std::cos(angle), radius * std::sin(angle) + centreY, kCentreEntry + 1 + k);
    }
    if (GetRingButton(0) != nullptr)
    {
        // The marker shows the ring picture again at button size. It starts on the centre button,
        // and Select hands it on from there.
        m_Marker = static_cast<Corvath::CStaticImage*>(
            factory.CreateStaticImage(&plain, GetRingButton(0), 0.0f, 0.0f, kButtonSide, kButtonSide));
        if (m_Marker != nullptr)
        {
            m_Marker->SetTexture(m_Ring.Get());
        }
    }
    RefreshRing();
    // With no ring button created this does nothing, and the selected slot stays -1.
    Select(0);
}

// Adds one slot, or none when the factory gives no textured button. The slot keeps its dock entry
// beside the button, so a slot's number need not be worked back into an entry.
void CCustomDock::AddRingButton(const float x, const float y, const size_t entry)
{
    Corvath::IFrame* const frame = m_Interface->GetFactory()->CreateButton(&m_ButtonLook, m_RingContainer, x,
                                                                           y, kButtonSide, kButtonSide);
    auto* const button = dynamic_cast<Corvath::CTexturedButton*>(frame);
    if (button == nullptr)
    {
        if (frame != nullptr)
        {
            frame->Delete();
        }
        return;
    }
    button->AddHandler(Corvath::kButtonCode, 0, OnRingClicked, this);
    m_RingSlots.push_back({button, entry});
}

void CCustomDock::RebuildList()
{
    // The icons are children of the rows that DeleteAllItems removes, so their pointers are
    // dropped first.
    m_Icons.clear();
    if (m_List == nullptr)
    {
        return;
    }
    m_List->DeleteAllItems();
    if (m_Profile == nullptr)
    {
        return;
    }
    Corvath::SListElementDesc look;
    for (size_t state = 0; state < m_RowImages.size(); ++state)
    {
        look.m_Textures[state] = m_RowImages[state].Get();
    }
    for (Corvath::SFrameDesc* const label : {&look.m_Label, &look.m_HighlightLabel})
    {
        label->m_AlignX = Corvath::kAlignLeft;
        label->m_AlignY = Corvath::kBlockCentred;
    }
    for (int32_t action = 0; action < static_cast<int32_t>(kActionCount); ++action)
    {
        AddActionRow(action, look);
    }
    m_List->LayoutItems();
    // Tinting comes last because it colours the rows that exist at that moment; a row added later
    // would keep its default colour.
    TintList(m_Profile->m_Colour1);
}

void CCustomDock::AddActionRow(const int32_t action, const Corvath::SListElementDesc& look)
{
    Corvath::SListElementDesc desc = look;
    // The row carries its action as value, which the choice and pointer handlers read back through
    // GetValue.
    desc.m_Value = action;
    desc.m_Label.m_Text = MenuColours::kNormal + ActionName(action);
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + ActionName(action);
    const float width = m_List->GetClientFrame()->GetWidth();
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    auto* const row =
        dynamic_cast<Corvath::CListElement*>(factory.CreateListElement(&desc, m_List, width, kRowHeight));
    if (row == nullptr)
    {
        return;
    }
    // The icon, one unit wide, takes the row's left end; the labels move by the same amount, so a
    // change of kIconSide has to be matched here.
    ShiftRowLabels(*row, 1.0f);
    Corvath::SFrameDesc iconLook;
    iconLook.m_Anchor = Corvath::ANCHOR_WEST;
    auto* const icon = static_cast<Corvath::CStaticImage*>(
        factory.CreateStaticImage(&iconLook, row, -width * 0.5f, 0.0f, kIconSide, kIconSide));
    if (icon != nullptr)
    {
        icon->SetTexture(PlainImage(action));
    }
    // Lets the pointer handlers find the icon from the row alone; it may be null, which they
    // check.
    row->SetUserPointer(icon);
    row->AddHandler(Corvath::kListElementCode, 0, OnActionChosen, this);
    row->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnRowEntered, this);
    row->AddHandler(Corvath::kPointerCode, Corvath::POINTER_LEFT, OnRowLeft, this);
    m_Icons.push_back(icon);
}

// The rows and the scroll bar's buttons and thumb take the player's colour.
void CCustomDock::TintList(const uint32_t colour)
{
    std::vector<Corvath::IFrame*> pending{m_List};
    while (!pending.empty())
    {
        Corvath::IFrame* const frame = pending.back();
        pending.pop_back();
        if (frame == nullptr)
        {
            continue;
        }
        if (auto* const row = dynamic_cast<Corvath::CTexturedListElement*>(frame))
        {
            row->SetColor(colour);
        }
        else if (frame != m_List)
        {
            Corvath::TintControl(*frame, colour);
        }
        for (size_t child = 0; child < frame->GetChildCount(); ++child)
        {
            pending.push_back(frame->GetChild(child));
        }
    }
}

void CCustomDock::RefreshRing()
{
    for (size_t slot = 0; slot < m_RingSlots.size(); ++slot)
    {
        const int32_t action = SlotAction(slot);
        Corvath::CTexturedButton& button = *m_RingSlots[slot].m_Button;
        button.SetNormalTexture(PlainImage(action));
        button.SetFocusTexture(SelectedImage(action));
        button.SetPressedTexture(SelectedImage(action));
        button.SetHoverTexture(SelectedImage(action));
    }
}

// A slot out of range leaves the selection as it was.
void CCustomDock::Select(const size_t slot)
{
    if (slot >= m_RingSlots.size())
    {
        return;
    }
    m_SelectedSlot = static_cast<int32_t>(slot);
    if (m_Marker != nullptr)
    {
        // There is one marker for the whole ring, so this relies on AddChild moving a frame that
        // already has a parent.
        m_RingSlots[slot].m_Button->AddChild(m_Marker);
    }
    ShowActionName(SlotAction(slot));
}

// Ignores the choice when no profile is bound, no slot is selected or the action is not one of the
// twelve, which CheckedDockAction shows by returning another value. With slot 3, the top button,
// selected, action 7 goes to m_Dock[4]. The same action chosen again is stored and announced
// again.
void CCustomDock::Assign(const int32_t action)
{
    if (m_Profile == nullptr || m_SelectedSlot < 0 || CheckedDockAction(action) != action)
    {
        return;
    }
    m_Profile->m_Dock[m_RingSlots[static_cast<size_t>(m_SelectedSlot)].m_Entry] = action;
    RefreshRing();
    // Used without a null check: the call comes from a row's handler, and rows exist only in a
    // list.
    m_List->LayoutItems();
    ShowActionName(action);
    // Fired last, so that a handler finds the profile, the ring and the header already up to date.
    FireEvent(kEventCode, DOCK_ASSIGNED);
}

// The slot must be below the size of m_RingSlots: RefreshRing loops within it and Select checks it
// first.
int32_t CCustomDock::SlotAction(const size_t slot) const
{
    return m_Profile != nullptr ? CheckedDockAction(m_Profile->m_Dock[m_RingSlots[slot].m_Entry]) : 0;
}

void CCustomDock::ShowActionName(const int32_t action)
{
    if (m_SelectionHeader != nullptr)
    {
        m_SelectionHeader->SetString(MenuColours::kNormal + ActionName(action));
    }
}

Corvath::ITexture* CCustomDock::PlainImage(const int32_t action) const
{
    // The check comes before the cast, since a negative action would turn into a huge index.
    return m_Plain[static_cast<size_t>(CheckedDockAction(action))].Get();
}

Corvath::ITexture* CCustomDock::SelectedImage(const int32_t action) const
{
    return m_Selected[static_cast<size_t>(CheckedDockAction(action))].Get();
}

bool CCustomDock::OnRingClicked(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const dock = static_cast<CCustomDock*>(user);
    // The button carries no slot number, so the slot is found by comparing addresses. A click only
    // moves the selection and leaves the profile unchanged.
    for (size_t slot = 0; slot < dock->m_RingSlots.size(); ++slot)
    {
        if (dock->m_RingSlots[slot].m_Button == sender)
        {
            dock->Select(slot);
        }
    }
    return false;
}

bool CCustomDock::OnActionChosen(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    if (const auto* const row = dynamic_cast<const Corvath::CListElement*>(sender))
    {
        static_cast<CCustomDock*>(user)->Assign(row->GetValue());
    }
    return false;
}

bool CCustomDock::OnRowEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    const auto* const row = dynamic_cast<const Corvath::CListElement*>(sender);
    auto* const icon = row != nullptr ? static_cast<Corvath::CStaticImage*>(row->GetUserPointer()) : nullptr;
    if (icon != nullptr)
    {
        // The image comes from the row's own action, not from the selected slot, so hovering
        // changes nothing in the ring; OnRowLeft puts the plain image back.
        icon->SetTexture(static_cast<CCustomDock*>(user)->SelectedImage(row->GetValue()));
    }
    return false;
}

bool CCustomDock::OnRowLeft(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    const auto* const row = dynamic_cast<const Corvath::CListElement*>(sender);
    auto* const icon = row != nullptr ? static_cast<Corvath::CStaticImage*>(row->GetUserPointer()) : nullptr;
    if (icon != nullptr)
    {
        icon->SetTexture(static_cast<CCustomDock*>(user)->PlainImage(row->GetValue()));
    }
    return false;
}
