/*
 * Runs the page on which the user's campaigns and missions are listed and changed. A mode button
 * sets what a click on a map row will do; the click then opens an editor or a popup question. The
 * answer returns later through a question object, which calls the page's matching action, and that
 * action changes the catalogue and rebuilds the list. Between question and answer the page
 * remembers the row concerned, or the name of a new mission while its campaign is being picked.
 * Rows point into the catalogue, so the list has to be rebuilt after the catalogue changes.
 */
#include "Menu/MainMenu/MenuEditorPage.h"

#include "Menu/MainMenu/MainMenuPages.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuColumnListPage.h"
#include "Menu/MainMenu/MenuListRows.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"

#include "File/SafeName.h"
#include "Graphics/TextLayout.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "Toolbox/Log.h"

#include <cstdio>

namespace
{
const Corvath::LogSource kLog{0x321, "Source/Menu/MainMenu/MenuEditorPage"};

// In interface units: the page's controls inside a container as on the category pages.
constexpr float kColumnWidth = SMenuColumnListPage::kColumnWidth;
constexpr float kButtonHeight = SMenuColumnListPage::kButtonHeight;
constexpr float kRowHeight = SMenuColumnListPage::kRowHeight;
constexpr float kLabelShift = SMenuColumnListPage::kLabelShift;
// The assign dialog.
constexpr float kDialogWidth = 20.0f;
constexpr float kDialogHeight = 14.5f;
constexpr float kAssignTextY = 6.25f;
constexpr float kAssignListY = 4.75f;
constexpr float kAssignListWidth = 19.0f;
constexpr float kAssignListHeight = 10.0f;
constexpr float kCancelWidth = 6.6666665f;

// Indexed by EButton, both when the column is built and when a mode button is recoloured, so the
// order here must follow that enum.
constexpr std::array<const char*, CEditorPage::kButtonCount> kCaptions{
    "New Campaign", "New Mission", "Edit", "Copy", "Rename", "Delete", "Back"};

// The mode of a mode button, and its list title.
CEditorPage::EMode ModeOf(const CEditorPage::EButton button)
{
    switch (button)
    {
    case CEditorPage::BUTTON_EDIT:
        return CEditorPage::MODE_EDIT;
    case CEditorPage::BUTTON_COPY:
        return CEditorPage::MODE_COPY;
    case CEditorPage::BUTTON_RENAME:
        return CEditorPage::MODE_RENAME;
    case CEditorPage::BUTTON_DELETE:
        return CEditorPage::MODE_DELETE;
    default:
        return CEditorPage::MODE_NONE;
    }
}

const char* TitleOf(const CEditorPage::EMode mode)
{
    // Indexed by EMode, so the order must match. The first title belongs to MODE_NONE, which
    // SetMode never shows because it leaves the previous title standing.
    constexpr std::array<const char*, 5> kTitles{"Maps", "Select Map to Edit", "Select Map to Copy",
                                                 "Select Map to Rename", "Select Map to Delete"};
    return kTitles[mode];
}

// The text up to the last ".", or all of it.
std::string StripExtension(const std::string& name)
{
    // Only the last dot counts: "a.b.map" becomes "a.b", and a name without a dot comes back
    // whole.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string DisplayName(const IMenuCampaign& campaign)
{
    return StripExtension(campaign.GetFileName());
}

// The folder is removed only where it starts the path, and deeper folders stay in the name:
// "/Missions/x/y.map" is shown as "x/y".
std::string DisplayName(const IMenuMission& mission)
{
    static constexpr std::string_view kFolder = "/Missions/";
    std::string path = mission.GetInnerPath();
    if (path.starts_with(kFolder))
    {
        path.erase(0, kFolder.size());
    }
    return StripExtension(path);
}
} // namespace

CEditorPage::CEditorPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                         const Corvath::SListElementDesc& rowLook, IMenuMaps* const maps,
                         IMenuEditors* const editors, CMenuPopups& popups)
    : m_Interface(builder.GetInterface()), m_Page(page), m_RowLook(rowLook), m_Maps(maps), m_Editors(editors),
      m_Popups(popups)
{
    const SMenuColumnListPage body =
        SMenuColumnListPage::Make(builder, page, PageFrameOf(PAGE_EDITOR).header);
    BuildColumn(builder, body.m_Inside, body.m_Width, body.m_Height);
    const SMenuColumnListPage::SList list = body.AddList(builder, TitleOf(MODE_EDIT));
    m_Group = list.m_Group;
    m_List = list.m_List;
    if (m_List != nullptr)
    {
        // The handlers receive this as their user pointer, and the question members hold a
        // reference to the page, so the page must stay at its address while its frames can still
        // send events.
        m_List->AddHandler(Corvath::kListElementCode, 0, OnMapChosen, this);
    }
    BuildAssignDialog(builder);
    // Needs the buttons and the group box built above, since it writes their texts. The map list
    // itself stays empty until the page is shown.
    SetMode(BUTTON_EDIT);
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
}

