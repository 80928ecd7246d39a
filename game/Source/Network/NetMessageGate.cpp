#include "Network/NetMessageGate.h"

#include "Network/NetMessageId.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace
{

bool IsOneOf(const uint16_t id, const std::initializer_list<uint16_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool JoinedAllows(const uint16_t id, const bool hosting)
{
    const ENetDirection direction = NetMessageDirection(id);
    return hosting ? direction != ENetDirection::HostToClient : direction != ENetDirection::ClientToHost;
}

struct SPayloadSize
{
    uint16_t m_Id;
    size_t m_Size;
};

// The join exchange's layouts: the handshake's 20 bytes, a challenge of a 32-bit and a 64-bit value, a
// 20-byte digest, a 32-bit result, the initial info's 64-bit seed, and the start messages.
constexpr SPayloadSize kExactSizes[] = {
    {MSG_HANDSHAKE, 20},
    {CLI_JOIN_REQUEST, 0},
    {SRV_JOIN_CHALLENGE, 12},
    {CLI_JOIN_CHALLENGE_RESPONSE, 20},
    {SRV_JOIN_RESPONSE, 4},
    {CLI_ADD_PLAYER, 4},
    {CLI_REMOVE_PLAYER, 4},
    {SRV_REMOVE_PLAYER, 4},
    {CLI_READY, 8},
    {SRV_LOAD_MISSION, 8},
    {SRV_GO, 8},
    {SRV_INITIAL_INFO, 8},
    {CLI_REQUEST_GAME_START, 8},
    {CLI_CAMPAIGN_LOADED, 0},
    {SRV_OUT_OF_MISSION, 0},
    {SRV_SET_CONTROLLER, 4},
    {MSG_CAMPAIGN_MOVEMENT, 4},
};

// SRV_ADD_PLAYER: u32, u32 slot, u8, then a name with its NUL.
constexpr size_t kAddPlayerFixedBytes = 9;

} // namespace

bool IsMessageAllowed(const int32_t joinState, const uint16_t id, const bool hosting)
{
    if (joinState < 0)
    {
        return true;
    }
    if (joinState <= kJoinHandshakeSent)
    {
        return id == MSG_HANDSHAKE;
    }
    if (joinState == kJoinJoining)
    {
        return hosting ? IsOneOf(id, {CLI_JOIN_REQUEST, CLI_JOIN_CHALLENGE_RESPONSE, SRV_INITIAL_INFO})
                       : IsOneOf(id, {SRV_JOIN_CHALLENGE, SRV_JOIN_RESPONSE, SRV_INITIAL_INFO});
    }
    if (joinState == kJoinChallenged)
    {
        return id == (hosting ? CLI_JOIN_CHALLENGE_RESPONSE : SRV_JOIN_RESPONSE);
    }
    return JoinedAllows(id, hosting);
}

bool HasMessagePayloadSize(const uint16_t id, const uint8_t* const payload, const size_t size)
{
    if (id == SRV_ADD_PLAYER)
    {
        // The name's NUL is the last byte: nothing follows it.
        return size > kAddPlayerFixedBytes &&
               std::find(payload + kAddPlayerFixedBytes, payload + size, 0) == payload + size - 1;
    }
    const auto* const found = std::find_if(std::begin(kExactSizes), std::end(kExactSizes),
                                           [id](const SPayloadSize& entry) { return entry.m_Id == id; });
    return found == std::end(kExactSizes) || found->m_Size == size;
}
