/*
 * Builds the Profiles page and carries out what its buttons and list rows ask for. View, Customize
 * and Delete do nothing by themselves: they set m_Choice, and the next row chosen in the list is
 * handled according to it in OnProfileChosen. Creating and deleting take a second step through a
 * popup, whose answer comes back through an SQuestion to Create or Delete. Each row carries the
 * pointer of its profile, so the list has to be rebuilt whenever the manager's profiles change,
 * and rows are found again by that pointer.
 */
#include "Menu/MainMenu/MenuProfilePages.h"

#include "Menu/MainMenu/MainMenuPages.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuColumnListPage.h"
#include "Menu/MainMenu/MenuListRows.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "ProfileManager/ProfileManager.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "Toolbox/Log.h"

#include <cstdio>
#include <utility>

namespace
{
const Corvath::LogSource kLog{0x360, "Source/Menu/MainMenu/MenuProfilePages"};

// In interface units. The Profiles page: a column of buttons left of the list, inside a container as on
// the Editor page.
constexpr float kColumnWidth = SMenuColumnListPage::kColumnWidth;
constexpr float kButtonHeight = SMenuColumnListPage::kButtonHeight;
constexpr float kRowHeight = SMenuColumnListPage::kRowHeight;
constexpr float kLabelShift = SMenuColumnListPage::kLabelShift;

// Indexed by EButton, so the order must follow the enum: the index of a caption is also the number
// its button reports to OnButton.
constexpr std::array<const char*, CProfilePages::kButtonCount> kCaptions{
    "Create", "View", "Customize", "Delete", "Top Scores", "Awards", "Back"};

// CHOICE_NONE gets the Customize title as well, through the default.
const char* TitleOf(const CProfilePages::EChoice choice)
{
    switch (choice)
    {
    case CProfilePages::CHOICE_VIEW:
        return "Select Profile to View";
    case CProfilePages::CHOICE_DELETE:
        return "Select Profile to Delete";
    default:
        return "Select Profile to Customize";
    }
}

CProfilePages::EChoice ChoiceOf(const CProfilePages::EButton button)
{
    switch (button)
    {
    case CProfilePages::BUTTON_VIEW:
        return CProfilePages::CHOICE_VIEW;
    case CProfilePages::BUTTON_CUSTOMIZE:
        return CProfilePages::CHOICE_CUSTOMIZE;
    case CProfilePages::BUTTON_DELETE:
        return CProfilePages::CHOICE_DELETE;
    default:
        return CProfilePages::CHOICE_NONE;
    }
}

} // namespace

// The page is built first because the last two calls work on m_List, m_Group and m_Buttons.
// MarkChoice is used instead of ChooseAction, which would open the "no profiles" notice during
// construction if the list were empty.
CProfilePages::CProfilePages(const CMenuPageBuilder& builder, const SPages& pages,
                             const Corvath::SListElementDesc& rowLook, CProfileManager* const profiles,
                             CMenuPopups& popups, SHooks hooks)
    : m_Interface(builder.GetInterface()), m_Pages(pages), m_RowLook(rowLook), m_Profiles(profiles),
      m_Popups(popups), m_Hooks(std::move(hooks))
{
    BuildProfilesPage(builder);
    BuildViewPage(builder);
    BuildAwardsPage(builder);
    RefreshProfileList();
    MarkChoice(BUTTON_CUSTOMIZE);
}

void CProfilePages::BuildProfilesPage(const CMenuPageBuilder& builder)
{
    Corvath::CScreen* const page = m_Pages.profiles;
    const SMenuColumnListPage body =
        SMenuColumnListPage::Make(builder, page, PageFrameOf(PAGE_PROFILES).header);
    Corvath::IFrame* const inside = body.m_Inside;
    const float w = body.m_Width;
    const float h = body.m_Height;
    // Positions are centres measured from the middle of the container. With a width of 20 and a
    // column of 6, x is -10 + 3 = -7, which puts the column flush with the left edge.
    const float x = -w / 2.0f + kColumnWidth / 2.0f;
    for (size_t index = 0; index < kButtonCount; ++index)
    {
        // The first button touches the top edge and the others follow without a gap: with a height
        // of 10 and buttons 1 high, the centres are at 4.5, 3.5, 2.5 and so on.
        const float y = h / 2.0f - kButtonHeight / 2.0f - kButtonHeight * static_cast<float>(index);
        m_Buttons[index] = builder.AddButton(inside, kCaptions[index], x, y, kColumnWidth, kButtonHeight);
        // The menu makes Back show the title page.
        if (m_Buttons[index] != nullptr && index != BUTTON_BACK)
        {
            // OnButton reads this number back to tell the buttons apart, since they share one
            // handler.
            m_Buttons[index]->SetUserInt(static_cast<int32_t>(index));
            m_Buttons[index]->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        }
    }
    const SMenuColumnListPage::SList list = body.AddList(builder, TitleOf(CHOICE_CUSTOMIZE));
    m_Group = list.m_Group;
    m_List = list.m_List;
    if (m_List != nullptr)
    {
        m_List->AddHandler(Corvath::kListElementCode, 0, OnProfileChosen, this);
    }
}