void CEditorPage::BuildColumn(const CMenuPageBuilder& builder, Corvath::IFrame* const inside, const float w,
                              const float h)
{
    // Positions are centres, measured from the middle of the container with y growing upwards. The
    // column therefore starts half a button in from the left and top edges.
    const float x = -w / 2.0f + kColumnWidth / 2.0f;
    float y = h / 2.0f - kButtonHeight / 2.0f;
    for (size_t index = 0; index < kButtonCount; ++index)
    {
        Corvath::IFrame* const button =
            builder.AddButton(inside, kCaptions[index], x, y, kColumnWidth, kButtonHeight);
        m_Buttons[index] = button;
        // Copying is not offered: its button stays hidden and takes no place in the column.
        const bool offered = index != BUTTON_COPY;
        // y moves on before the null check, so a button that could not be created still leaves its
        // place free and the ones below keep their positions.
        y -= offered ? kButtonHeight : 0.0f;
        if (button == nullptr)
        {
            continue;
        }
        button->SetVisible(offered);
        // The menu makes Back show the title page.
        if (index != BUTTON_BACK)
        {
            // The index is stored on the button so that one handler can serve them all; OnButton
            // casts it back to EButton.
            button->SetUserInt(static_cast<int32_t>(index));
            button->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        }
    }
}

void CEditorPage::BuildAssignDialog(const CMenuPageBuilder& builder)
{
    // Created without a parent, so the dialog starts closed: IsAssigning takes having a parent as
    // the sign that it is open.
    m_Assign = builder.AddWindow(nullptr, kDialogWidth, kDialogHeight);
    if (m_Assign == nullptr)
    {
        return;
    }
    Corvath::IFrame* const client = m_Assign->GetClientFrame();
    builder.AddText(client, MenuColours::kNormal, "Assign to Campaign:", 0.0f, kAssignTextY, kDialogWidth,
                    1.0f, Corvath::ANCHOR_NORTH);
    m_AssignList = builder.AddListBox(client, 0.0f, kAssignListY - kAssignListHeight / 2.0f, kAssignListWidth,
                                      kAssignListHeight);
    if (m_AssignList != nullptr)
    {
        m_AssignList->AddHandler(Corvath::kListElementCode, 0, OnAssignChosen, this);
    }
    // Puts the top of the button at the lower edge of the list: 6.75 - (10 + 2) = -5.25, and the
    // list reaches from 4.75 down to 4.75 - 10 = -5.25.
    const float cancelY = 6.75f - (kAssignListHeight + 2.0f);
    m_AssignCancel = builder.AddButton(client, "Cancel", 0.0f, cancelY - kButtonHeight / 2.0f, kCancelWidth,
                                       kButtonHeight);
    if (m_AssignCancel != nullptr)
    {
        // A negative number marks Cancel, as the column's buttons use indices from 0 upwards and
        // share the same handler.
        m_AssignCancel->SetUserInt(-1);
        m_AssignCancel->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
    }
    RefreshAssignList();
}

Corvath::CListElement* CEditorPage::AddRow(Corvath::CListBox& list, const std::string& text,
                                           const int32_t value)
{
    // Works on a copy, so the shared look is unchanged for the next row. The item text stays
    // plain, while the two labels carry the same text behind different colour prefixes.
    Corvath::SListElementDesc desc = m_RowLook;
    desc.m_ItemText = text;
    desc.m_Label.m_Text = MenuColours::kNormal + text;
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + text;
    desc.m_Label.m_AlignX = Corvath::kAlignLeft;
    desc.m_HighlightLabel.m_AlignX = Corvath::kAlignLeft;
    desc.m_Value = value;
    auto* const row = static_cast<Corvath::CListElement*>(m_Interface.GetFactory()->CreateListElement(
        &desc, &list, list.GetClientFrame()->GetWidth(), kRowHeight));
    if (row != nullptr)
    {
        ShiftRowLabels(*row, kLabelShift);
    }
    return row;
}

