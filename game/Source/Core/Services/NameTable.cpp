/*
 * Maps one flat range of indexes onto five separate arrays of names, and network message ids onto
 * the last of them. NameTableEntry finds the part an index falls in, subtracts that part's offset
 * and reads the array through Entry. NetMessageName skips the offsets and indexes the message
 * names by id directly. The offsets are constants in the header, and the static assertions here
 * tie them to the array lengths, so a change to one side has to be matched on the other.
 */
#include "Core/Services/NameTable.h"

#include "Toolbox/LogNames.h"

#include <array>

namespace
{
constexpr std::array<const char*, 12> kDockActionNames = {
    "Empty",        "Weapon Set 1", "Weapon Set 2", "Weapon Set 3", "Weapon Set 4", "Weapon Set 5",
    "Weapon Set 6", "Gravity Beam", "Ability",      "Last Action",  "CW Action",    "CCW Action",
};

// The derived statistics come first, then the basic ones in record order.
constexpr std::array<const char*, 26> kStatisticNames = {
    "Average Damage Dealt", "Total Shots",     "Accuracy",          "Average Speed",
    "Average Turn Rate",    "Total Missions",  "Mission Success",   "Enemies Killed",
    "Damage Dealt",         "Ship Deaths",     "Damage Received",   "Healing Dealt",
    "Healing Received",     "Battery Spent",   "Battery Recovered", "Shots Hit",
    "Shots Missed",         "Missions Passed", "Missions Failed",   "Distance Travelled",
    "Degrees Turned",       "Play Time",       "Money Gathered",    "Gravity Beam Uses",
    "Gravity Beam Time",    "Ability Uses",
};

constexpr const char* kUnknownMessage = "UNKNOWN";

// The position in this array is the message id, so a row may be renamed but not removed or
// inserted in the middle without shifting the names of all later ids. Unused ids keep a row for
// that reason. The length comes from kMessageIds: too many rows fail to compile, while too few
// would leave null pointers at the end, which NetMessageName would then dereference.
constexpr std::array<const char*, NameTable::kMessageIds> kMessageNames = {
    "MSG_HANDSHAKE",                // 0
    "UDP_GAME_INFO",                // 1
    "UDP_GAME_END",                 // 2
    "UDP_QUERY_GAMES",              // 3
    "CLI_JOIN_REQUEST",             // 4
    "SRV_JOIN_CHALLENGE",           // 5
    "CLI_JOIN_CHALLENGE_RESPONSE",  // 6
    "SRV_JOIN_RESPONSE",            // 7
    "CLI_ADD_PLAYER",               // 8
    "CLI_REMOVE_PLAYER",            // 9
    "SRV_ADD_PLAYER",               // 10
    "SRV_REMOVE_PLAYER",            // 11
    "SRV_CAMPAIGN_INFO",            // 12
    "CLI_CAMPAIGN_LOADED",          // 13
    "MSG_MENU_STATE",               // 14
    "CLI_INPUT",                    // 15
    "SRV_INPUT",                    // 16
    "SRV_ENTER_MISSION",            // 17
    "SRV_LEAVE_MISSION",            // 18
    "SRV_PLAYER_UPDATE",            // 19
    "SRV_ENEMY_ACTIVATE",           // 20
    "SRV_ENEMY_AICHANGE",           // 21
    "SRV_ENEMY_COMPLEX_UPDATE",     // 22
    "CLI_READY",                    // 23
    "SRV_LOAD_MISSION",             // 24
    "SRV_LOAD_CAMPAIGN",            // 25
    "SRV_GO",                       // 26
    "SRV_PERIODS",                  // 27
    "MSG_PING",                     // 28
    "MSG_PONG",                     // 29
    "CLI_FIRE",                     // 30
    "CLI_MOVE",                     // 31
    "CLI_QUIMBO_WINS",              // 32
    "SRV_ASSET_LIST",               // 33
    "CLI_ALL_ASSETS_AVAILABLE",     // 34
    "MSG_MENU_CONTROL",             // 35
    "MSG_MENU_CONTROL_BULK",        // 36
    "SRV_INITIAL_INFO",             // 37
    "SRV_OBJ_UPD",                  // 38
    "SRV_MANAGED_OBJ",              // 39
    "MSG_PLAYER_PROFILE",           // 40
    "MSG_INPUTS",                   // 41
    "SRV_LATENCIES",                // 42
    "MSG_CAMPAIGN_SETTINGS",        // 43
    "MSG_CAMPAIGN_PLAYERS",         // 44
    "CLI_PROFILE",                  // 45
    "MSG_CAMPAIGN_MOVEMENT",        // 46
    "SRV_START_TICK",               // 47
    "CLI_DONE_TICK",                // 48
    "SRV_SET_CONTROLLER",           // 49
    "CLI_PLAYER_POSITIONS",         // 50
    "MSG_EVERYTHING",               // 51
    "MSG_KILL_OBJECT",              // 52
    "SRV_PLAYER_DATA",              // 53
    "SRV_EXIT_MISSION",             // 54
    "SRV_SCREEN_INFO",              // 55
    "SRV_PAUSE_START",              // 56
    "CLI_PAUSE_ACK",                // 57
    "SRV_PAUSE_ADJUST_TIME",        // 58
    "SRV_PAUSE_RESUME",             // 59
    "",                             // 60
    "",                             // 61
    "",                             // 62
    "CLI_REQUEST_GAME_START",       // 63
    "MSG_ACTION_SELECTOR_CHANGE",   // 64
    "SRV_CAPAIGN_RAW_DATA",         // 65
    "MSG_SET_GRAVITY_TARGET",       // 66
    "MSG_GRAVITY_UPDATE",           // 67
    "SRV_MONEY_UPDATE",             // 68
    "MSG_PLAYER_UNREADY",           // 69
    "MSG_FIX_THE_CURSOR",           // 70
    "",                             // 71
    "",                             // 72
    "",                             // 73
    "",                             // 74
    "SRV_ACTIVATE_TRIGGERS",        // 75
    "SRV_SYNC_CAMERA",              // 76
    "MSG_TELEPORT_OBJECT",          // 77
    "SRV_SET_DOOR_STATE",           // 78
    "SRV_CAMPAIGN_INFO2",           // 79
    "MSG_GROUPED_MENU_CONTROL",     // 80
    "MSG_WHY",                      // 81
    "MSG_PLAYER_READY",             // 82
    "SRV_ACTIVATE_EFFECTS",         // 83
    "SRV_RESET_MENUS",              // 84
    "CLI_COLLISION_LIST",           // 85
    "",                             // 86
    "SRV_SET_VOICE_ACTIVE",         // 87
    "CLI_ACTIVE_OBJECT_LIST",       // 88
    "SRV_IN_MISSION",               // 89
    "SRV_IN_MISSION_STATE",         // 90
    "SRV_IN_MISSION_STATE2",        // 91
    "SRV_OUT_OF_MISSION",           // 92
    "CLI_UNKNOWN_OBJECTS",          // 93
    "CLI_REQUEST_IN_PROGRESS_LOAD", // 94
    "SRV_UNPAUSE",                  // 95
    "CLI_UPDATE_PROFILE",           // 96
    "SRV_CREATE_TELEPORT_FX",       // 97
};

// Each part must start where the one before it ends: 0 + 12 dock actions gives 12, and 12 + 26
// statistics gives 38. The two log tables come from the toolbox, so adding a level or channel
// there stops the build here until the offsets that follow are moved. The checks use the declared
// array lengths, so they do not notice a list with fewer names than its declared length.
static_assert(NameTable::kStatistics == NameTable::kDockActions + kDockActionNames.size());
static_assert(NameTable::kLogLevels == NameTable::kStatistics + kStatisticNames.size());
static_assert(NameTable::kLogChannels == NameTable::kLogLevels + Corvath::kLogLevelNames.size());
static_assert(NameTable::kMessages == NameTable::kLogChannels + Corvath::kLogChannelNames.size());

// Does no range check of its own; the caller must pass an index already reduced to the part and
// known to lie inside it.
template <size_t N> const char* Entry(const std::array<const char*, N>& names, int i)
{
    return names[static_cast<size_t>(i)];
}
} // namespace

