#pragma once

#include "Script/Downcastable.h"

#include <lua.hpp>

#include <span>
#include <unordered_map>

namespace Corvath
{

struct LuaPayload;

// Base of the objects that Lua scripts can see. In each Lua state an object has at most one userdata, whose
// metatable is the registry's metatable named GetTypeName(). Destroying the object detaches every userdata,
// so a script that kept one holds a dead object (LuaToObject gives null) instead of freed memory; a
// userdata that its state collects, or a state that is closed, detaches itself from the object.
//
// Main thread only.
class LuaObject : public Downcastable
{
public:
    LuaObject() = default;
    // A copy is another object: it starts without userdata, and assignment keeps the target's own.
    LuaObject(const LuaObject& other);
    LuaObject& operator=(const LuaObject& other);
    ~LuaObject() override;

    // Pushes this object's userdata onto the state's stack, creating it (and, on first use, the class's
    // metatable through RegisterClass) when the state has none yet.
    void Push(lua_State* state);

    // Pushes the iterator, the object and the number 0, the three values a generic for loop takes, and
    // returns 3; the iterator gets the object and the previous control value.
    static int PushIterator(lua_CFunction iterator, lua_State* state, LuaObject& object);

    // Creates the registry's metatable of that name, or finds it, sets its "__index" to itself and leaves
    // it on the stack.
    static void NewMetatable(const char* name, lua_State* state);

    // Stores each function under its name in the table on top of the stack; the list ends at the first
    // entry without a function or with an empty name.
    static void RegisterMethods(lua_State* state, std::span<const luaL_Reg> methods);

    // Gives the metatable on top of the stack the engine's collection handler, unless it has a "__gc".
    static void SetGcMetamethod(lua_State* state);

protected:
    // False: the state keeps the userdata alive as long as the object lives. True: the script's references
    // decide, and OnCollected reports the collection; that needs the collection handler in the metatable,
    // so without it the userdata is kept as for false.
    virtual bool IsScriptOwned() const { return false; }

    // After a new userdata was made for a state.
    virtual void OnPushed() {}

    // After a state collected the object's userdata, or was closed while holding it.
    virtual void OnCollected() {}

    // Creates the class's metatable and methods in the state (NewMetatable, RegisterMethods,
    // SetGcMetamethod). Without it the object's userdata gets no metatable.
    virtual void RegisterClass(lua_State* /*state*/) {}

private:
    static lua_State* PrepareState(lua_State* state);
    static int CollectUserdata(lua_State* state);
    static int DetachClosingState(lua_State* state);

    bool PushKnownUserdata(lua_State* state);
    void CreateUserdata(lua_State* state, lua_State* bookkeeping);
    bool AttachMetatable(lua_State* state);
    void Detach(lua_State* bookkeeping, LuaPayload* payload);
    void ForgetUserdata(lua_State* bookkeeping);

    // Keyed by each state's bookkeeping thread, which lives as long as the state (a coroutine may not).
    std::unordered_map<lua_State*, LuaPayload*> m_Userdata;
};

// The object of the userdata at the index; null for anything else (numbers, strings, light userdata,
// userdata that are not an object's) and for the userdata of an object that no longer exists. Method glue
// calls it on its self argument and must treat null as a dead object.
LuaObject* LuaToObject(lua_State* state, int index);

} // namespace Corvath
