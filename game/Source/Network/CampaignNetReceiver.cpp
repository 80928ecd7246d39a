#include "Network/CampaignNetReceiver.h"

#include "Campaign/Campaign.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/HubTrade.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Network/NetPacket.h"
#include "Network/VandekNet.h"
#include "Player/Player.h"
#include "ProfileManager/PlayerProfile.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x560, "Source/Network/CampaignNetReceiver"};

// The settings' words: difficulty, most players, computers, networked (a byte widened).
constexpr uint32_t kMostComputers = 8;

bool SettingsInRange(const SNetCampaignSettings& settings)
{
    const auto& words = settings.m_Settings;
    return words[0] >= 1 && words[0] <= static_cast<uint32_t>(CCampaign::kDifficultyCount) &&
           words[1] <= static_cast<uint32_t>(SCampaignHostSettings::kMostPlayers) && words[2] >= 1 &&
           words[2] <= kMostComputers && words[3] <= 1;
}

} // namespace

CCampaignNetReceiver::CCampaignNetReceiver(VandekNet& net, MissionSource mission)
    : m_Net(net), m_Mission(std::move(mission)), m_Objects(&net.GetObjects())
{
}

CCampaignNetReceiver::~CCampaignNetReceiver() = default;

CPlayer* CCampaignNetReceiver::PlayerOf(const int slot) const
{
    return slot >= 0 && slot < VandekNet::kSlots ? m_Net.GetSlot(slot).m_Player : nullptr;
}

CPlayer* CCampaignNetReceiver::RemotePlayerOf(const int slot) const
{
    CPlayer* const player = PlayerOf(slot);
    return player != nullptr && !m_Net.GetSlot(slot).m_Local ? player : nullptr;
}

CCampaign* CCampaignNetReceiver::Campaign() const
{
    return m_Net.GetCampaign();
}

// The hub without menus (a campaign played without a screen) has no ready states or notices to show.
CCampaignMenu* CCampaignNetReceiver::Hub() const
{
    CCampaign* const campaign = Campaign();
    return campaign != nullptr ? dynamic_cast<CCampaignMenu*>(&campaign->GetHub()) : nullptr;
}

void CCampaignNetReceiver::OnCampaignSettings(const SNetCampaignSettings& settings)
{
    CCampaign* const campaign = Campaign();
    if (campaign == nullptr || !SettingsInRange(settings))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Campaign settings not applied: %s",
                           campaign == nullptr ? "no campaign" : "out of range");
        return;
    }
    SCampaignHostSettings host = campaign->GetHostSettings();
    host.m_Difficulty = static_cast<int32_t>(settings.m_Settings[0]);
    host.m_MaxPlayers = static_cast<int32_t>(settings.m_Settings[1]);
    host.m_Computers = static_cast<int32_t>(settings.m_Settings[2]);
    host.m_Networked = settings.m_Settings[3] != 0;
    host.m_Name = settings.m_Text1;
    campaign->SetHostSettings(host);
}

// The host is computer 0, the n-th connection computer n.
// The hub hears the host's computers list through its own events, from the same message.
void CCampaignNetReceiver::OnCampaignPlayers(const SNetCampaignPlayers&)
{
}

void CCampaignNetReceiver::OnCampaignMovement(const uint32_t code)
{
    CCampaign* const campaign = Campaign();
    if (campaign == nullptr || code > static_cast<uint32_t>(CCampaign::kCloseChoice))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Cursor move %u not applied", code);
        return;
    }
    campaign->ApplyCursorMove(static_cast<int32_t>(code));
}

void CCampaignNetReceiver::OnControllerChanged(const int slot)
{
    CCampaign* const campaign = Campaign();
    if (campaign == nullptr || slot < 0 || slot >= VandekNet::kSlots)
    {
        return;
    }
    campaign->SetControllingPlayer(campaign->GetPlayer(slot));
}

