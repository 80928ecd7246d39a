#pragma once

#include "Enemy/Enemy.h"
#include "GameScript/GameScript.h"
#include "Player/LiveCharacters.h"

#include "Math/Vector3.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include <lua.hpp>

// The conventions the natives of the AI script tables share: arguments by position, an exact count for
// functions that take any, characters as light userdata checked against the live characters, and nothing
// done without a current enemy that still exists.
namespace ScriptNatives
{
inline CEnemy* Me(lua_State* state)
{
    return CGameScript::GetCurrentEnemy(state);
}

inline bool Given(lua_State* state, const int count)
{
    return lua_gettop(state) == count;
}

inline float Number(lua_State* state, const int index)
{
    return static_cast<float>(lua_tonumber(state, index));
}

// Truncated toward 0; not-a-number is 0 and the rest held to 64 bits.
inline int64_t Integer(lua_State* state, const int index)
{
    const double value = lua_tonumber(state, index);
    if (!(value == value))
    {
        return 0;
    }
    constexpr double kLimit = 9.2e18;
    return static_cast<int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, value))));
}

inline bool Boolean(lua_State* state, const int index)
{
    return lua_toboolean(state, index) != 0;
}

// The live character the argument holds; null for anything else, also a deleted character's address.
inline ICharacter* Character(lua_State* state, const int index)
{
    return LiveCharacters::Find(lua_touserdata(state, index));
}

// A character that does not exist goes as a light userdata holding null.
inline int PushCharacter(lua_State* state, ICharacter* const character)
{
    lua_pushlightuserdata(state, character);
    return 1;
}

inline int PushVector(lua_State* state, const Corvath::Vector3& v)
{
    lua_pushnumber(state, v.x);
    lua_pushnumber(state, v.y);
    lua_pushnumber(state, v.z);
    return 3;
}

template <typename Member> struct ArgumentOf;
template <typename Result, typename Class, typename Argument> struct ArgumentOf<Result (Class::*)(Argument)>
{
    using Type = std::remove_cvref_t<Argument>;
};

// Getters of the enemy: a number (also the count of a flag), a flag or a point.
template <auto Get> int GetNumber(lua_State* state)
{
    const CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    lua_pushnumber(state, static_cast<lua_Number>((me->*Get)()));
    return 1;
}

template <auto Get> int GetFlag(lua_State* state)
{
    const CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    lua_pushboolean(state, (me->*Get)() ? 1 : 0);
    return 1;
}

template <auto Get> int GetPoint(lua_State* state)
{
    const CEnemy* const me = Me(state);
    return me != nullptr ? PushVector(state, (me->*Get)()) : 0;
}

// Setters of the enemy: exactly one number or flag, or exactly three coordinates.
template <auto Set> int SetValue(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me == nullptr || !Given(state, 1))
    {
        return 0;
    }
    using Type = typename ArgumentOf<decltype(Set)>::Type;
    if constexpr (std::is_same_v<Type, bool>)
    {
        (me->*Set)(Boolean(state, 1));
    }
    else
    {
        (me->*Set)(static_cast<Type>(lua_tonumber(state, 1)));
    }
    return 0;
}

template <auto Set> int SetPoint(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 3))
    {
        (me->*Set)(Corvath::Vector3{Number(state, 1), Number(state, 2), Number(state, 3)});
    }
    return 0;
}

// Pattern commands without arguments; any given are ignored.
template <EMovementPattern Pattern> int SetMovement(lua_State* state)
{
    if (CEnemy* const me = Me(state))
    {
        me->SetMovementPattern(Pattern);
    }
    return 0;
}

template <EAttackPattern Pattern> int SetAttack(lua_State* state)
{
    if (CEnemy* const me = Me(state))
    {
        me->SetAttackPattern(Pattern);
    }
    return 0;
}

// Commands on exactly one userdata argument: the character it holds, none when it holds no live one.
template <void (CEnemy::*Command)(ICharacter*)> int OnCharacter(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 1) && lua_isuserdata(state, 1) != 0)
    {
        (me->*Command)(Character(state, 1));
    }
    return 0;
}
} // namespace ScriptNatives
