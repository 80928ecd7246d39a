#pragma once

#include "Network/NetMessageId.h"

#include <cstdint>

// The ids of the game messages beside the join, as NetMessageName names them (the campaign's cursor move
// and controller are the join's, in NetMessageId.h).
enum ENetGameMessage : uint16_t
{
    MSG_MENU_CONTROL = 35,
    MSG_MENU_CONTROL_BULK = 36,
    SRV_OBJ_UPD = 38,
    SRV_MANAGED_OBJ = 39,
    MSG_PLAYER_PROFILE = 40,
    MSG_INPUTS = 41,
    SRV_LATENCIES = 42,
    MSG_CAMPAIGN_SETTINGS = 43,
    MSG_CAMPAIGN_PLAYERS = 44,
    CLI_PLAYER_POSITIONS = 50,
    MSG_KILL_OBJECT = 52,
    SRV_PLAYER_DATA = 53,
    SRV_EXIT_MISSION = 54,
    MSG_ACTION_SELECTOR_CHANGE = 64,
    MSG_SET_GRAVITY_TARGET = 66,
    MSG_PLAYER_UNREADY = 69,
    MSG_TELEPORT_OBJECT = 77,
    SRV_SET_DOOR_STATE = 78,
    MSG_WHY = 81,
    MSG_PLAYER_READY = 82,
    SRV_ACTIVATE_EFFECTS = 83,
    CLI_COLLISION_LIST = 85,
    SRV_SET_VOICE_ACTIVE = 87,
    CLI_UNKNOWN_OBJECTS = 93,
    SRV_UNPAUSE = 95,
    SRV_CREATE_TELEPORT_FX = 97,
};
