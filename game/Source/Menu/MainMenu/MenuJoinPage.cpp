/*
 * Keeps the Join page's list of games and follows a join from the player's choice to its outcome.
 * The network layer reports games through the entry and info operations; a row points at its game,
 * which m_Found keeps alive. A chosen row or a typed address starts a join through m_Games and
 * sets m_Joining; OnJoinFailed clears it, closes the progress popup and, unless the join was
 * cancelled, shows a notice. The popups answer through the small question objects, which call back
 * into the page.
 */
#include "Menu/MainMenu/MenuJoinPage.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuJoinAddress.h"
#include "Menu/MainMenu/MenuListRows.h"
#include "Menu/MainMenu/MenuMaps.h"
#include "Menu/MainMenu/MenuPageBuilder.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Menu/MainMenu/MenuSettings.h"
#include "Network/NetSession.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace
{
// The list across the middle of the page, the address button below it; in interface units.
constexpr float kListY = 1.0f;
constexpr float kListWidth = 24.0f;
constexpr float kListHeight = 16.0f;
constexpr float kRowHeight = 1.25f;
constexpr float kIconSide = 1.25f;
// Three quarters of the icon's side, 0.75 * 1.25. ShiftRowLabels takes twice this, 1.875, off the
// width of the captions.
constexpr float kIconShift = 0.9375f;
// Left-aligned captions keep this far from the row's edge.
constexpr float kLabelShift = 0.5f;
constexpr float kAddressY = -8.0f;
constexpr float kButtonWidth = 10.0f;
constexpr float kButtonHeight = 1.25f;
constexpr float kGroupInset = 1.0f;

// Indices into m_Counters and m_Icons; group 0 is for games without an origin.
constexpr size_t kGroupOne = 1;
constexpr size_t kGroupTwo = 2;
constexpr size_t kGroupThree = 3;
} // namespace

CJoinPage::CJoinPage(const CMenuPageBuilder& builder, Corvath::CScreen* const page,
                     const Corvath::SListElementDesc& rowLook,
                     const std::array<Corvath::ITexture*, kGroups>& icons, IMenuSettings& settings,
                     IMenuGames* const games, CMenuPopups& popups, SHooks hooks)
    : m_Interface(builder.GetInterface()), m_Page(page), m_RowLook(rowLook), m_Icons(icons),
      m_Settings(settings), m_Games(games), m_Popups(popups), m_Hooks(std::move(hooks))
{
    Corvath::IFrame* const group =
        builder.AddGroupBox(page, "Games", 0.0f, kListY, kListWidth, kListHeight, Corvath::ANCHOR_CENTRE);
    // Without the group box the list goes straight onto the page. The insets leave it 23 wide and
    // 14.5 high inside the 24 by 16 box.
    m_List = builder.AddListBox(group != nullptr ? group->GetClientFrame() : page, 0.0f, 0.0f,
                                kListWidth - kGroupInset, kListHeight - 1.5f * kGroupInset);
    m_AddressButton =
        builder.AddButton(page, "Join by Address", 0.0f, kAddressY, kButtonWidth, kButtonHeight);
    if (m_AddressButton != nullptr)
    {
        // The handler gets this page as a raw pointer, so the page must stay alive and in place
        // while the button can send events.
        m_AddressButton->AddHandler(Corvath::kButtonCode, 0, OnAddressButton, this);
    }
}

void CJoinPage::AddIcon(Corvath::CListElement& row, Corvath::ITexture* const icon)
{
    Corvath::SFrameDesc desc;
    desc.m_Anchor = Corvath::ANCHOR_WEST;
    auto* const image = static_cast<Corvath::CStaticImage*>(m_Interface.GetFactory()->CreateStaticImage(
        &desc, &row, -row.GetWidth() / 2.0f, 0.0f, kIconSide, kIconSide));
    if (image != nullptr)
    {
        image->SetTexture(icon);
    }
    // The caption moves right of the icon.
    ShiftRowLabels(row, kIconShift);
}

