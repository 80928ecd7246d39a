// What scripts call on conditions and effects: their clones, their options and their descriptions.

#include "Trigger/TriggerPartScript.h"

#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerScriptGlue.h"

namespace
{

// The call's last argument read as a 0-based index: one that is not a number reads as 0, so that a call
// without an index, whose last argument is the part itself, asks for the first option.
lua_Number LastArgumentAsIndex(lua_State* state)
{
    const int last = lua_gettop(state);
    return lua_type(state, last) == LUA_TNUMBER ? lua_tonumber(state, last) : 0;
}

// The index is checked as a number before it is cut to a whole one, so that huge and not-a-number
// indexes name no option.
template <typename Part> int PushOption(lua_State* state, Part& part)
{
    const lua_Number index = LastArgumentAsIndex(state);
    if (!(index > -1 && index < part.GetOptionCount()))
    {
        return 0;
    }
    part.GetOption(static_cast<uint32_t>(index)).Push(state);
    return 1;
}

// A clone that the script holds (TScriptClones); the script error "unimplemented" for a class that gives
// no clone.
template <typename Part> int PushScriptClone(lua_State* state, Part& part, const char* unimplemented)
{
    Part* const clone = part.CloneForScript();
    if (clone == nullptr)
    {
        return luaL_error(state, "%s", unimplemented);
    }
    clone->Push(state);
    return 1;
}

template <typename Part> Part* PartArgument(lua_State* state)
{
    return lua_gettop(state) == 0 ? nullptr : Corvath::Downcast<Part>(Corvath::LuaToObject(state, 1));
}

int ConditionClone(lua_State* state)
{
    ICondition* const condition = PartArgument<ICondition>(state);
    return condition != nullptr ? PushScriptClone(state, *condition, "ICondition::LuaClone unimplemented")
                                : RaiseNullReference(state, "ICondition::Clone");
}

int ConditionGetOption(lua_State* state)
{
    ICondition* const condition = PartArgument<ICondition>(state);
    return condition != nullptr ? PushOption(state, *condition)
                                : RaiseNullReference(state, "ICondition::GetOption");
}

int ConditionGetString(lua_State* state)
{
    const ICondition* const condition = PartArgument<ICondition>(state);
    if (condition == nullptr)
    {
        return RaiseNullReference(state, "ICondition::GetString");
    }
    lua_pushstring(state, condition->GetString().c_str());
    return 1;
}

int EffectClone(lua_State* state)
{
    IEffect* const effect = PartArgument<IEffect>(state);
    return effect != nullptr ? PushScriptClone(state, *effect, "IEffect::LuaClone unimplemented")
                             : RaiseNullReference(state, "IEffect::Clone");
}

// Unlike a condition's, a call without any argument, not even the effect, gives nothing.
int EffectGetOption(lua_State* state)
{
    if (lua_gettop(state) == 0)
    {
        return 0;
    }
    IEffect* const effect = PartArgument<IEffect>(state);
    return effect != nullptr ? PushOption(state, *effect) : RaiseNullReference(state, "IEffect::GetOption");
}

int EffectGetString(lua_State* state)
{
    const IEffect* const effect = PartArgument<IEffect>(state);
    if (effect == nullptr)
    {
        return RaiseNullReference(state, "IEffect::GetString");
    }
    lua_pushstring(state, effect->GetString().c_str());
    return 1;
}

constexpr luaL_Reg kConditionMethods[] = {
    {"Clone", &ConditionClone}, {"GetOption", &ConditionGetOption}, {"GetString", &ConditionGetString}};
constexpr luaL_Reg kEffectMethods[] = {
    {"Clone", &EffectClone}, {"GetOption", &EffectGetOption}, {"GetString", &EffectGetString}};

} // namespace

std::span<const luaL_Reg> ConditionScriptMethods()
{
    return kConditionMethods;
}

std::span<const luaL_Reg> EffectScriptMethods()
{
    return kEffectMethods;
}

void ICondition::RegisterClass(lua_State* state)
{
    NewMetatable(GetTypeName(), state);
    RegisterMethods(state, kConditionMethods);
    SetGcMetamethod(state);
}

void IEffect::RegisterClass(lua_State* state)
{
    NewMetatable(GetTypeName(), state);
    RegisterMethods(state, kEffectMethods);
    SetGcMetamethod(state);
}