// Sets the same two texts that RefreshProfileList gives a new row, so a row can follow a colour
// change without rebuilding the list. Keep the two in step.
void CProfilePages::ColourRow(Corvath::CListElement& row, const SPlayerProfile& profile) const
{
    row.SetText(ColourTag(profile.m_Colour1) + profile.m_Name);
    row.SetHighlightText(MenuColours::kHighlighted + profile.m_Name);
}

// Makes all rows anew in the manager's order. A caller that needs a row afterwards has to look it
// up again with FindRow, as Delete does. m_Choice is left as it was.
void CProfilePages::RefreshProfileList()
{
    if (m_List == nullptr)
    {
        return;
    }
    m_List->DeleteAllItems();
    // Without a manager the count is 0, so the loop body, which uses m_Profiles unchecked, is not
    // entered.
    const size_t count = m_Profiles != nullptr ? m_Profiles->GetProfileCount() : 0;
    for (size_t index = 0; index < count; ++index)
    {
        SPlayerProfile* const profile = m_Profiles->GetProfile(index);
        // A copy per row, because the shared look must stay free of one profile's name and colour.
        Corvath::SListElementDesc desc = m_RowLook;
        desc.m_ItemText = profile->m_Name;
        desc.m_Label.m_Text = ColourTag(profile->m_Colour1) + profile->m_Name;
        desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + profile->m_Name;
        desc.m_Label.m_AlignX = Corvath::kAlignLeft;
        desc.m_HighlightLabel.m_AlignX = Corvath::kAlignLeft;
        desc.m_Value = static_cast<int32_t>(index);
        auto* const row = static_cast<Corvath::CListElement*>(m_Interface.GetFactory()->CreateListElement(
            &desc, m_List, m_List->GetClientFrame()->GetWidth(), kRowHeight));
        if (row != nullptr)
        {
            // This pointer is the link from a row to its profile; FindRow and OnProfileChosen
            // depend on it.
            row->SetUserPointer(profile);
            ShiftRowLabels(*row, kLabelShift);
        }
    }
    m_List->LayoutItems();
}

// Compares addresses only and does not read the profile.
Corvath::CListElement* CProfilePages::FindRow(const SPlayerProfile* const profile) const
{
    if (m_List == nullptr || profile == nullptr)
    {
        return nullptr;
    }
    for (Corvath::CListElement* const row : m_List->GetItems())
    {
        if (row->GetUserPointer() == profile)
        {
            return row;
        }
    }
    return nullptr;
}

// All three captions go back to normal before one is marked, so no two stay red. With an empty
// list the choice remains CHOICE_NONE, and a profile made later can be chosen only after one of
// these buttons is pressed again.
void CProfilePages::ChooseAction(const EButton button)
{
    for (const EButton choice : {BUTTON_VIEW, BUTTON_CUSTOMIZE, BUTTON_DELETE})
    {
        if (m_Buttons[choice] != nullptr)
        {
            m_Buttons[choice]->SetText(MenuColours::kNormal + std::string(kCaptions[choice]));
        }
    }
    m_Choice = CHOICE_NONE;
    if (m_List == nullptr || m_List->GetItemCount() == 0)
    {
        Tell(kNoProfiles);
        return;
    }
    MarkChoice(button);
}

// Does not reset the button marked before; ChooseAction does that first. Only buttons with a
// choice of their own belong here, as others would set CHOICE_NONE.
void CProfilePages::MarkChoice(const EButton button)
{
    m_Choice = ChoiceOf(button);
    if (m_Group != nullptr)
    {
        m_Group->SetText(MenuColours::kNormal + std::string(TitleOf(m_Choice)));
    }
    if (m_Buttons[button] != nullptr)
    {
        m_Buttons[button]->SetText(MenuColours::kActive + std::string(kCaptions[button]));
    }
}

// The null question means that nobody is told how the notice was closed.
void CProfilePages::Tell(const std::string& notice)
{
    m_Popups.Open(MENU_POPUP_NOTICE, m_Pages.profiles, notice, nullptr);
}

