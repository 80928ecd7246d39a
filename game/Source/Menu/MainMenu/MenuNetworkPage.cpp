/*
 * Shows and edits the computer name, the consent to crash reports and the list of banned
 * addresses. Fill loads m_Bans and the rows from the configuration record when the screen is
 * shown, edits then change m_Bans and the rows together, and Store turns m_Bans back into text and
 * writes the file when the screen is hidden. A click on a row only notes it in m_Chosen; Update
 * removes it, so Update has to be called while the page is in use. Name and consent answers go
 * into the record at once.
 */
#include "Menu/MainMenu/MenuNetworkPage.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSettings.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <utility>

namespace
{
// The index of a caption becomes its button's user value, which OnButton casts to EButton, so the
// two orders have to match.
constexpr std::array<const char*, CNetworkPage::kButtonCount> kCaptions{"Computer Name", "Report Crashes",
                                                                        "Ban IP", "Unban IP"};
// A column of buttons on the left, the banned list on the right.
constexpr float kColumnX = -9.5f;
// With a step of 1.25 the four buttons sit at 3.0, 1.75, 0.5 and -0.75.
constexpr float kColumnTop = 3.0f;
constexpr float kColumnStep = 1.25f;
constexpr float kButtonWidth = 10.0f;
constexpr float kButtonHeight = 1.0f;
constexpr float kNameX = -4.25f;
constexpr float kNameWidth = 5.5f;
constexpr float kListX = 8.5f;
constexpr float kListY = -1.0f;
constexpr float kListWidth = 13.33f;
constexpr float kListHeight = 10.0f;
constexpr float kRowHeight = 1.0f;
constexpr int32_t kReportCrashes = 1;
// A no is stored as -1, which keeps it distinct from a zero in the record.
constexpr int32_t kDoNotReport = -1;

} // namespace

// The handlers keep this page as their user pointer, so it has to exist for as long as the
// controls can send events. Both callbacks may be empty, since each is tested before it is called.
CNetworkPage::CNetworkPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                           const Corvath::SListElementDesc& rowLook, IMenuSettings& settings,
                           CMenuPopups& popups, std::function<void()> afterConsent,
                           std::function<void()> writeFailed)
    : m_Interface(builder.GetInterface()), m_RowLook(rowLook), m_Page(page), m_Settings(settings),
      m_Popups(popups), m_AfterConsent(std::move(afterConsent)), m_WriteFailed(std::move(writeFailed))
{
    for (size_t index = 0; index < kButtonCount; ++index)
    {
        m_Buttons[index] = builder.AddButton(page, kCaptions[index], kColumnX,
                                             kColumnTop - kColumnStep * static_cast<float>(index),
                                             kButtonWidth, kButtonHeight);
        if (m_Buttons[index] != nullptr)
        {
            m_Buttons[index]->SetUserInt(static_cast<int32_t>(index));
            m_Buttons[index]->AddHandler(Corvath::kButtonCode, 0, OnButton, this);
        }
    }
    m_NameText = builder.AddText(page, MenuColours::kNormal, "", kNameX, kColumnTop, kNameWidth,
                                 kButtonHeight, Corvath::ANCHOR_WEST);
    if (m_NameText != nullptr)
    {
        m_NameText->SetAlignX(Corvath::kAlignLeft);
    }
    Corvath::IFrame* const group = builder.AddGroupBox(page, "Banned List", kListX, kListY, kListWidth,
                                                       kListHeight, Corvath::ANCHOR_CENTRE);
    // Without a group box the list goes straight onto the page. It is 12.33 by 8.5 units, a little
    // smaller than the box around it.
    m_List = builder.AddListBox(group != nullptr ? group->GetClientFrame() : page, 0.0f, 0.0f,
                                kListWidth - 1.0f, kListHeight - 1.5f);
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_SHOWN, OnShown, this);
    page->AddHandler(Corvath::kScreenCode, Corvath::SCREEN_HIDDEN, OnHidden, this);
}

void CNetworkPage::Fill()
{
    const SGameConfig& config = m_Settings.Config();
    if (m_NameText != nullptr)
    {
        m_NameText->SetString(MenuColours::kNormal + config.m_ComputerName);
    }
    // Cleared before the rows are deleted, or Update could later use a pointer to a row that no
    // longer exists.
    m_Chosen = nullptr;
    // Starting from an empty list drops what the last showing left behind, so m_Bans and the rows
    // both match the record.
    m_Bans = Corvath::NetBanList();
    m_Bans.Load(config.m_BanList);
    if (m_List != nullptr)
    {
        m_List->DeleteAllItems();
    }
    for (const Corvath::NetAddressMask& entry : m_Bans.GetEntries())
    {
        AddEntry(Corvath::NetFormatAddressMask(entry));
    }
}

// Adds the row only; the caller has to keep m_Bans in step with it.
void CNetworkPage::AddEntry(const std::string& text)
{
    if (m_List == nullptr)
    {
        return;
    }
    Corvath::SListElementDesc desc = m_RowLook;
    // The item text carries no colour prefix, because Update parses it back into an address. Only
    // the two labels are coloured.
    desc.m_ItemText = text;
    desc.m_Label.m_Text = MenuColours::kNormal + text;
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + text;
    Corvath::IFrame* const row =
        m_Interface.GetFactory()->CreateListElement(&desc, m_List, m_List->GetWidth(), kRowHeight);
    if (row != nullptr)
    {
        row->AddHandler(Corvath::kListElementCode, 0, OnEntryChosen, this);
    }
    m_List->LayoutItems();
}

