/*
 * Binds a Lua table to a reference-counted object through the registry, with the object's own
 * userdata as key, and looks up script methods in it.
 */
#include "Script/LuaImplemented.h"

namespace Corvath
{

LuaImplemented::LuaImplemented(lua_State* state) : m_State(state)
{
}

void LuaImplemented::AddRef()
{
    ++m_UseCount;
}

void LuaImplemented::Release()
{
    --m_UseCount;
    if (m_UseCount == 0)
    {
        delete this;
    }
}

void LuaImplemented::BindTable()
{
    PushSelf();
    // Moves the userdata below the caller's table, since lua_rawset expects the key under the
    // value.
    lua_insert(m_State, -2);
    lua_rawset(m_State, LUA_REGISTRYINDEX);
}

void LuaImplemented::PushSelf()
{
    Push(m_State);
}

void LuaImplemented::PushTable()
{
    PushSelf();
    lua_rawget(m_State, LUA_REGISTRYINDEX);
}

bool LuaImplemented::HasMethod(const char* name)
{
    PushTable();
    if (lua_istable(m_State, -1))
    {
        lua_getfield(m_State, -1, name);
    }
    else
    {
        lua_pushnil(m_State);
    }
    // Leaves one value on the stack, the method or nil, whichever is returned; the caller must pop
    // it.
    lua_remove(m_State, -2);
    return !lua_isnil(m_State, -1);
}

} // namespace Corvath
