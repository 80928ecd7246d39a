#include "Script/LuaObject.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace Corvath
{

// What an object's userdata holds.
struct LuaPayload
{
    uint32_t tag;
    LuaObject* object; // null once the object is gone
};

namespace
{

// The bytes '~', 'a', 'u', 'L' in memory: marks a userdata as an object's.
constexpr uint32_t kPayloadTag = 0x4C75617E;

// Registry keys of the engine's bookkeeping in a state. They are light userdata of these addresses, which no
// script can make.
const char kBookkeepingThreadKey = 0;
const char kUserdataTableKey = 0; // light userdata of an object -> its userdata, weak values
const char kCloseGuardKey = 0;

void PushKey(lua_State* state, const char& key)
{
    lua_pushlightuserdata(state, const_cast<char*>(&key));
}

lua_State* FindBookkeepingThread(lua_State* state)
{
    PushKey(state, kBookkeepingThreadKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    lua_State* const thread = lua_tothread(state, -1);
    lua_pop(state, 1);
    return thread;
}

void PushUserdataTable(lua_State* state)
{
    PushKey(state, kUserdataTableKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
}

void NewUserdataTable(lua_State* state)
{
    PushKey(state, kUserdataTableKey);
    lua_newtable(state);
    lua_newtable(state);
    lua_pushliteral(state, "v");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

LuaPayload* PayloadAt(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TUSERDATA || lua_objlen(state, index) < sizeof(LuaPayload))
    {
        return nullptr;
    }
    void* const memory = lua_touserdata(state, index);
    uint32_t tag = 0;
    std::memcpy(&tag, memory, sizeof(tag));
    return tag == kPayloadTag ? static_cast<LuaPayload*>(memory) : nullptr;
}

// Sets table[key] = nil for the key on top of the stack, which it pops, when the table has that key.
// Assigning nil to a missing key may allocate and so raise a Lua error; this never does.
void RemoveExistingEntry(lua_State* state, int table)
{
    lua_pushvalue(state, -1);
    lua_rawget(state, table);
    const bool present = !lua_isnil(state, -1);
    lua_pop(state, 1);
    if (present)
    {
        lua_pushnil(state);
        lua_rawset(state, table);
    }
    else
    {
        lua_pop(state, 1);
    }
}

} // namespace

LuaObject::LuaObject(const LuaObject& other) : Downcastable(other)
{
}

LuaObject& LuaObject::operator=(const LuaObject& other)
{
    Downcastable::operator=(other);
    return *this;
}

LuaObject::~LuaObject()
{
    for (const auto& [bookkeeping, payload] : m_Userdata)
    {
        payload->object = nullptr;
        ForgetUserdata(bookkeeping);
    }
}

void LuaObject::Push(lua_State* state)
{
    lua_State* const bookkeeping = PrepareState(state);
    if (!PushKnownUserdata(state))
    {
        CreateUserdata(state, bookkeeping);
    }
}

int LuaObject::PushIterator(lua_CFunction iterator, lua_State* state, LuaObject& object)
{
    lua_pushcfunction(state, iterator);
    object.Push(state);
    lua_pushnumber(state, 0);
    return 3;
}

void LuaObject::NewMetatable(const char* name, lua_State* state)
{
    luaL_newmetatable(state, name);
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
}

void LuaObject::RegisterMethods(lua_State* state, std::span<const luaL_Reg> methods)
{
    for (const luaL_Reg& method : methods)
    {
        if (method.func == nullptr || method.name == nullptr || method.name[0] == '\0')
        {
            return;
        }
        lua_pushcfunction(state, method.func);
        lua_setfield(state, -2, method.name);
    }
}

void LuaObject::SetGcMetamethod(lua_State* state)
{
    lua_pushliteral(state, "__gc");
    lua_rawget(state, -2);
    const bool hasGc = !lua_isnil(state, -1);
    lua_pop(state, 1);
    if (!hasGc)
    {
        lua_pushcfunction(state, &CollectUserdata);
        lua_setfield(state, -2, "__gc");
    }
}

// Sets up the engine's bookkeeping in a state on first contact and returns its bookkeeping thread: a thread
// of our own that never runs script code, so it is never suspended when we use it, and lives until the state
// is closed. Every thread of the state finds the same one, since they share the registry.
lua_State* LuaObject::PrepareState(lua_State* state)
{
    if (lua_State* const known = FindBookkeepingThread(state))
    {
        return known;
    }
    NewUserdataTable(state);

    // Anchored in the registry, the guard is finalised only when the state is closed.
    PushKey(state, kCloseGuardKey);
    lua_newuserdata(state, 0);
    lua_newtable(state);
    lua_pushcfunction(state, &DetachClosingState);
    lua_setfield(state, -2, "__gc");
    lua_setmetatable(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);

    // Stored last: once it is there, the rest is.
    PushKey(state, kBookkeepingThreadKey);
    lua_State* const bookkeeping = lua_newthread(state);
    lua_rawset(state, LUA_REGISTRYINDEX);
    return bookkeeping;
}

bool LuaObject::PushKnownUserdata(lua_State* state)
{
    PushUserdataTable(state);
    lua_pushlightuserdata(state, this);
    lua_rawget(state, -2);
    lua_remove(state, -2);
    // The lookup may hold a userdata that was detached while kept: a script can call "__gc" itself.
    const LuaPayload* const payload = PayloadAt(state, -1);
    if (payload != nullptr && payload->object == this)
    {
        return true;
    }
    lua_pop(state, 1);
    return false;
}

void LuaObject::CreateUserdata(lua_State* state, lua_State* bookkeeping)
{
    // Every step in Lua may raise an error (out of memory); until the object is recorded below the payload
    // points at nothing, so a userdata left behind by an error stays harmless.
    auto* const payload = new (lua_newuserdata(state, sizeof(LuaPayload))) LuaPayload{kPayloadTag, nullptr};
    const bool collectable = AttachMetatable(state) && IsScriptOwned();
    if (!collectable)
    {
        lua_pushlightuserdata(state, this);
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    PushUserdataTable(state);
    lua_pushlightuserdata(state, this);
    lua_pushvalue(state, -3);
    lua_rawset(state, -3);
    lua_pop(state, 1);

    // A userdata that its state is about to collect may still be recorded; it is detached for good.
    const auto [entry, inserted] = m_Userdata.try_emplace(bookkeeping, payload);
    if (!inserted)
    {
        entry->second->object = nullptr;
        entry->second = payload;
    }
    payload->object = this;
    OnPushed();
}

// Gives the userdata on top of the stack the class's metatable, registering the class first when the state
// has none. True when the metatable holds the engine's collection handler.
bool LuaObject::AttachMetatable(lua_State* state)
{
    luaL_getmetatable(state, GetTypeName());
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        const int top = lua_gettop(state);
        RegisterClass(state);
        lua_settop(state, top);
        luaL_getmetatable(state, GetTypeName());
    }
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        return false;
    }
    lua_pushliteral(state, "__gc");
    lua_rawget(state, -2);
    const bool hasHandler = lua_tocfunction(state, -1) == &CollectUserdata;
    lua_pop(state, 1);
    lua_setmetatable(state, -2);
    return hasHandler;
}

int LuaObject::CollectUserdata(lua_State* state)
{
    // Scripts can reach "__gc" through getmetatable and call it themselves: a detached payload is the
    // answer to that as well.
    LuaPayload* const payload = PayloadAt(state, 1);
    if (payload != nullptr && payload->object != nullptr)
    {
        payload->object->Detach(FindBookkeepingThread(state), payload);
    }
    return 0;
}

// The close guard's "__gc". Userdata without the collection handler are freed silently when their state
// closes, so the guard detaches every object that is still attached.
int LuaObject::DetachClosingState(lua_State* state)
{
    lua_State* const bookkeeping = FindBookkeepingThread(state);
    PushUserdataTable(state);
    lua_pushnil(state);
    while (lua_next(state, -2) != 0)
    {
        LuaPayload* const payload = PayloadAt(state, -1);
        lua_pop(state, 1);
        if (payload != nullptr && payload->object != nullptr)
        {
            payload->object->Detach(bookkeeping, payload);
        }
    }
    lua_pop(state, 1);
    return 0;
}

// The state no longer holds this object's userdata. OnCollected comes last: it may delete the object.
void LuaObject::Detach(lua_State* bookkeeping, LuaPayload* payload)
{
    payload->object = nullptr;
    m_Userdata.erase(bookkeeping);
    OnCollected();
}

// Drops what the state keeps for this object: the lookup entry, the reference that kept the userdata alive,
// and a table bound to the userdata (LuaImplemented), so that they can be collected.
void LuaObject::ForgetUserdata(lua_State* bookkeeping)
{
    PushUserdataTable(bookkeeping);
    const int lookup = lua_gettop(bookkeeping);
    lua_pushlightuserdata(bookkeeping, this);
    lua_rawget(bookkeeping, lookup);
    if (lua_isnil(bookkeeping, -1))
    {
        lua_pop(bookkeeping, 1);
    }
    else
    {
        RemoveExistingEntry(bookkeeping, LUA_REGISTRYINDEX);
    }
    lua_pushlightuserdata(bookkeeping, this);
    RemoveExistingEntry(bookkeeping, lookup);
    lua_pushlightuserdata(bookkeeping, this);
    RemoveExistingEntry(bookkeeping, LUA_REGISTRYINDEX);
    lua_pop(bookkeeping, 1);
}

LuaObject* LuaToObject(lua_State* state, int index)
{
    const LuaPayload* const payload = PayloadAt(state, index);
    return payload == nullptr ? nullptr : payload->object;
}

} // namespace Corvath
