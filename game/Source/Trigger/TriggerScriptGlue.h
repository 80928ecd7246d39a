#pragma once

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <optional>

// Helpers of the glue through which scripts call triggers, trigger sets and their parts.

// The script error of a method called on something that is not an object of its class.
inline int RaiseNullReference(lua_State* state, const char* method)
{
    return luaL_error(state, "Failed to call %s (@%p) - NULL reference!", method, lua_topointer(state, 1));
}

// The script number (or numeric text) at the index cut to a whole number as the scripting language's
// integer conversion does, when it lies within [lowest, highest]; nothing for another value. NaN, the
// infinities and numbers far beyond 64 bits are refused before the conversion, for which they are undefined.
inline std::optional<int64_t> ScriptWholeNumber(lua_State* state, int index, int64_t lowest, int64_t highest)
{
    if (lua_isnumber(state, index) == 0)
    {
        return std::nullopt;
    }
    const lua_Number value = std::trunc(lua_tonumber(state, index));
    if (!(value >= static_cast<lua_Number>(lowest) && value <= static_cast<lua_Number>(highest)))
    {
        return std::nullopt;
    }
    return static_cast<int64_t>(value);
}
