#pragma once

#include "Network/NetPacket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The payloads of the game messages beside the join: a writer that appends the fields at the packet's
// cursor and a reader that takes them from a peer's packet (cursor after the id). A reader accepts only
// the exact layout: every count within its limit and the bytes left, every string ending inside the
// packet, nothing after the last field; anything else gives no value and leaves the caller's state alone.

namespace NetLayout
{
inline constexpr int kSlots = 4;
inline constexpr uint8_t kNoPlayer = 255;
// Computers in one game, the host included.
inline constexpr size_t kMaxComputers = 8;
// Longest text a peer may send in one string field, without its NUL.
inline constexpr size_t kMaxText = 1024;
inline constexpr size_t kProfileBytes = 1132;
inline constexpr size_t kPlayerDataCapacity = 32000;
inline constexpr size_t kMaxObjectives = 8;
// Frames one interface may report in a menu state.
inline constexpr uint32_t kMaxMenuFrames = 256;
inline constexpr uint32_t kNoTarget = 0xFFFFFFFF;
} // namespace NetLayout

struct SNetCampaignSettings
{
    std::array<uint32_t, 4> m_Settings{}; // the fourth is a byte widened
    std::string m_Text1;
    std::string m_Text2;
};
void WriteCampaignSettings(Corvath::NetPacket& packet, const SNetCampaignSettings& settings);
std::optional<SNetCampaignSettings> ReadCampaignSettings(Corvath::NetPacket& packet);

// The hub's player page: the host's name, one name per client connection, and per slot who plays it:
// NetLayout::kNoPlayer, 0 for the host, n for the n-th connection (1-based).
struct SNetCampaignPlayers
{
    std::string m_HostName;
    std::vector<std::string> m_ConnectionNames;
    std::array<uint8_t, NetLayout::kSlots> m_SlotOwners{};
};
void WriteCampaignPlayers(Corvath::NetPacket& packet, const SNetCampaignPlayers& players);
std::optional<SNetCampaignPlayers> ReadCampaignPlayers(Corvath::NetPacket& packet);

struct SNetPlayerProfile
{
    uint8_t m_Slot = 0;
    std::vector<uint8_t> m_Image; // NetLayout::kProfileBytes
};
void WritePlayerProfile(Corvath::NetPacket& packet, const SNetPlayerProfile& profile);
std::optional<SNetPlayerProfile> ReadPlayerProfile(Corvath::NetPacket& packet);

// A slot and the player's saved state, which the player's own loader reads as outside input.
struct SNetPlayerData
{
    uint32_t m_Slot = 0;
    std::vector<uint8_t> m_State;
};
std::optional<SNetPlayerData> ReadPlayerData(Corvath::NetPacket& packet);

// A message of one slot number, optionally followed by one value (ready, unready, controller, selector).
std::optional<uint32_t> ReadSlotOnly(Corvath::NetPacket& packet);
struct SNetSlotValue
{
    uint32_t m_Slot = 0;
    uint32_t m_Value = 0;
};
std::optional<SNetSlotValue> ReadSlotValue(Corvath::NetPacket& packet);
std::optional<uint32_t> ReadWord(Corvath::NetPacket& packet);

std::optional<std::array<uint32_t, NetLayout::kSlots>> ReadMoneyUpdate(Corvath::NetPacket& packet);

// Per slot the cursor state of a local player, none for the others.
using NetCursors = std::array<std::optional<std::array<uint32_t, 4>>, NetLayout::kSlots>;
void WriteCursors(Corvath::NetPacket& packet, const NetCursors& cursors);
std::optional<NetCursors> ReadCursors(Corvath::NetPacket& packet);

// A menu interface's state: who is ready, whose interface, and the frames' own bytes.
struct SNetMenuState
{
    uint8_t m_ReadyBits = 0;
    uint8_t m_Slot = 0;
    uint32_t m_FrameCount = 0;
    std::vector<uint8_t> m_Frames;
};
void WriteMenuState(Corvath::NetPacket& packet, const SNetMenuState& state);
std::optional<SNetMenuState> ReadMenuState(Corvath::NetPacket& packet);

std::optional<uint8_t> ReadVoiceActive(Corvath::NetPacket& packet);
bool ReadEmpty(const Corvath::NetPacket& packet);

struct SNetLatencies
{
    std::array<float, NetLayout::kSlots> m_SlotSeconds{};
    std::vector<int32_t> m_ConnectionMilliseconds;
};
void WriteLatencies(Corvath::NetPacket& packet, const SNetLatencies& latencies);
std::optional<SNetLatencies> ReadLatencies(Corvath::NetPacket& packet);