// The tests run in order of rank: a missing origin decides before both flags, and the first flag
// before the second. A game with both flags set is therefore in group 1.
size_t CJoinPage::GroupOf(const SNetSession& game)
{
    if (game.m_Origin == nullptr)
    {
        return 0;
    }
    if (game.m_FirstFlag != 0)
    {
        return kGroupOne;
    }
    return game.m_SecondFlag != 0 ? kGroupTwo : kGroupThree;
}

void CJoinPage::NumberGameEntry(const std::shared_ptr<SNetSession>& game)
{
    if (game == nullptr)
    {
        return;
    }
    const size_t group = GroupOf(*game);
    // The key is the group's counter before it is raised, so games of a group sort in the order
    // they were numbered: the first two of group 1 get 0x40000000 and 0x40000001. Keys are not
    // given back when a game goes.
    game->m_OrderKey = m_Counters[group]++;
    AddGameEntry(game);
}

void CJoinPage::AddGameEntry(const std::shared_ptr<SNetSession>& game)
{
    if (game == nullptr || m_List == nullptr)
    {
        return;
    }
    // Compared after the row is created: a row that did not reach the list is treated like a
    // failed one, and the game is not kept.
    const size_t before = m_List->GetItemCount();
    Corvath::SListElementDesc desc = m_RowLook;
    desc.m_ItemText = game->m_CampaignName;
    desc.m_Label.m_Text = MenuColours::kNormal + game->m_CampaignName;
    desc.m_HighlightLabel.m_Text = MenuColours::kHighlighted + game->m_CampaignName;
    desc.m_Label.m_AlignX = Corvath::kAlignLeft;
    desc.m_HighlightLabel.m_AlignX = Corvath::kAlignLeft;
    // The sort key is unsigned: the list sorts its values as signed numbers, so the top bit is flipped.
    desc.m_Value = static_cast<int32_t>(game->m_OrderKey ^ 0x80000000u);
    Corvath::IFrame* const row = m_Interface.GetFactory()->CreateListElement(
        &desc, m_List, m_List->GetClientFrame()->GetWidth(), kRowHeight);
    if (row == nullptr || m_List->GetItemCount() == before)
    {
        return;
    }
    // The row holds a bare pointer; the shared pointer put into m_Found below keeps the game alive
    // for it.
    row->SetUserPointer(game.get());
    row->AddHandler(Corvath::kListElementCode, 0, OnRowChosen, this);
    auto& element = *static_cast<Corvath::CListElement*>(row);
    if (Corvath::ITexture* const icon = m_Icons[GroupOf(*game)])
    {
        AddIcon(element, icon);
    }
    else
    {
        ShiftRowLabels(element, kLabelShift);
    }
    m_Found.push_back(game);
    // The new row is sorted to its key's place before the rows are laid out.
    m_List->SortByValue();
    m_List->LayoutItems();
}

// Compares the game's old key with the next free keys of groups 1 and 2 to see where its row
// stands now. With the second flag set, a key of 0xC0000000 lies above group 2's counter, say
// 0x80000002, so the row leaves group 3. With the flag clear, a key of 0x80000000 lies between the
// two counters, so the row leaves group 2. Otherwise the row keeps its place and just its captions
// are renewed.
void CJoinPage::OnGameInfo(const std::shared_ptr<SNetSession>& game)
{
    if (game == nullptr)
    {
        return;
    }
    const uint32_t key = game->m_OrderKey;
    const uint32_t groupTwo = m_Counters[kGroupOne];
    const uint32_t groupThree = m_Counters[kGroupTwo];
    // A game between groups 2 and 3 takes its new group's place.
    const bool moved = game->m_SecondFlag != 0 ? key > groupThree : groupTwo < key && key <= groupThree;
    if (!moved)
    {
        UpdateGameEntry(*game);
        return;
    }
    // The entry's own pointer may be the one the caller handed in: hold the game while its entry goes.
    const std::shared_ptr<SNetSession> kept = game; // NOLINT(performance-unnecessary-copy-initialization)
    RemoveGameEntry(*kept);
    // Overwrites the old key with the next one of the new group, which puts the game behind those
    // already there.
    NumberGameEntry(kept);
}