// An empty name is dropped without a notice. A null result from CreateProfile does not say why it
// failed, so the name is looked up afterwards to pick the right message; without a manager it is
// "could not be saved".
void CProfilePages::Create(const std::string& name)
{
    if (name.empty())
    {
        return;
    }
    if (m_Profiles != nullptr && m_Profiles->CreateProfile(name) != nullptr)
    {
        RefreshProfileList();
        return;
    }
    // Only a name in use is said to be one; a folder that cannot be written is a failure of its own.
    const bool taken = m_Profiles != nullptr &&
                       m_Profiles->FindProfile(name.substr(0, SPlayerProfile::kMaxNameLength)) != nullptr;
    if (!taken)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "A new profile could not be saved");
    }
    Tell(taken ? kExists : kNotSaved);
}

// Refuses when fewer than two profiles exist, so a deletion from this page leaves at least one.
// Otherwise it only notes the profile and row and asks; Delete runs once the question is
// confirmed. An unconfirmed question leaves both noted until the next one overwrites them.
void CProfilePages::AskDelete(SPlayerProfile& profile, Corvath::CListElement& row)
{
    if (m_Profiles == nullptr || m_Profiles->GetProfileCount() < 2)
    {
        Tell(kLastProfile);
        return;
    }
    m_PendingProfile = &profile;
    m_PendingRow = &row;
    const std::string message = "Delete Profile " + std::string(MenuColours::kHighlighted) + profile.m_Name +
                                MenuColours::kNormal + "?";
    m_Popups.Open(MENU_POPUP_CONFIRMATION, m_Pages.profiles, message, &m_DeleteQuestion, &row);
}

void CProfilePages::Delete()
{
    // Taking the pointers out and clearing them makes a second confirmation do nothing.
    SPlayerProfile* const profile = std::exchange(m_PendingProfile, nullptr);
    Corvath::CListElement* const row = std::exchange(m_PendingRow, nullptr);
    // The list may have been rebuilt while the question was open. Only if the profile's present
    // row is still the noted one is that row used below.
    if (profile == nullptr || row == nullptr || m_Profiles == nullptr || FindRow(profile) != row)
    {
        return;
    }
    // The focus moves to the row below, or to the one above for the last row: of A, B and C,
    // deleting B focuses C and deleting C focuses B.
    Corvath::CListElement* const neighbour = row->GetNext() != nullptr ? row->GetNext() : row->GetPrevious();
    // Kept as the profile's pointer because the refresh replaces the neighbour's row.
    const void* const next = neighbour != nullptr ? neighbour->GetUserPointer() : nullptr;
    m_Profiles->DeleteProfile(profile);
    RefreshProfileList();
    if (Corvath::CListElement* const focus = FindRow(static_cast<const SPlayerProfile*>(next)))
    {
        focus->Focus();
    }
}

// Each question answers for one button only, so a text arriving at the delete question is ignored,
// as is a confirmation at the create question.
void CProfilePages::SQuestion::OnTextInput(const std::string& text)
{
    if (button == BUTTON_CREATE)
    {
        pages.Create(text);
    }
}

void CProfilePages::SQuestion::OnConfirmed()
{
    if (button == BUTTON_DELETE)
    {
        pages.Delete();
    }
}

bool CProfilePages::OnButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const pages = static_cast<CProfilePages*>(user);
    const auto button = static_cast<EButton>(sender->GetUserInt());
    switch (button)
    {
    case BUTTON_CREATE:
        pages->m_Popups.Open(MENU_POPUP_TEXT_INPUT, pages->m_Pages.profiles, "New Profile",
                             &pages->m_CreateQuestion);
        break;
    case BUTTON_TOP_SCORES:
        pages->ShowProfileStats(nullptr);
        break;
    case BUTTON_AWARDS:
        pages->ShowAwards();
        break;
    // View, Customize and Delete arrive here. Back does not, having no handler from this class.
    default:
        pages->ChooseAction(button);
        break;
    }
    return false;
}

// Registered on the list, but it needs the row itself as sender; anything else, or a row without a
// profile, is ignored.
bool CProfilePages::OnProfileChosen(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const pages = static_cast<CProfilePages*>(user);
    auto* const row = dynamic_cast<Corvath::CListElement*>(sender);
    auto* const profile = row != nullptr ? static_cast<SPlayerProfile*>(row->GetUserPointer()) : nullptr;
    if (profile == nullptr)
    {
        return false;
    }
    switch (pages->m_Choice)
    {
    case CHOICE_VIEW:
        pages->ShowProfileStats(profile);
        break;
    case CHOICE_DELETE:
        pages->AskDelete(*profile, *row);
        break;
    case CHOICE_CUSTOMIZE:
        // Calling an empty std::function would throw.
        if (pages->m_Hooks.customize)
        {
            pages->m_Hooks.customize(*profile, *row);
        }
        break;
    case CHOICE_NONE:
        break;
    }
    return false;
}
