#pragma once

#include <lua.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

// A Lua state opened the way the game opens its script states: base, table, string and math only, without
// the loaders, and refusing precompiled chunks.
class SandboxState
{
public:
    SandboxState() : m_State(luaL_newstate())
    {
        for (const lua_CFunction opener : {luaopen_base, luaopen_table, luaopen_string, luaopen_math})
        {
            lua_pushcfunction(m_State, opener);
            lua_call(m_State, 0, 0);
        }
        for (const char* loader : {"dofile", "loadfile", "load", "loadstring"})
        {
            lua_pushnil(m_State);
            lua_setglobal(m_State, loader);
        }
    }

    ~SandboxState() { Close(); }

    SandboxState(const SandboxState&) = delete;
    SandboxState& operator=(const SandboxState&) = delete;

    lua_State* get() const { return m_State; }

    void Close()
    {
        if (m_State != nullptr)
        {
            lua_close(m_State);
            m_State = nullptr;
        }
    }

    // Runs script text and returns the error message, empty when it ran.
    std::string Run(std::string_view chunk)
    {
        if (!chunk.empty() && chunk.front() == '\x1b')
        {
            return "bytecode chunks not allowed";
        }
        if (luaL_loadbuffer(m_State, chunk.data(), chunk.size(), "test") != 0 ||
            lua_pcall(m_State, 0, 0, 0) != 0)
        {
            const char* const message = lua_tostring(m_State, -1);
            std::string error = message != nullptr ? message : "error without a message";
            lua_pop(m_State, 1);
            return error;
        }
        return {};
    }

    // Moves the value on top of the stack into a global.
    void SetGlobal(const char* name) { lua_setglobal(m_State, name); }

private:
    lua_State* m_State;
};