const char* NameTableEntry(int i)
{
    // With both ends checked here, the chain below can neither go negative nor run past the last
    // message name.
    if (i < 0 || i >= NameTable::kCount)
    {
        return "";
    }
    // The parts are tested from the highest offset down, so each test needs only a lower bound; in
    // ascending order the first one would catch everything. Index 70 is at least 55 and reads
    // message 15, "CLI_INPUT"; index 14 falls through to the statistics and reads entry 2,
    // "Accuracy".
    if (i >= NameTable::kMessages)
    {
        return Entry(kMessageNames, i - NameTable::kMessages);
    }
    if (i >= NameTable::kLogChannels)
    {
        return Entry(Corvath::kLogChannelNames, i - NameTable::kLogChannels);
    }
    if (i >= NameTable::kLogLevels)
    {
        return Entry(Corvath::kLogLevelNames, i - NameTable::kLogLevels);
    }
    if (i >= NameTable::kStatistics)
    {
        return Entry(kStatisticNames, i - NameTable::kStatistics);
    }
    return Entry(kDockActionNames, i);
}

// The id is unsigned and may be any 32-bit value, so it is compared before it is used as an index:
// 97 is the last one looked up, and 98 already takes the fallback. The result points to static
// text and is never null as long as the table is full.
const char* NetMessageName(uint32_t id)
{
    // Log lines name every id a peer sent, so ids without a message still print as a word.
    const char* const name =
        id < static_cast<uint32_t>(NameTable::kMessageIds) ? kMessageNames[id] : kUnknownMessage;
    // A second test is needed because an id can be in range and still have an empty name.
    return name[0] != '\0' ? name : kUnknownMessage;
}
