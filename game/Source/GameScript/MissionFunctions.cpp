/*
 * Answers the questions AI scripts ask about the running mission: its time, players, nearby
 * characters, camera, map tiles and host. Lua calls a native with its arguments on the stack; the
 * native checks that a current enemy exists, reads the game through IScriptGame, pushes its
 * results and returns their number. A refused call pushes nothing and returns 0, which a script
 * sees as nil, whereas a character that is not found still comes back as a userdata holding null.
 * The natives keep no state of their own between calls. MissionFunctions hands their name table to
 * whoever registers it.
 */
#include "GameScript/ScriptNatives.h"

#include "Core/GameMath.h"
#include "GameObject/MatterObject.h"
#include "Ship/Ship.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ScriptNatives;

namespace
{
// Players farther than this from the asking enemy count as none for the closest-player query.
const float kClosestPlayerStart = std::sqrt(3.0f * 1000.0f * 1000.0f);

const IScriptGame& GameOf(lua_State* state)
{
    return CGameScript::FromState(state)->GetGame();
}

bool IsLive(const IScriptGame& game, const int32_t slot)
{
    // The null test comes first, so the life of an empty slot is not asked for.
    return game.GetPlayer(slot) != nullptr && game.IsPlayerLive(slot);
}

int GetMissionTime(lua_State* state)
{
    // Any argument at all makes the count wrong, and the script then gets no result.
    if (Me(state) == nullptr || !Given(state, 0))
    {
        return 0;
    }
    lua_pushnumber(state, GameOf(state).GetMissionTime());
    return 1;
}

int GetPlayer(lua_State* state)
{
    if (Me(state) == nullptr || !Given(state, 1))
    {
        return 0;
    }
    const int64_t slot = Integer(state, 1);
    // The range is checked in 64 bits, before the cast: 4294967296 would otherwise wrap to slot 0.
    // Fractions are cut beforehand, so 2.9 asks for slot 2. A slot out of range gives a null
    // character, not a missing result.
    const bool inRange = slot >= 0 && slot < IScriptGame::kPlayerSlots;
    return PushCharacter(state, inRange ? GameOf(state).GetPlayer(static_cast<int32_t>(slot)) : nullptr);
}

// The live player the comparison of distances from the enemy prefers, starting from the given distance;
// the player of slot 0 when none is preferred.
template <typename Better> int FindPlayer(lua_State* state, float best, const Better better)
{
    const CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    const IScriptGame& game = GameOf(state);
    const Corvath::Vector3 from = me->GetControlledObject()->GetPosition();
    // The fallback is taken without asking whether slot 0 is live, and it may be null.
    ICharacter* found = game.GetPlayer(0);
    for (int32_t slot = 0; slot < IScriptGame::kPlayerSlots; ++slot)
    {
        if (!IsLive(game, slot))
        {
            continue;
        }
        const float distance = Corvath::Vector3::Distance(from, game.GetPlayerPosition(slot));
        // Both callers compare strictly, so on equal distances the lower slot wins: with live
        // players at 500, 300 and 300, the closest is slot 1.
        if (better(distance, best))
        {
            best = distance;
            found = game.GetPlayer(slot);
        }
    }
    return PushCharacter(state, found);
}

int GetClosestPlayer(lua_State* state)
{
    return FindPlayer(state, kClosestPlayerStart, [](float d, float best) { return d < best; });
}

int GetFurthestPlayer(lua_State* state)
{
    // Starting from 0, a player exactly at the enemy's position is not preferred; if no live
    // player is farther away, the slot 0 fallback stands.
    return FindPlayer(state, 0.0f, [](float d, float best) { return d > best; });
}

// Counts the live players, draws a number below that count and walks the slots again to the live
// player with that number. Both walks must use the same test, or the number could miss its player.
int GetRandomPlayer(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    const IScriptGame& game = GameOf(state);
    int32_t live = 0;
    for (int32_t slot = 0; slot < IScriptGame::kPlayerSlots; ++slot)
    {
        live += IsLive(game, slot) ? 1 : 0;
    }
    // With nobody live, the first player that exists is given, and null when there is none. No
    // number is drawn from the enemy in this case.
    if (live == 0)
    {
        for (int32_t slot = 0; slot < IScriptGame::kPlayerSlots; ++slot)
        {
            if (ICharacter* const player = game.GetPlayer(slot))
            {
                return PushCharacter(state, player);
            }
        }
        return PushCharacter(state, game.GetPlayer(0));
    }
    // A draw of 0.5 with 3 live players gives 1, the second of them. The remainder keeps a draw of
    // exactly 1.0 in range: 3 becomes 0.
    int32_t k = static_cast<int32_t>(me->DrawSynced() * static_cast<float>(live)) % live;
    for (int32_t slot = 0; slot < IScriptGame::kPlayerSlots; ++slot)
    {
        // The count goes down for live slots only, because && skips the right side for others.
        // With slots 0, 2 and 3 live and k = 1, slot 0 lowers it to 0, slot 1 leaves it alone and
        // slot 2 is chosen.
        if (IsLive(game, slot) && k-- == 0)
        {
            return PushCharacter(state, game.GetPlayer(slot));
        }
    }
    return PushCharacter(state, nullptr);
}

// The pilot of the closest object the game finds for the enemy: players' ships give their player when
// asked for any character, other objects their enemy pilot; null for anything else.
int FindCharacter(lua_State* state, const bool hostileOnly, const bool inFrontOnly)
{
    CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    const IScriptGame& game = GameOf(state);
    IGameObject* const found = game.FindClosestObject(*me->GetControlledObject(), hostileOnly, inFrontOnly);
    // The cast of a null pointer is null, so finding nothing and finding something other than a
    // matter object end in the same branch.
    auto* const object = dynamic_cast<IMatterObject*>(found);
    if (object == nullptr)
    {
        return PushCharacter(state, nullptr);
    }
    // One object is looked at and the search does not go on: when any character is asked for and
    // the closest object is not a ship, the answer is null even if a ship is slightly farther
    // away.
    if (!hostileOnly)
    {
        const auto* const ship = dynamic_cast<const CShip*>(object);
        if (ship == nullptr)
        {
            return PushCharacter(state, nullptr);
        }
        if (ship->IsPlayerShip())
        {
            return PushCharacter(state, game.GetPlayerOfShip(*ship));
        }
    }
    return PushCharacter(state, object->GetAIController());
}

int GetClosestEnemy(lua_State* state)
{
    return FindCharacter(state, true, false);
}

int GetClosestCharacter(lua_State* state)
{
    return FindCharacter(state, false, false);
}

int GetClosestLinearEnemy(lua_State* state)
{
    return FindCharacter(state, true, true);
}

// Enemy queries whose meaning was never settled: none, keeping their result counts.
int NoEnemy(lua_State* state)
{
    return Me(state) != nullptr ? PushCharacter(state, nullptr) : 0;
}

int GetEnemy(lua_State* state)
{
    return Given(state, 1) ? NoEnemy(state) : 0;
}

int GetAverageEnemyLocation(lua_State* state)
{
    return Me(state) != nullptr ? PushVector(state, {}) : 0;
}

int GetCameraLocation(lua_State* state)
{
    return Me(state) != nullptr ? PushVector(state, GameOf(state).GetCameraLocation()) : 0;
}

int GetCameraDirection(lua_State* state)
{
    if (Me(state) == nullptr)
    {
        return 0;
    }
    // Only x and y are used, so the script receives two numbers: a motion of (3, 4) becomes 0.6
    // and 0.8.
    const Corvath::Vector3 motion = GameOf(state).GetCameraMotion();
    Vec2 direction{motion.x, motion.y};
    Vec2Normalize(direction);
    lua_pushnumber(state, direction.x);
    lua_pushnumber(state, direction.y);
    return 2;
}

// The object of the one userdata argument's character; null when it is none or controls nothing.
const IMatterObject* CharacterObject(lua_State* state)
{
    if (Me(state) == nullptr || !Given(state, 1) || lua_isuserdata(state, 1) == 0)
    {
        return nullptr;
    }
    const ICharacter* const character = Character(state, 1);
    return character != nullptr ? character->GetControlledObject() : nullptr;
}

// Pushes one number read from the character's object. Without an object there is no result instead
// of a 0, so a script can tell a missing character from one with an empty battery or shield.
template <typename Read> int CharacterNumber(lua_State* state, const Read read)
{
    const IMatterObject* const object = CharacterObject(state);
    if (object == nullptr)
    {
        return 0;
    }
    lua_pushnumber(state, read(*object));
    return 1;
}

int GetCharacterLocation(lua_State* state)
{
    const IMatterObject* const object = CharacterObject(state);
    return object != nullptr ? PushVector(state, object->GetPosition()) : 0;
}

int GetCharacterDirection(lua_State* state)
{
    return CharacterNumber(state, [](const IMatterObject& o) { return o.GetOrientation(); });
}

int GetCharacterBattery(lua_State* state)
{
    return CharacterNumber(state, [](const IMatterObject& o) { return o.GetBatteryFraction(); });
}

int GetCharacterShield(lua_State* state)
{
    return CharacterNumber(state, [](const IMatterObject& o) { return o.GetShieldFraction(); });
}

int GetAveragePlayerLocation(lua_State* state)
{
    if (Me(state) == nullptr)
    {
        return 0;
    }
    const IScriptGame& game = GameOf(state);
    Corvath::Vector3 sum;
    int32_t live = 0;
    for (int32_t slot = 0; slot < IScriptGame::kPlayerSlots; ++slot)
    {
        if (IsLive(game, slot))
        {
            const Corvath::Vector3 p = game.GetPlayerPosition(slot);
            sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z};
            ++live;
        }
    }
    // Avoids dividing by 0; without live players the sum is pushed as it started, still as three
    // numbers.
    if (live > 0)
    {
        const float n = static_cast<float>(live);
        sum = {sum.x / n, sum.y / n, sum.z / n};
    }
    return PushVector(state, sum);
}

