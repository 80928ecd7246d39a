#pragma once

#include <lua.hpp>

#include <string>
#include <string_view>

// Runs script text in a state and answers its error, empty when it ran.
inline std::string RunScript(lua_State* state, std::string_view chunk)
{
    if (luaL_loadbuffer(state, chunk.data(), chunk.size(), "test") != 0 || lua_pcall(state, 0, 0, 0) != 0)
    {
        const char* const message = lua_tostring(state, -1);
        std::string error = message != nullptr ? message : "an error without a message";
        lua_pop(state, 1);
        return error;
    }
    return {};
}

// The global as text (tostring of it), "nil" for none.
inline std::string GlobalText(lua_State* state, const char* name)
{
    lua_getglobal(state, "tostring");
    lua_getglobal(state, name);
    lua_call(state, 1, 1);
    std::string text = lua_tostring(state, -1);
    lua_pop(state, 1);
    return text;
}
