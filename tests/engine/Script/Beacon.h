/*
 * Two small LuaObject subclasses let tests watch how a C++ object meets its Lua userdata:
 * overrides of the base's hooks bump counters that the tests read back. Beacon fills a metatable
 * in RegisterClass, and its Lua functions get from the userdata at index 1 back to the C++ object
 * through Self. Silent leaves class registration to the base.
 */
#pragma once

#include "Script/LuaObject.h"

// Script-visible objects as game classes write them, with counters on the base's hooks.

// A class with a metatable, two methods and the engine's collection handler.
class Beacon : public Corvath::LuaObject
{
public:
    explicit Beacon(int channel, bool scriptOwned = false) : m_Channel(channel), m_ScriptOwned(scriptOwned) {}

    const char* GetTypeName() const override { return "Beacon"; }

    // The result travels as void*, so `this` has to be the Beacon part itself: no later cast can
    // adjust the address.
    void* DowncastTo(Corvath::ClassKey key) override
    {
        return key == Corvath::ClassKeyOf<Beacon>() ? this : nullptr;
    }

    int PushedCount() const { return m_Pushed; }
    int CollectedCount() const { return m_Collected; }

protected:
    bool IsScriptOwned() const override { return m_ScriptOwned; }
    void OnPushed() override { ++m_Pushed; }
    void OnCollected() override { ++m_Collected; }

    // NewMetatable leaves the table on top of the stack, where the next two calls work on it, so
    // it has to come first.
    void RegisterClass(lua_State* state) override
    {
        static const luaL_Reg methods[] = {{"Channel", &LuaChannel}, {"Countdown", &LuaCountdown}};
        NewMetatable(GetTypeName(), state);
        RegisterMethods(state, methods);
        SetGcMetamethod(state);
    }

private:
    // LuaToObject gives null once the object is destroyed, and Downcast gives null for another
    // class. luaL_error does not return, so the dereference is reached with a live pointer.
    static Beacon& Self(lua_State* state, const char* method)
    {
        Beacon* const self = Corvath::Downcast<Beacon>(Corvath::LuaToObject(state, 1));
        if (self == nullptr)
        {
            luaL_error(state, "Failed to call %s - NULL reference!", method);
        }
        return *self;
    }

    static int LuaChannel(lua_State* state)
    {
        lua_pushinteger(state, Self(state, "Beacon::Channel").m_Channel);
        return 1;
    }

    // for i in beacon:Countdown() yields 1, 2, ... up to the channel.
    static int LuaCountdown(lua_State* state)
    {
        return PushIterator(&CountdownStep, state, Self(state, "Beacon::Countdown"));
    }

    // The generic for passes the previous value at index 2. With channel 3, a previous 2 gives 3,
    // while a previous 3 gives 4, which is past the channel: returning nothing ends the loop.
    static int CountdownStep(lua_State* state)
    {
        const Beacon& self = Self(state, "Beacon::CountdownStep");
        const lua_Integer next = lua_tointeger(state, 2) + 1;
        if (next > self.m_Channel)
        {
            return 0;
        }
        lua_pushinteger(state, next);
        return 1;
    }

    int m_Channel;
    bool m_ScriptOwned;
    int m_Pushed = 0;
    int m_Collected = 0;
};

// A class that registers nothing: its userdata have no metatable.
class Silent : public Corvath::LuaObject
{
public:
    explicit Silent(bool scriptOwned = false) : m_ScriptOwned(scriptOwned) {}

    const char* GetTypeName() const override { return "Silent"; }

    void* DowncastTo(Corvath::ClassKey key) override
    {
        return key == Corvath::ClassKeyOf<Silent>() ? this : nullptr;
    }

    int PushedCount() const { return m_Pushed; }
    int CollectedCount() const { return m_Collected; }

protected:
    bool IsScriptOwned() const override { return m_ScriptOwned; }
    void OnPushed() override { ++m_Pushed; }
    void OnCollected() override { ++m_Collected; }

private:
    bool m_ScriptOwned;
    int m_Pushed = 0;
    int m_Collected = 0;
};
