#pragma once

#include "Script/LuaObject.h"

#include <cstdint>

namespace Corvath
{

// Base of an object whose behaviour a Lua table implements: the table is bound to the object's userdata in
// the state's registry and is dropped when the object is destroyed. LuaObject is a virtual base, so that a
// class that is script-visible through another base as well (a trigger condition) keeps one userdata per
// state; that other base has to derive LuaObject virtually too.
class LuaImplemented : public virtual LuaObject
{
public:
    // The state that holds the implementation. The creator holds the first use.
    explicit LuaImplemented(lua_State* state);
    LuaImplemented(const LuaImplemented&) = delete;
    LuaImplemented& operator=(const LuaImplemented&) = delete;

    virtual void AddRef();
    // Deletes the object when the last use goes.
    virtual void Release();

    // Binds the table on top of the state's stack as the implementation and pops it.
    void BindTable();

    // Pushes the object's userdata.
    void PushSelf();

    // Pushes the bound table, or nil when none is bound.
    void PushTable();

    // Pushes the field of that name of the bound table (metamethods apply); true when it is not nil.
    bool HasMethod(const char* name);

    lua_State* GetState() const { return m_State; }

private:
    lua_State* const m_State;
    int32_t m_UseCount = 1;
};

} // namespace Corvath
