/*
 * Runs the menu's side of hosting and joining as a small state machine held in m_Join. JoinGame,
 * JoinAddress and AnswerPassword record what to connect with and go through Connect. The network
 * object's notices then move the state on and decide what the Join page hears. The page may be
 * absent at any time, so it is tested before each call to it. Whenever the state or the page's
 * visibility changes, RefreshSearching brings the LAN search back in step.
 */
#include "Menu/MainMenu/MenuCoreGames.h"

#include "MapManager/CampaignCatalogueEntry.h"
#include "Menu/MainMenu/MenuCatalogueMaps.h"
#include "Network/MenuJoinNetwork.h"
#include "Network/NetSession.h"

#include "Toolbox/Log.h"

#include <arpa/inet.h>

#include <utility>

namespace
{
const Corvath::LogSource kLog{0x3C2, "Source/Menu/MainMenu/MenuCoreGames"};

// Both ways into a join log through this one call, so they share one message id.
void LogNoJoining()
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Cannot join a game: the network layer offers no joining");
}
} // namespace

// This is the only constructor that sets m_Network. An object built for hosting alone keeps it
// null, which is why the public join methods test it.
CMenuCoreGames::CMenuCoreGames(Host host, IMenuJoinNetwork& network, JoinCampaign joinCampaign,
                               LeaveGame leaveGame)
    : m_Host(std::move(host)), m_Network(&network), m_JoinCampaign(std::move(joinCampaign)),
      m_LeaveGame(std::move(leaveGame))
{
}

CMenuCoreGames::~CMenuCoreGames()
{
    // The network object outlives this one, so it must not be left holding a pointer to it or
    // searching on its behalf.
    AttachJoinPage(nullptr);
}

void CMenuCoreGames::HostCampaign(IMenuCampaign& campaign, const SMenuSave* const save)
{
    // The core hosts a catalogue entry, and only the catalogue's own campaign class can supply
    // one.
    auto* const listed = dynamic_cast<CMenuCatalogueCampaign*>(&campaign);
    if (listed == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot host %s: it is not a campaign of the catalogue",
                           campaign.GetName().c_str());
        return;
    }
    const SCampaignSaveEntry* const saved = listed->FindSave(save);
    // A null save means a new game, but a save that was given and not found is refused. Going on
    // with the null result would start a new game in place of the chosen one.
    if (save != nullptr && saved == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cannot host %s: the chosen saved game is not one of its own",
                           campaign.GetName().c_str());
        return;
    }
    m_Host(listed->GetEntry(), saved);
}

void CMenuCoreGames::AttachJoinPage(IJoinPageOutcomes* const page)
{
    if (m_Network == nullptr)
    {
        return;
    }
    // The search is stopped while the page is being removed, since nobody would receive its
    // results. Attaching a page does not start one: that waits for the next RefreshSearching.
    if (page == nullptr && m_Searching)
    {
        m_Network->SetLanSearching(false);
        m_Searching = false;
    }
    m_Page = page;
    m_Network->SetMainMenu(page != nullptr ? this : nullptr);
}

void CMenuCoreGames::DetachJoinPage(IJoinPageOutcomes* const page)
{
    // Only the page attached now can detach itself. A late call from an earlier page leaves its
    // successor registered.
    if (page != nullptr && page == m_Page)
    {
        AttachJoinPage(nullptr);
    }
}

void CMenuCoreGames::SetJoinPageShown(const bool shown)
{
    m_PageShown = shown;
    RefreshSearching();
}

// The page searches while it is shown, but not for a game already joined.
void CMenuCoreGames::RefreshSearching()
{
    const bool wanted = m_Network != nullptr && m_Page != nullptr && m_PageShown && m_Join != EJoin::kJoined;
    // The network is called only when the answer changes. For example, reaching kJoined with the
    // page shown turns the search off once, and falling back to kIdle turns it on again.
    if (wanted == m_Searching)
    {
        return;
    }
    m_Searching = wanted;
    if (m_Network != nullptr)
    {
        m_Network->SetLanSearching(wanted);
    }
}