struct SNetKillObject
{
    uint32_t m_NetworkId = 0;
    bool m_Ship = false;
};
std::optional<SNetKillObject> ReadKillObject(Corvath::NetPacket& packet);

struct SNetExitMission
{
    uint32_t m_Result = 0;
    uint32_t m_Flag = 0;
    std::vector<uint8_t> m_Objectives; // 1: both completion flags set
};
void WriteExitMission(Corvath::NetPacket& packet, const SNetExitMission& exit);
std::optional<SNetExitMission> ReadExitMission(Corvath::NetPacket& packet);

struct SNetGravityTarget
{
    uint32_t m_Slot = 0;
    uint32_t m_Target = NetLayout::kNoTarget;
    std::array<float, 3> m_Point{};
};
void WriteGravityTarget(Corvath::NetPacket& packet, const SNetGravityTarget& target);
std::optional<SNetGravityTarget> ReadGravityTarget(Corvath::NetPacket& packet);

struct SNetTeleport
{
    uint32_t m_NetworkId = 0;
    std::array<float, 3> m_Position{};
    float m_Angle = 0.0f;
};
void WriteTeleport(Corvath::NetPacket& packet, const SNetTeleport& teleport);
std::optional<SNetTeleport> ReadTeleport(Corvath::NetPacket& packet);

struct SNetDoorState
{
    uint32_t m_NetworkId = 0;
    bool m_Open = false;
};
std::optional<SNetDoorState> ReadDoorState(Corvath::NetPacket& packet);

struct SNetTeleportEffect
{
    std::array<float, 3> m_Destination{};
    std::array<float, 3> m_Origin{};
    float m_Value = 0.0f;
};
void WriteTeleportEffect(Corvath::NetPacket& packet, const SNetTeleportEffect& effect);
std::optional<SNetTeleportEffect> ReadTeleportEffect(Corvath::NetPacket& packet);

// A hub action a client asks the host to decide (buy, sell, build, trade), and the host's answer.
enum class ENetHubAction : uint8_t
{
    Buy = 1,         // m_Item: the definition id offered by the shop
    Sell = 2,        // m_Item: the inventory index
    Build = 3,       // m_Item: the inventory index (kNetNoComponent empties), m_Value: the ship's socket
                     // (kNetHullSocket: the hull chosen, the ship equipped from the inventory; there
                     // m_Item kNetAutoEquip equips the flown hull, kNetClearShip empties its sockets)
    TradeOffer = 4,  // m_Item: the offer slot 0-3 or 4 for money, m_Value: inventory index or amount
    TradePick = 5,   // m_Partner: the partner's slot, m_Version: the partner's goods as last heard
    TradeCancel = 6, // the player stops waiting
};
inline constexpr uint32_t kNetNoComponent = 0xFFFFFFFF;
inline constexpr uint32_t kNetHullSocket = 0xFFFFFFFF;
inline constexpr uint32_t kNetAutoEquip = 0xFFFFFFFE;
inline constexpr uint32_t kNetClearShip = 0xFFFFFFFD;
inline constexpr uint8_t kNetHubActionLast = static_cast<uint8_t>(ENetHubAction::TradeCancel);

struct SNetHubRequest
{
    uint32_t m_Request = 0; // counts up from 1 per computer
    uint8_t m_Slot = 0;
    ENetHubAction m_Action = ENetHubAction::Buy;
    uint32_t m_Item = 0;
    uint32_t m_Value = 0;
    uint8_t m_Partner = 0;
    uint32_t m_Version = 0;
};
void WriteHubRequest(Corvath::NetPacket& packet, const SNetHubRequest& request);
std::optional<SNetHubRequest> ReadHubRequest(Corvath::NetPacket& packet);

enum class ENetHubResult : uint8_t
{
    Done = 0,
    Refused = 1,
    Waiting = 2, // a trade pick waits for the partner's
};

// The answer: the request it answers (0 in the copies other computers get), the slot, its trade goods'
// version after the action, and the text the player is shown ("" for none).
struct SNetHubAnswer
{
    uint32_t m_Request = 0;
    uint8_t m_Slot = 0;
    ENetHubAction m_Action = ENetHubAction::Buy;
    ENetHubResult m_Result = ENetHubResult::Done;
    uint32_t m_Version = 0;
    std::string m_Text;
};
void WriteHubAnswer(Corvath::NetPacket& packet, const SNetHubAnswer& answer);
std::optional<SNetHubAnswer> ReadHubAnswer(Corvath::NetPacket& packet);