// Holds a tile coordinate to 32 bits by clamping. A plain cast would wrap 4294967297 to cell 1;
// here it becomes 2147483647.
int32_t Cell(lua_State* state, const int index)
{
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(Integer(state, index), kLow, kHigh));
}

int IsTileEmpty(lua_State* state)
{
    if (Me(state) == nullptr || !Given(state, 2))
    {
        return 0;
    }
    lua_pushboolean(state, GameOf(state).IsTileEmpty(Cell(state, 1), Cell(state, 2)) ? 1 : 0);
    return 1;
}

int IsHost(lua_State* state)
{
    if (Me(state) == nullptr)
    {
        return 0;
    }
    lua_pushboolean(state, GameOf(state).IsHost() ? 1 : 0);
    return 1;
}

// The names scripts call, each with its native. Two names share NoEnemy, and IsFirstScriptCall
// reads its flag straight from the enemy. The pair of nulls must stay last, since the table is
// handed out without a length.
const luaL_Reg kMissionFunctions[] = {
    {"GetMissionTime", &GetMissionTime},
    {"GetPlayer", &GetPlayer},
    {"GetClosestPlayer", &GetClosestPlayer},
    {"GetFurthestPlayer", &GetFurthestPlayer},
    {"GetRandomPlayer", &GetRandomPlayer},
    {"GetEnemy", &GetEnemy},
    {"GetClosestEnemy", &GetClosestEnemy},
    {"GetClosestCharacter", &GetClosestCharacter},
    {"GetFurthestEnemy", &NoEnemy},
    {"GetRandomEnemy", &NoEnemy},
    {"GetClosestLinearEnemy", &GetClosestLinearEnemy},
    {"GetCameraLocation", &GetCameraLocation},
    {"GetCameraDirection", &GetCameraDirection},
    {"GetCharacterLocation", &GetCharacterLocation},
    {"GetCharacterDirection", &GetCharacterDirection},
    {"GetAveragePlayerLocation", &GetAveragePlayerLocation},
    {"GetAverageEnemyLocation", &GetAverageEnemyLocation},
    {"GetCharacterBattery", &GetCharacterBattery},
    {"GetCharacterShield", &GetCharacterShield},
    {"IsTileEmpty", &IsTileEmpty},
    {"IsFirstScriptCall", &GetFlag<&CEnemy::IsFirstCall>},
    {"IsHost", &IsHost},
    {nullptr, nullptr},
};
} // namespace

// The table is static: the pointer stays valid and the caller must not free it.
const luaL_Reg* MissionFunctions()
{
    return kMissionFunctions;
}