bool CMenuCoreGames::JoinGame(const SNetSession& game)
{
    if (m_Network == nullptr)
    {
        LogNoJoining();
        return false;
    }
    // The entry is a hint: the host's handshake, password and campaign digest are the check.
    m_Address = htonl(game.m_Address);
    // A found entry holds host order while the members hold network order, so both values are
    // converted: port 8080 (0x1F90) is stored as the bytes 1F 90. JoinAddress takes values already
    // in network order.
    m_Port = htons(game.m_Port);
    // A new target starts without a password, so its first refusal leads to a question and not to
    // an invalid password message.
    m_Password.clear();
    m_PasswordTyped = false;
    return Connect();
}

void CMenuCoreGames::JoinAddress(const uint32_t address, const uint16_t port)
{
    if (m_Network == nullptr)
    {
        LogNoJoining();
        return;
    }
    m_Address = address;
    m_Port = port;
    m_Password.clear();
    m_PasswordTyped = false;
    // This method returns nothing, so a connection that cannot be opened is reported to the page.
    // JoinGame hands the same result to its caller.
    if (!Connect() && m_Page != nullptr)
    {
        m_Page->OnJoinFailed(kJoinFailedNoGame);
    }
}

// Opens a connection with the recorded address, port and password. True means only that the
// attempt has begun; its outcome comes later through OnCampaignOffered or OnJoinFailed. Needs
// m_Network, which the callers have tested or which the state they are in implies.
bool CMenuCoreGames::Connect()
{
    m_AnswerWaiting = false;
    m_Join = m_Network->JoinHost(m_Address, m_Port, m_Password) ? EJoin::kConnecting : EJoin::kIdle;
    RefreshSearching();
    return m_Join == EJoin::kConnecting;
}

void CMenuCoreGames::AnswerPassword(const std::string& password)
{
    // An answer counts only while a question is open, so one that comes after Disconnect opens
    // nothing.
    if (m_Network == nullptr || (m_Join != EJoin::kAsking && m_Join != EJoin::kAskingWhileClosing))
    {
        return;
    }
    m_Password = password;
    m_PasswordTyped = true;
    // The refused connection must be gone before the next one opens.
    if (m_Join == EJoin::kAskingWhileClosing)
    {
        // OnJoinFailed picks the answer up when the refused connection reports its end.
        m_AnswerWaiting = true;
        return;
    }
    if (!Connect() && m_Page != nullptr)
    {
        m_Page->OnJoinFailed(kJoinFailedNoGame);
    }
}

void CMenuCoreGames::Disconnect()
{
    // The state is idle before the network is told, so a host-left notice raised by that call
    // would not count as leaving a joined game.
    m_Join = EJoin::kIdle;
    m_Password.clear();
    if (m_Network != nullptr)
    {
        m_Network->Disconnect();
    }
    RefreshSearching();
}

// The state is settled before the page hears of the failure, so a new join started from that
// notice is not overwritten.
void CMenuCoreGames::EndJoin(const int code)
{
    m_Join = EJoin::kIdle;
    m_Password.clear();
    RefreshSearching();
    if (m_Page != nullptr)
    {
        m_Page->OnJoinFailed(code);
    }
}

