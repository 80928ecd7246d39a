#pragma once

#include <lua.hpp>

#include <span>

// The methods "Clone", "GetOption" and "GetString" that scripts call on every condition and effect, for the
// script classes that add to them.
std::span<const luaL_Reg> ConditionScriptMethods();
std::span<const luaL_Reg> EffectScriptMethods();