// The comma goes in front of each entry but the first, so two entries give "a,b" and an empty list
// gives an empty text. Fill later passes this text to Load.
std::string CNetworkPage::BanListText() const
{
    std::string text;
    for (const Corvath::NetAddressMask& entry : m_Bans.GetEntries())
    {
        if (!text.empty())
        {
            text.push_back(',');
        }
        text.append(Corvath::NetFormatAddressMask(entry));
    }
    return text;
}

// SetNetworkSettings takes all four values together, so the three that do not change are passed
// back from the record.
void CNetworkPage::Store()
{
    const SGameConfig& config = m_Settings.Config();
    m_Settings.SetNetworkSettings(config.m_ComputerName, config.m_PreviousJoin, config.m_ReportCrash,
                                  BanListText());
    Write();
}

// A failed write is reported through the hook if there is one, and the values in memory stay.
void CNetworkPage::Write()
{
    if (!m_Settings.WriteConfig() && m_WriteFailed)
    {
        m_WriteFailed();
    }
}

void CNetworkPage::Update()
{
    // Taking the pointer and clearing it together makes a click count once and leaves no pointer
    // to the row deleted below.
    Corvath::CListElement* const chosen = std::exchange(m_Chosen, nullptr);
    if (chosen == nullptr || m_List == nullptr)
    {
        return;
    }
    // The text is read before the row is deleted. If it does not parse, m_Bans stays unchanged but
    // the row still goes.
    if (const std::optional<Corvath::NetAddressMask> entry =
            Corvath::NetParseAddressMask(chosen->GetItemText()))
    {
        m_Bans.Remove(*entry);
    }
    chosen->Delete();
    m_List->LayoutItems();
}

// Passes on the record's ban list and not m_Bans, so edits to the bans wait for Store. The answer
// is recorded before the upload starts, and the callback runs last for a yes and a no alike.
void CNetworkPage::AnswerCrashReport(const bool report)
{
    const SGameConfig& config = m_Settings.Config();
    m_Settings.SetNetworkSettings(config.m_ComputerName, config.m_PreviousJoin,
                                  report ? kReportCrashes : kDoNotReport, config.m_BanList);
    if (report)
    {
        m_Settings.StartCrashUpload();
    }
    Write();
    if (m_AfterConsent)
    {
        m_AfterConsent();
    }
}

// An empty answer keeps the old name. A new one changes only the record, and Store writes it when
// the page is hidden.
void CNetworkPage::SNameQuestion::OnTextInput(const std::string& text)
{
    if (text.empty())
    {
        return;
    }
    const SGameConfig& config = page.m_Settings.Config();
    page.m_Settings.SetNetworkSettings(text, config.m_PreviousJoin, config.m_ReportCrash, config.m_BanList);
    if (page.m_NameText != nullptr)
    {
        page.m_NameText->SetString(MenuColours::kNormal + text);
    }
}

void CNetworkPage::SBanQuestion::OnTextInput(const std::string& text)
{
    if (text.empty())
    {
        return;
    }
    // Text that does not parse as an address or mask changes neither m_Bans nor the rows.
    if (const std::optional<Corvath::NetAddressMask> entry = Corvath::NetParseAddressMask(text))
    {
        page.m_Bans.Add(*entry);
        // The new row shows the text as typed; after the next Fill it appears in the form
        // NetFormatAddressMask gives it.
        page.AddEntry(text);
    }
}

void CNetworkPage::SConsentQuestion::OnConfirmed()
{
    page.AnswerCrashReport(true);
}

// Declining is an answer too: it is stored and written, and m_AfterConsent still runs.
void CNetworkPage::SConsentQuestion::OnConfirmCancelled()
{
    page.AnswerCrashReport(false);
}

bool CNetworkPage::OnButton(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CNetworkPage*>(user);
    CMenuPopups& popups = page->m_Popups;
    switch (static_cast<EButton>(sender->GetUserInt()))
    {
    case BUTTON_COMPUTER_NAME:
    {
        const std::string& name = page->m_Settings.Config().m_ComputerName;
        popups.Open(MENU_POPUP_TEXT_INPUT, page->m_Page, "New Name", &page->m_NameQuestion, nullptr,
                    WideInput(name));
        break;
    }
    case BUTTON_REPORT_CRASHES:
        popups.Open(MENU_POPUP_CONFIRMATION, page->m_Page, kConsentQuestion, &page->m_ConsentQuestion);
        break;
    case BUTTON_BAN_IP:
        popups.Open(MENU_POPUP_TEXT_INPUT, page->m_Page, "Ban IP", &page->m_BanQuestion);
        break;
    case BUTTON_UNBAN_IP:
        // The button removes nothing itself, since clicking a row does that. It only tells the
        // player that the list is empty, and a missing list counts as empty.
        if (page->m_List == nullptr || page->m_List->GetItemCount() == 0)
        {
            popups.Open(MENU_POPUP_NOTICE, page->m_Page, "There are no Entries!", nullptr);
        }
        break;
    }
    return false;
}

// Deleting the row here would destroy the sender while its own event is still being handled, so it
// is only noted for Update. A second click before then replaces the first.
bool CNetworkPage::OnEntryChosen(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    static_cast<CNetworkPage*>(user)->m_Chosen = static_cast<Corvath::CListElement*>(sender);
    return false;
}

bool CNetworkPage::OnShown(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    static_cast<CNetworkPage*>(user)->Fill();
    return false;
}

bool CNetworkPage::OnHidden(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    // Runs on each hiding, whether or not anything was edited, and this is where changes to the
    // bans reach the record.
    static_cast<CNetworkPage*>(user)->Store();
    return false;
}