void CEditorPage::RefreshMapList()
{
    if (m_List == nullptr)
    {
        return;
    }
    m_List->DeleteAllItems();
    // Cleared together with the list items, because each row's value is an index into m_Rows. A
    // stale entry would make a click act on the wrong map.
    m_Rows.clear();
    if (m_Maps != nullptr)
    {
        // Sorting has to come before the campaigns are read, since the numbers shown are taken
        // from their positions.
        m_Maps->Sort();
        const size_t count = m_Maps->GetCampaignCount(IMenuMaps::LIST_USER);
        for (size_t n = 0; n < count; ++n)
        {
            IMenuCampaign& campaign = m_Maps->GetCampaign(IMenuMaps::LIST_USER, n);
            char number[64];
            std::snprintf(number, sizeof(number), "%zu. ", n + 1);
            // The value is the size of m_Rows before the push, which is the index the new entry
            // gets. If the first campaign has two missions, it takes 0, they take 1 and 2, and the
            // next campaign takes 3. Adding the row and pushing its entry must stay paired in this
            // order.
            AddRow(*m_List, number + DisplayName(campaign), static_cast<int32_t>(m_Rows.size()));
            m_Rows.push_back(SMapRow{&campaign, nullptr});
            for (size_t m = 0; m < campaign.GetMissionCount(); ++m)
            {
                IMenuMission& mission = campaign.GetMission(m);
                std::snprintf(number, sizeof(number), "  %zu.%zu. ", n + 1, m + 1);
                AddRow(*m_List, number + DisplayName(mission), static_cast<int32_t>(m_Rows.size()));
                m_Rows.push_back(SMapRow{&campaign, &mission});
            }
        }
    }
    m_List->LayoutItems();
}

void CEditorPage::RefreshAssignList()
{
    if (m_AssignList == nullptr)
    {
        return;
    }
    m_AssignList->DeleteAllItems();
    const size_t count = m_Maps != nullptr ? m_Maps->GetCampaignCount(IMenuMaps::LIST_USER) : 0;
    for (size_t n = 0; n < count; ++n)
    {
        IMenuCampaign& campaign = m_Maps->GetCampaign(IMenuMaps::LIST_USER, n);
        if (Corvath::CListElement* const row = AddRow(*m_AssignList, DisplayName(campaign), 0))
        {
            // The row carries its campaign directly instead of an index, so the value passed to
            // AddRow is not used here. OnAssignChosen reads this pointer back.
            row->SetUserPointer(&campaign);
        }
    }
    if (count == 0)
    {
        // A hint in place of an empty list. No campaign is attached to this row.
        AddRow(*m_AssignList, kCreateOnMainMenu, 0);
    }
    m_AssignList->LayoutItems();
}

// Takes the pressed button rather than a mode. A button without a mode, such as BUTTON_BACK, takes
// the active colour off all four mode buttons and sets MODE_NONE, in which Choose does nothing.
void CEditorPage::SetMode(const EButton pressed)
{
    for (const EButton button : {BUTTON_EDIT, BUTTON_COPY, BUTTON_RENAME, BUTTON_DELETE})
    {
        if (m_Buttons[button] != nullptr)
        {
            m_Buttons[button]->SetText((button == pressed ? MenuColours::kActive : MenuColours::kNormal) +
                                       std::string(kCaptions[button]));
        }
    }
    m_Mode = ModeOf(pressed);
    if (m_Mode != MODE_NONE && m_Group != nullptr)
    {
        m_Group->SetText(MenuColours::kNormal + std::string(TitleOf(m_Mode)));
    }
}

void CEditorPage::Choose(const SMapRow& row, Corvath::CListElement& element)
{
    switch (m_Mode)
    {
    case MODE_EDIT:
        if (m_Editors == nullptr)
        {
            Tell(kNoEditor);
        }
        else if (row.mission != nullptr)
        {
            m_Editors->EditMission(*row.campaign, *row.mission);
        }
        else
        {
            m_Editors->EditCampaign(*row.campaign);
        }
        break;
    case MODE_RENAME:
        AskRename(row, element);
        break;
    case MODE_DELETE:
        AskDelete(row, element);
        break;
    case MODE_COPY:
    case MODE_NONE:
        break;
    }
}

