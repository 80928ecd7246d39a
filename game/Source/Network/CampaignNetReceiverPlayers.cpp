#include "Network/CampaignNetReceiver.h"

#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubTrade.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"

#include "Network/NetPacket.h"
#include "Network/VandekNet.h"
#include "Player/Player.h"
#include "ProfileManager/PlayerProfile.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{

const Corvath::LogSource kLog{0x561, "Source/Network/CampaignNetReceiverPlayers"};

constexpr uint32_t kLastDockSlot = 8;

} // namespace

// The value is the dock slot the remote player chose.
void CCampaignNetReceiver::OnActionSelector(const int slot, const uint32_t value)
{
    CPlayer* const player = RemotePlayerOf(slot);
    if (player == nullptr || value > kLastDockSlot)
    {
        return;
    }
    player->ChooseDockSlot(static_cast<int32_t>(value));
}

void CCampaignNetReceiver::OnVoiceActive(const uint8_t talkingBits)
{
    for (int slot = 0; slot < VandekNet::kSlots; ++slot)
    {
        if (CPlayer* const player = PlayerOf(slot))
        {
            player->SetTalking((talkingBits & (1u << slot)) != 0);
        }
    }
}

// A profile that does not read leaves the player with the one it had.
void CCampaignNetReceiver::OnPlayerProfile(const int slot, const std::span<const uint8_t> image)
{
    CPlayer* const player = RemotePlayerOf(slot);
    if (player == nullptr)
    {
        return;
    }
    auto profile = std::make_unique<SPlayerProfile>();
    if (image.size() != SPlayerProfile::kImageSize || !profile->ReadImage(image))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Profile of slot %d does not read; the old one is kept", slot);
        return;
    }
    player->SetProfile(profile.get());
    m_RemoteProfiles[static_cast<size_t>(slot)] = std::move(profile);
    // The slot's menu takes it as chosen there: the player's campaign record, colours and main screen, as
    // its own computer's menu shows them.
    if (CCampaignMenu* const hub = Hub())
    {
        hub->GetPlayerMenu(slot).OnProfileChosen(nullptr);
    }
}

// The host's decision: the slot's player, of this computer or not, takes it whole or not at all.
bool CCampaignNetReceiver::OnPlayerData(const int slot, const std::span<const uint8_t> state)
{
    CPlayer* const player = PlayerOf(slot);
    if (player == nullptr)
    {
        return false;
    }
    Corvath::NetPacket reader(std::vector<uint8_t>(state.begin(), state.end()));
    if (CPlayer::MeasureSavedState(reader) != std::optional<size_t>(state.size()) ||
        !player->LoadState(reader, 0))
    {
        return false;
    }
    ShowGoods(slot);
    // The trade offer of a player of this computer finds its components in the new copy.
    if (CCampaignMenu* const hub = Hub(); hub != nullptr && m_Net.GetSlot(slot).m_Local)
    {
        hub->GetPlayerMenu(slot).GetTrade().OnInventoryReloaded();
    }
    return true;
}

// The host's count overwrites whatever this computer showed; the player keeps it within the campaign's
// maximum.
void CCampaignNetReceiver::OnMoney(const int slot, const uint32_t money)
{
    CPlayer* const player = PlayerOf(slot);
    if (player == nullptr)
    {
        return;
    }
    player->SetMoney(static_cast<int32_t>(std::min<uint32_t>(money, std::numeric_limits<int32_t>::max())));
    ShowMoney(slot);
}

void CCampaignNetReceiver::OnCursor(const int slot, const std::array<uint32_t, 4>& state)
{
    if (CPlayer* const player = RemotePlayerOf(slot))
    {
        player->ApplyCursorState(state);
    }
}