void CJoinPage::OnGameLost(const std::shared_ptr<SNetSession>& game)
{
    if (game != nullptr)
    {
        RemoveGameEntry(*game);
    }
}

void CJoinPage::RemoveGameEntry(const SNetSession& game)
{
    if (m_List == nullptr)
    {
        return;
    }
    // Counting down keeps the indices still to visit valid when a deletion shortens the list, and
    // an empty list never enters the loop.
    for (size_t index = m_List->GetItemCount(); index-- > 0;)
    {
        Corvath::CListElement* const row = m_List->GetItem(index);
        if (row != nullptr && row->GetUserPointer() == &game)
        {
            row->Delete();
        }
    }
    m_List->LayoutItems();
    // The page's share of the game goes last, after the rows that point at it. Just addresses are
    // compared, so the game itself is not read while its owner is being erased.
    std::erase_if(m_Found,
                  [&game](const std::shared_ptr<SNetSession>& found) { return found.get() == &game; });
}

void CJoinPage::UpdateGameEntry(const SNetSession& game)
{
    if (m_List == nullptr)
    {
        return;
    }
    for (Corvath::CListElement* const row : m_List->GetItems())
    {
        if (row->GetUserPointer() == &game)
        {
            row->SetText(MenuColours::kNormal + game.m_CampaignName);
            row->SetHighlightText(MenuColours::kHighlighted + game.m_CampaignName);
        }
    }
}

void CJoinPage::Choose(const SNetSession& game, const std::string& name)
{
    m_JoinStart = m_Hooks.now ? m_Hooks.now() : 0.0;
    // Stays false until the network object accepts the join. After a refusal, a late OnJoinFailed
    // is then ignored and the player sees one notice.
    m_Joining = false;
    m_JoinedName = name;
    if (m_Games == nullptr)
    {
        Tell(kNoNetwork);
        return;
    }
    if (m_Games->JoinGame(game))
    {
        m_Joining = true;
        return;
    }
    Tell("Failed to connect");
}

void CJoinPage::JoinAddress(const std::string& text)
{
    if (text.empty())
    {
        return;
    }
    SGameConfig& config = m_Settings.Config();
    // Saved before the text is parsed, so even text that proves to be no address is stored. The
    // other three settings are passed back unchanged.
    m_Settings.SetNetworkSettings(config.m_ComputerName, text, config.m_ReportCrash, config.m_BanList);
    // A failed write is reported but does not stop the join.
    if (!m_Settings.WriteConfig() && m_Hooks.writeFailed)
    {
        m_Hooks.writeFailed();
    }
    const std::optional<SJoinAddress> address = ParseJoinAddress(text, SGameConfig::kDefaultHostPort);
    if (!address)
    {
        Tell(kNotAnAddress);
        return;
    }
    if (m_Games == nullptr)
    {
        Tell(kNoNetwork);
        return;
    }
    m_JoinStart = m_Hooks.now ? m_Hooks.now() : 0.0;
    // Set before the call, which returns no result: a failure reported during it still gets past
    // the check in OnJoinFailed.
    m_Joining = true;
    m_Games->JoinAddress(address->address, address->port);
}

void CJoinPage::Tell(const char* const notice)
{
    m_Popups.Open(MENU_POPUP_NOTICE, m_Page, notice, &m_JoinQuestion);
}

