#pragma once

#include <cstdint>

// The game protocol's message ids: every id below kNetMessageCount names one message, the engine's
// protocols take the ids from 0x4000 up. CLI_ ids travel from a client to the host, SRV_ ids from the host
// to the clients, MSG_ ids either way; UDP_ ids are LAN datagrams.
enum ENetMessage : uint16_t
{
    MSG_HANDSHAKE = 0,
    CLI_JOIN_REQUEST = 4,
    SRV_JOIN_CHALLENGE = 5,
    CLI_JOIN_CHALLENGE_RESPONSE = 6,
    SRV_JOIN_RESPONSE = 7,
    CLI_ADD_PLAYER = 8,
    CLI_REMOVE_PLAYER = 9,
    SRV_ADD_PLAYER = 10,
    SRV_REMOVE_PLAYER = 11,
    SRV_CAMPAIGN_INFO = 12,
    CLI_CAMPAIGN_LOADED = 13,
    CLI_READY = 23,
    SRV_LOAD_MISSION = 24,
    SRV_GO = 26,
    SRV_INITIAL_INFO = 37,
    MSG_CAMPAIGN_MOVEMENT = 46,
    SRV_SET_CONTROLLER = 49,
    CLI_REQUEST_GAME_START = 63,
    SRV_MONEY_UPDATE = 68,
    MSG_FIX_THE_CURSOR = 70,
    CLI_ACTIVE_OBJECT_LIST = 88,
    SRV_OUT_OF_MISSION = 92,
};

inline constexpr uint16_t kNetMessageCount = 98;

// Which side may send a message, from its name.
enum class ENetDirection
{
    ClientToHost,
    HostToClient,
    Either,
};
ENetDirection NetMessageDirection(uint32_t id);