// A refused join gives two notices: the refusal, then kJoinFailedNoGame as its connection ends.
// Without a typed password the path is kConnecting, kAskingWhileClosing, kAsking, then kConnecting
// again with the answer. After a typed password it is kConnecting, kRefusedWhileClosing, kIdle,
// and the second notice is swallowed.
void CMenuCoreGames::OnJoinFailed(const int code)
{
    if (code == kJoinFailedRefused && m_Join == EJoin::kConnecting)
    {
        if (!m_PasswordTyped)
        {
            m_Join = EJoin::kAskingWhileClosing;
            if (m_Page != nullptr)
            {
                m_Page->AskPassword();
            }
            return;
        }
        m_Join = EJoin::kRefusedWhileClosing;
        m_Password.clear();
        if (m_Page != nullptr)
        {
            m_Page->OnJoinFailed(kJoinFailedCancelled);
            m_Page->ShowInvalidPassword();
        }
        return;
    }
    if (code == kJoinFailedNoGame && m_Join == EJoin::kAskingWhileClosing)
    {
        m_Join = EJoin::kAsking;
        // Connect runs only if the player answered before the connection had ended. Otherwise the
        // state stays kAsking and AnswerPassword connects by itself.
        if (m_AnswerWaiting && !Connect() && m_Page != nullptr)
        {
            m_Page->OnJoinFailed(kJoinFailedNoGame);
        }
        return;
    }
    if (code == kJoinFailedNoGame && m_Join == EJoin::kRefusedWhileClosing)
    {
        m_Join = EJoin::kIdle;
        return;
    }
    EndJoin(code);
}

void CMenuCoreGames::OnHostLeft()
{
    // Read before the reset below, because only a game already joined has to be left. The page is
    // told in either case.
    const bool playing = m_Join == EJoin::kJoined;
    m_Join = EJoin::kIdle;
    RefreshSearching();
    if (playing && m_LeaveGame)
    {
        m_LeaveGame();
    }
    if (m_Page != nullptr)
    {
        m_Page->OnHostLeft();
    }
}

void CMenuCoreGames::OnCampaignOffered(const std::string& fileName, const CampaignDigest& digest)
{
    // An offer that comes after the join was cancelled or failed is dropped.
    if (m_Join != EJoin::kConnecting)
    {
        return;
    }
    // Set before the campaign is looked up, so the search also rests during a copy, and
    // OnCampaignDownloaded accepts the copy only in this state.
    m_Join = EJoin::kJoined;
    m_Password.clear();
    RefreshSearching();
    if (m_JoinCampaign && m_JoinCampaign(fileName, digest))
    {
        return;
    }
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(),
                       "%s is not here: it is copied from the host", fileName.c_str());
    if (!m_Network->DownloadCampaign(fileName, digest))
    {
        m_Network->Disconnect();
        EndJoin(kJoinFailedDownload);
    }
}

void CMenuCoreGames::OnCampaignDownloaded(const std::string& fileName, const CampaignDigest& digest)
{
    // A copy that finishes after the join has ended must not start a game.
    if (m_Join != EJoin::kJoined)
    {
        return;
    }
    // The same lookup as for the offer, now that the copy is here. A second miss ends the join and
    // does not copy again.
    if (m_JoinCampaign && m_JoinCampaign(fileName, digest))
    {
        return;
    }
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "The copied campaign %s cannot be joined", fileName.c_str());
    m_Network->Disconnect();
    EndJoin(kJoinFailedDownload);
}

// This notice and the game entry notices below pass to the page unchanged, and are dropped while
// no page is attached.
void CMenuCoreGames::ShowDownloadProgress(const float fraction, const float kilobytesPerSecond)
{
    if (m_Page != nullptr)
    {
        m_Page->ShowDownloadProgress(fraction, kilobytesPerSecond);
    }
}

void CMenuCoreGames::NumberGameEntry(const std::shared_ptr<SNetSession>& game)
{
    if (m_Page != nullptr)
    {
        m_Page->NumberGameEntry(game);
    }
}

void CMenuCoreGames::AddGameEntry(const std::shared_ptr<SNetSession>& game)
{
    if (m_Page != nullptr)
    {
        m_Page->AddGameEntry(game);
    }
}

void CMenuCoreGames::OnGameInfo(const std::shared_ptr<SNetSession>& game)
{
    if (m_Page != nullptr)
    {
        m_Page->OnGameInfo(game);
    }
}

void CMenuCoreGames::OnGameLost(const std::shared_ptr<SNetSession>& game)
{
    if (m_Page != nullptr)
    {
        m_Page->OnGameLost(game);
    }
}