void CEditorPage::AskRename(const SMapRow& row, Corvath::CListElement& element)
{
    // The answer arrives later and brings only the typed text, so the row must be remembered
    // before the popup opens. The input starts with the shown name, without folder or extension.
    m_Pending = row;
    const std::string name = row.mission != nullptr ? DisplayName(*row.mission) : DisplayName(*row.campaign);
    const std::string message = (row.mission != nullptr ? "Rename Mission " : "Rename Campaign ") +
                                std::string(MenuColours::kHighlighted) + name + MenuColours::kNormal + ":";
    m_Popups.Open(MENU_POPUP_TEXT_INPUT, m_Page, message, &m_RenameQuestion, &element, WideInput(name));
}

void CEditorPage::AskDelete(const SMapRow& row, Corvath::CListElement& element)
{
    m_Pending = row;
    const std::string highlighted = MenuColours::kHighlighted;
    // A mission is named together with its campaign, as "campaign/mission", because missions of
    // different campaigns may share a name. For a campaign the question also warns that its
    // missions go with it.
    const std::string message = row.mission != nullptr
                                    ? "Delete Mission " + highlighted + DisplayName(*row.campaign) + "/" +
                                          DisplayName(*row.mission) + MenuColours::kNormal + "?"
                                    : "Delete Campaign " + highlighted + DisplayName(*row.campaign) +
                                          MenuColours::kNormal + " and all it's Missions?";
    m_Popups.Open(MENU_POPUP_CONFIRMATION, m_Page, message, &m_DeleteQuestion, &element);
}

// OnTextInput calls this before any action gets the text, so NewCampaign, Rename and Assign work
// with names that have already passed the check.
bool CEditorPage::AcceptName(const std::string& name)
{
    if (Corvath::IsSafeLeafName(name))
    {
        return true;
    }
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                       "A map name that is no file name was refused");
    Tell(kUnsafeName);
    return false;
}

void CEditorPage::Tell(const std::string& notice)
{
    m_Popups.Open(MENU_POPUP_NOTICE, m_Page, notice, nullptr);
}

void CEditorPage::NewCampaign(const std::string& name)
{
    if (m_Maps == nullptr)
    {
        Tell("Create failed.");
        return;
    }
    const int32_t result = m_Maps->NewCampaign(name);
    if (result == IMenuMaps::RESULT_DONE)
    {
        RefreshMapList();
        return;
    }
    // Only a name in use is said to be one; every other failure is a plain one.
    Tell(result == IMenuMaps::RESULT_NAME_TAKEN ? "Create failed. Campaign already exists!"
                                                : "Create failed.");
}

void CEditorPage::Rename(const std::string& name)
{
    const SMapRow row = m_Pending;
    if (row.campaign == nullptr || m_Maps == nullptr)
    {
        return;
    }
    const int32_t result = row.mission != nullptr ? m_Maps->RenameMission(*row.campaign, *row.mission, name)
                                                  : m_Maps->RenameCampaign(*row.campaign, name);
    if (result == IMenuMaps::RESULT_NAME_TAKEN)
    {
        // On both of these failures m_Pending keeps its row as well, so another answer to the
        // rename question still knows which map it concerns.
        m_Popups.KeepPending();
        Tell(row.mission != nullptr ? "Rename failed. Mission already exists!"
                                    : "Rename failed. Campaign already exists!");
        return;
    }
    if (result == IMenuMaps::RESULT_NOT_MOVED)
    {
        m_Popups.KeepPending();
        Tell("Unable to Open File");
        return;
    }
    RefreshMapList();
}

void CEditorPage::Delete()
{
    const SMapRow row = m_Pending;
    // Cleared before the deletion, since the pointers must not be used once the map is gone. A
    // second confirmation then finds no campaign and returns.
    m_Pending = SMapRow{};
    if (row.campaign == nullptr || m_Maps == nullptr)
    {
        return;
    }
    if (row.mission != nullptr)
    {
        m_Maps->DeleteMission(*row.campaign, *row.mission);
    }
    else
    {
        m_Maps->DeleteCampaign(*row.campaign);
    }
    RefreshMapList();
}