void CJoinPage::ShowDownloadProgress(const float fraction, const float kilobytesPerSecond)
{
    // A fraction past the end, or none at all, shows as the end or the start.
    const float done = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    // An infinite or NaN rate shows as 0.0.
    const float rate = std::isfinite(kilobytesPerSecond) ? kilobytesPerSecond : 0.0f;
    // Room for any finite rate: the largest float has 39 digits before the point, which with a
    // minus sign makes a text of 62 characters.
    char progress[64];
    std::snprintf(progress, sizeof(progress), "  %.1f%% done, %.1f KB/s", static_cast<double>(done) * 100.0,
                  static_cast<double>(rate));
    const std::string message = "Downloading files... " + std::string(MenuColours::kHighlighted) + progress;
    Corvath::CPopup* const popup = m_Popups.Get(MENU_POPUP_PROGRESS);
    // An open popup just gets the new text; its start time is set once, when it opens.
    if (m_Popups.IsOpen(MENU_POPUP_PROGRESS) && popup != nullptr)
    {
        popup->SetText(MenuColours::kNormal + message);
    }
    else
    {
        m_Popups.OpenJoinProgress(m_Page, message, &m_JoinQuestion);
        m_Popups.SetJoinStart(m_JoinStart);
    }
    // A download counts as a running join, so that OnJoinFailed will close the popup and report
    // the end.
    m_Joining = true;
}

void CJoinPage::OnJoinFailed(const int code)
{
    // Lets one outcome through for each join; whatever follows it is dropped.
    if (!m_Joining)
    {
        return;
    }
    m_Joining = false;
    if (Corvath::CPopup* const progress = m_Popups.Get(MENU_POPUP_PROGRESS))
    {
        if (m_Popups.IsOpen(MENU_POPUP_PROGRESS))
        {
            progress->RemoveFromParent();
        }
    }
    // The player ended this join, so no notice follows.
    if (code == kJoinFailedCancelled)
    {
        return;
    }
    if (code == kJoinFailedNoGame)
    {
        Tell("Failed to locate game");
        return;
    }
    char notice[48];
    std::snprintf(notice, sizeof(notice), "Join failed, code %d", code);
    m_Popups.Open(MENU_POPUP_NOTICE, m_Page, notice, &m_JoinQuestion);
}

void CJoinPage::OnHostLeft()
{
    Tell("The game host has left!");
}

void CJoinPage::ShowMissionInProgress()
{
    Tell("Mission in progress, joining not allowed");
}

void CJoinPage::ShowInvalidPassword()
{
    Tell("Invalid password");
}

void CJoinPage::AskPassword()
{
    // The answer arrives in SPasswordQuestion::OnTextInput.
    m_Popups.Open(MENU_POPUP_TEXT_INPUT, m_Page, "Password", &m_PasswordQuestion, nullptr, {}, true);
}

void CJoinPage::SJoinQuestion::OnJoinAbandoned()
{
    // Must come before Disconnect: it clears m_Joining, so a failure that the disconnecting itself
    // reports shows no notice.
    page.OnJoinFailed(kJoinFailedCancelled);
    if (page.m_Games != nullptr)
    {
        page.m_Games->Disconnect();
    }
}

void CJoinPage::SAddressQuestion::OnTextInput(const std::string& text)
{
    page.JoinAddress(text);
}

void CJoinPage::SPasswordQuestion::OnTextInput(const std::string& text)
{
    // The password goes to the host only; it is neither kept nor logged.
    if (text.empty() || page.m_Games == nullptr)
    {
        return;
    }
    // The clock starts again here, so the time spent typing the password is not counted as joining
    // time.
    page.m_JoinStart = page.m_Hooks.now ? page.m_Hooks.now() : 0.0;
    page.m_Games->AnswerPassword(text);
}

bool CJoinPage::OnRowChosen(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CJoinPage*>(user);
    // The pointer that AddGameEntry stored on the row, valid as long as m_Found holds the game.
    const auto* const game = static_cast<const SNetSession*>(sender->GetUserPointer());
    const auto* const row = dynamic_cast<const Corvath::CListElement*>(sender);
    if (game != nullptr && row != nullptr)
    {
        page->Choose(*game, row->GetItemText());
    }
    return false;
}

bool CJoinPage::OnAddressButton(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    auto* const page = static_cast<CJoinPage*>(user);
    // The box opens with the previously joined address filled in, and its answer goes on to
    // JoinAddress.
    page->m_Popups.Open(MENU_POPUP_TEXT_INPUT, page->m_Page, "Join Address", &page->m_AddressQuestion,
                        nullptr, WideInput(page->m_Settings.Config().m_PreviousJoin));
    return false;
}