// The menu of a player of another computer moves as its own computer's did; nothing is sent again.
// The hub hears another computer's ready through its own events, from the same message.
void CCampaignNetReceiver::OnReadyChanged(int, bool)
{
}

// The menu of another computer's player moves as that computer's does.
void CCampaignNetReceiver::OnMenuState(const SNetMenuState& state)
{
    CCampaignMenu* const hub = Hub();
    if (hub == nullptr || RemotePlayerOf(state.m_Slot) == nullptr)
    {
        return;
    }
    std::vector<uint8_t> states(sizeof(uint32_t));
    for (size_t byte = 0; byte < states.size(); ++byte)
    {
        states[byte] = static_cast<uint8_t>(state.m_FrameCount >> (8 * byte));
    }
    states.insert(states.end(), state.m_Frames.begin(), state.m_Frames.end());
    Corvath::NetPacket packet(std::move(states));
    if (!hub->GetPlayerMenu(state.m_Slot).FollowRemoteMenu(packet))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Menu state of slot %u (%u pointers) does not apply", state.m_Slot,
                           state.m_FrameCount);
    }
}

// The player of this computer who asked sees the host's text over the screen it is on.
void CCampaignNetReceiver::OnHubAnswer(const SNetHubAnswer& answer)
{
    // At the host the deal has changed the player already; a client's copy changes with the saved state
    // that follows.
    if (answer.m_Result == ENetHubResult::Done)
    {
        ShowGoods(answer.m_Slot);
    }
    ShowMoney(answer.m_Slot);
    CCampaignMenu* const hub = Hub();
    if (hub == nullptr || answer.m_Slot >= VandekNet::kSlots || !m_Net.GetSlot(answer.m_Slot).m_Local)
    {
        return;
    }
    CPlayerCampaignMenu& menu = hub->GetPlayerMenu(answer.m_Slot);
    if (answer.m_Action == ENetHubAction::TradePick)
    {
        // The trade shows its own answer over its screen.
        menu.GetTrade().OnHostAnswer(answer.m_Result == ENetHubResult::Waiting, answer.m_Text);
        return;
    }
    if (answer.m_Text.empty())
    {
        return;
    }
    for (uint32_t screen = 0; screen < kHubScreenCount; ++screen)
    {
        if (menu.IsScreenVisible(static_cast<EHubScreen>(screen)))
        {
            menu.OpenPopup(HUB_POPUP_NOTICE, static_cast<EHubScreen>(screen), answer.m_Text, nullptr);
            return;
        }
    }
}

// The computers list keeps its names; the host is computer 0 with no delay of its own.
void CCampaignNetReceiver::OnLatencies(const SNetLatencies& latencies)
{
    CCampaignMenu* const hub = Hub();
    if (hub == nullptr)
    {
        return;
    }
    SHostComputers list = hub->GetHostComputers();
    for (size_t computer = 0; computer < list.m_Latencies.size(); ++computer)
    {
        list.m_Latencies[computer] = computer == 0 ? 0
                                     : computer <= latencies.m_ConnectionMilliseconds.size()
                                         ? latencies.m_ConnectionMilliseconds[computer - 1]
                                         : -1;
    }
    hub->SetHostComputers(std::move(list));
}

// The hub's screens of the slot let go of the components they listed: those were replaced.
void CCampaignNetReceiver::ShowGoods(const int slot) const
{
    CCampaignMenu* const hub = Hub();
    if (hub != nullptr && slot >= 0 && slot < VandekNet::kSlots)
    {
        hub->GetPlayerMenu(slot).GetItemScreens().OnGoodsChanged();
    }
}

void CCampaignNetReceiver::ShowMoney(const int slot) const
{
    CCampaignMenu* const hub = Hub();
    if (hub != nullptr && slot >= 0 && slot < VandekNet::kSlots)
    {
        hub->GetPlayerMenu(slot).ShowPlayerMoney();
    }
}
