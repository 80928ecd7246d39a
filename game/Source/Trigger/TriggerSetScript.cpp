// What scripts call on a trigger set: adding, removing, listing and finding triggers.

#include "Trigger/TriggerScriptGlue.h"
#include "Trigger/TriggerSet.h"

#include <limits>

namespace
{

// Gives null for an empty stack, where index 1 holds no argument, and for an object of another
// class; the callers turn null into a script error or an ended loop.
CTriggerSet* SetArgument(lua_State* state)
{
    return lua_gettop(state) == 0 ? nullptr : Corvath::Downcast<CTriggerSet>(Corvath::LuaToObject(state, 1));
}

int LuaAddTrigger(lua_State* state)
{
    CTriggerSet* const set = SetArgument(state);
    if (set == nullptr)
    {
        return RaiseNullReference(state, "CTriggerSet::AddTrigger");
    }
    CTrigger* const trigger = set->CreateTrigger();
    if (trigger == nullptr)
    {
        // At kMaxTriggers nothing is pushed, so the script receives nil rather than an error.
        return 0;
    }
    trigger->m_Name = "Lua created trigger";
    trigger->Push(state);
    return 1;
}

int LuaRemoveTrigger(lua_State* state)
{
    CTriggerSet* const set = SetArgument(state);
    if (set == nullptr)
    {
        return RaiseNullReference(state, "CTriggerSet::RemoveTrigger");
    }
    // The trigger is the last argument. Called with the set alone, the last argument is the set
    // itself, which is no trigger, so the script gets false.
    const CTrigger* const trigger =
        Corvath::Downcast<CTrigger>(Corvath::LuaToObject(state, lua_gettop(state)));
    lua_pushboolean(state, set->RemoveTriggerForScript(trigger) ? 1 : 0);
    return 1;
}

// One step of a generic for loop over the list: (set, previous position) gives the next position, counted
// from 1, and the trigger there; nothing after the last.
int NextTrigger(lua_State* state)
{
    const CTriggerSet* const set = SetArgument(state);
    if (set == nullptr)
    {
        return 0;
    }
    // The previous position, counted from 1, is also the next index, counted from 0. With three
    // triggers, 0 gives index 0 and returns position 1, while 3 gives index 3, finds nothing and
    // ends the loop. No other state is kept, so each step sees the list as it is then.
    const std::optional<int64_t> previous =
        ScriptWholeNumber(state, 2, 0, std::numeric_limits<int32_t>::max());
    CTrigger* const trigger = previous ? set->GetTrigger(static_cast<size_t>(*previous)) : nullptr;
    if (trigger == nullptr)
    {
        return 0;
    }
    lua_pushnumber(state, static_cast<lua_Number>(*previous + 1));
    trigger->Push(state);
    return 2;
}

int LuaTriggers(lua_State* state)
{
    CTriggerSet* const set = SetArgument(state);
    return set != nullptr ? Corvath::LuaObject::PushIterator(&NextTrigger, state, *set)
                          : RaiseNullReference(state, "CTriggerSet::Triggers");
}

// By id for a number or a numeric text, by exact name for another text.
int LuaGetTrigger(lua_State* state)
{
    const CTriggerSet* const set = SetArgument(state);
    if (set == nullptr)
    {
        return RaiseNullReference(state, "CTriggerSet::GetTrigger");
    }
    const int last = lua_gettop(state);
    CTrigger* trigger = nullptr;
    // Tested first because it also accepts numeric text: "12" looks up id 12, never a trigger
    // named "12". A fraction is cut, so 2.7 finds id 2, and a number outside the 32-bit range
    // finds nothing.
    if (lua_isnumber(state, last) != 0)
    {
        const std::optional<int64_t> id = ScriptWholeNumber(state, last, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max());
        trigger = id ? set->FindTrigger(static_cast<int32_t>(*id)) : nullptr;
    }
    else if (lua_type(state, last) == LUA_TSTRING)
    {
        size_t length = 0;
        // The length is taken along so that a name containing zero bytes is compared whole.
        const char* const name = lua_tolstring(state, last, &length);
        trigger = set->FindTriggerByName(std::string(name, length));
    }
    if (trigger == nullptr)
    {
        return 0;
    }
    trigger->Push(state);
    return 1;
}

} // namespace

void CTriggerSet::RegisterClass(lua_State* state)
{
    // The names on the left are what scripts call; each function checks its own set argument,
    // since a script may pass anything.
    static const luaL_Reg methods[] = {{"AddTrigger", &LuaAddTrigger},
                                       {"RemoveTrigger", &LuaRemoveTrigger},
                                       {"Triggers", &LuaTriggers},
                                       {"GetTrigger", &LuaGetTrigger}};
    NewMetatable(GetTypeName(), state);
    RegisterMethods(state, methods);
    SetGcMetamethod(state);
}