void CEditorPage::Assign(IMenuCampaign* const campaign)
{
    // Copied first, because CloseAssign clears m_NewMission. The dialog closes whatever the
    // outcome, even when the chosen row has no campaign.
    const std::string name = m_NewMission;
    CloseAssign();
    if (campaign == nullptr || m_Maps == nullptr)
    {
        return;
    }
    if (m_Maps->NewMission(*campaign, name))
    {
        RefreshMapList();
        return;
    }
    Tell("Assign failed. This name is in use!");
}

bool CEditorPage::IsAssigning() const
{
    return m_Assign != nullptr && m_Assign->GetParent() != nullptr;
}

void CEditorPage::CancelAssign()
{
    CloseAssign();
}

void CEditorPage::CloseAssign()
{
    m_NewMission.clear();
    if (IsAssigning())
    {
        m_Assign->RemoveFromParent();
    }
}

void CEditorPage::SQuestion::OnTextInput(const std::string& text)
{
    // Empty text is dropped silently, while an unsafe name gets a notice from AcceptName. Either
    // way nothing is changed.
    if (text.empty() || !page.AcceptName(text))
    {
        return;
    }
    switch (button)
    {
    case BUTTON_NEW_CAMPAIGN:
        page.NewCampaign(text);
        break;
    case BUTTON_NEW_MISSION:
        // Nothing is created yet: the name waits here until Assign gets a campaign. The list is
        // refreshed before the dialog opens, so that campaigns made since the last refresh can be
        // chosen.
        page.m_NewMission = text;
        page.RefreshAssignList();
        if (page.m_Assign != nullptr)
        {
            Corvath::CDialog::Open(page.m_Page, page.m_Assign);
        }
        break;
    case BUTTON_RENAME:
        page.Rename(text);
        break;
    default:
        break;
    }
}

void CEditorPage::SQuestion::OnConfirmed()
{
    if (button == BUTTON_DELETE)
    {
        page.Delete();
    }
}

bool CEditorPage::OnButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CEditorPage*>(user);
    const int32_t index = sender->GetUserInt();
    // Must be tested before the cast, since EButton is unsigned and -1 would turn into a huge
    // value.
    if (index < 0)
    {
        page->CancelAssign();
        return false;
    }
    const auto button = static_cast<EButton>(index);
    switch (button)
    {
    case BUTTON_NEW_CAMPAIGN:
        page->m_Popups.Open(MENU_POPUP_TEXT_INPUT, page->m_Page, "New Campaign",
                            &page->m_NewCampaignQuestion);
        break;
    case BUTTON_NEW_MISSION:
        page->m_Popups.Open(MENU_POPUP_TEXT_INPUT, page->m_Page, "New Mission", &page->m_NewMissionQuestion);
        break;
    default:
        // Drops the current mode first, so that with an empty list no mode button stays
        // highlighted behind the notice. Only when there are rows does the pressed button's mode
        // take effect.
        page->SetMode(BUTTON_BACK);
        if (page->m_List == nullptr || page->m_List->GetItemCount() == 0)
        {
            page->Tell(kNoMaps);
            break;
        }
        page->SetMode(button);
        break;
    }
    return false;
}

bool CEditorPage::OnShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    // Runs on every showing, so the list picks up changes made to the catalogue while the page was
    // hidden.
    static_cast<CEditorPage*>(user)->RefreshMapList();
    return false;
}

bool CEditorPage::OnMapChosen(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CEditorPage*>(user);
    auto* const element = dynamic_cast<Corvath::CListElement*>(sender);
    if (element == nullptr)
    {
        return false;
    }
    const int32_t value = element->GetValue();
    // The value is checked against the current rows before it is used as an index; a value outside
    // them is ignored.
    if (value >= 0 && static_cast<size_t>(value) < page->m_Rows.size())
    {
        page->Choose(page->m_Rows[static_cast<size_t>(value)], *element);
    }
    return false;
}

bool CEditorPage::OnAssignChosen(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CEditorPage*>(user);
    // The cast from void* is valid only because RefreshAssignList stores exactly an IMenuCampaign
    // pointer; storing a derived type's pointer there would need a conversion first. A null
    // pointer just closes the dialog.
    page->Assign(static_cast<IMenuCampaign*>(sender->GetUserPointer()));
    return false;
}
