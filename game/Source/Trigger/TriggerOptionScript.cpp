// What scripts read of a trigger option: the fields of its own kind by name, read only.

#include "Trigger/TriggerOption.h"

#include <strings.h>

#include <cstring>
#include <initializer_list>

namespace
{

// Case does not matter in a key matched here: "LocX" and "locx" name the same field.
bool KeyIs(const char* key, const char* name)
{
    return strcasecmp(key, name) == 0;
}

bool KindIsOneOf(const CTriggerOption& option, std::initializer_list<uint32_t> kinds)
{
    for (const uint32_t kind : kinds)
    {
        if (option.m_Type == kind)
        {
            return true;
        }
    }
    return false;
}

CTriggerOption* OptionArgument(lua_State* state)
{
    return Corvath::Downcast<CTriggerOption>(Corvath::LuaToObject(state, 1));
}

// luaL_error leaves by raising and never returns; the int result only lets callers write the call
// as their own return.
int RaiseNullReference(lua_State* state, const char* method)
{
    return luaL_error(state, "Failed to call %s (@%p) - NULL reference!", method, lua_topointer(state, 1));
}

// Pushes the field the key names and answers 1, or pushes nothing and answers 0.
int PushField(lua_State* state, const CTriggerOption& option, const char* key)
{
    // The two helpers push one value and answer 1, the number of results Lua is told of, so each
    // branch below can return their answer directly.
    const auto number = [state](double value)
    {
        lua_pushnumber(state, value);
        return 1;
    };
    const auto boolean = [state](bool value)
    {
        lua_pushboolean(state, value ? 1 : 0);
        return 1;
    };
    // "type" and "set" are answered for every kind, so a script can look at the kind first and
    // then ask for the field that belongs to it.
    if (KeyIs(key, "type"))
    {
        return number(option.m_Type);
    }
    if (KeyIs(key, "set"))
    {
        return boolean(option.m_Set);
    }
    if (KeyIs(key, "compare") && option.m_Type == kOptionComparison)
    {
        return number(option.m_Compare);
    }
    if (KeyIs(key, "operation") && option.m_Type == kOptionOperation)
    {
        return number(option.m_Operation);
    }
    if (KeyIs(key, "cameramode") && option.m_Type == kOptionCameraMode)
    {
        return number(option.m_CameraMode);
    }
    // Unlike the other keys, this one must match in exact case and is answered for every kind:
    // "OP" gives nothing, while "op" on a timer option gives its m_Operation, 0 by default.
    if (std::strcmp(key, "op") == 0)
    {
        return number(option.m_Operation);
    }
    if (KeyIs(key, "constant") && KindIsOneOf(option, {kOptionConstant, kOptionConstantOrVariable}))
    {
        return number(option.m_Constant);
    }
    if (KeyIs(key, "useconstant") && option.m_Type == kOptionConstantOrVariable)
    {
        // Pushed as 1 or 0, not as a boolean. Lua counts 0 as true, so a script has to compare the
        // value with 1 instead of testing it directly.
        return number(option.m_UseConstant ? 1 : 0);
    }
    if (KeyIs(key, "string") && option.m_Type == kOptionText)
    {
        lua_pushstring(state, option.m_String.c_str());
        return 1;
    }
    if (KeyIs(key, "switch") && KindIsOneOf(option, {kOptionSwitch, kOptionStyle, kOptionState}))
    {
        return boolean(option.m_Switch);
    }
    if (KeyIs(key, "statechange") && option.m_Type == kOptionStateChange)
    {
        return number(option.m_StateChange);
    }
    // Answered for the path state kind only; an option of kind kOptionPath gives nothing for this
    // key. "level" below likewise leaves out kOptionLevel.
    if (KeyIs(key, "path") && option.m_Type == kOptionPathState)
    {
        return number(option.m_Path);
    }
    if (KeyIs(key, "level") && option.m_Type == kOptionLevelState)
    {
        return number(option.m_Level);
    }
    // The id is a signed field: the players' ship ids read as -256 to -253.
    if (KeyIs(key, "id"))
    {
        return number(static_cast<int32_t>(option.m_Id));
    }
    if (option.m_Type == kOptionPosition)
    {
        if (KeyIs(key, "locx"))
        {
            return number(option.m_LocX);
        }
        if (KeyIs(key, "locy"))
        {
            return number(option.m_LocY);
        }
        if (KeyIs(key, "locz"))
        {
            return number(option.m_LocZ);
        }
    }
    // Lua turns an empty __index result into nil, so an unknown key or a field of another kind
    // reads as nil and raises no error.
    return 0;
}

int LuaIndex(lua_State* state)
{
    const CTriggerOption* const option = OptionArgument(state);
    if (option == nullptr)
    {
        return RaiseNullReference(state, "CTriggerOption::__index");
    }
    // Testing the type first keeps number keys out, which lua_tostring would convert in place on
    // the stack, and guarantees PushField a key that is not null.
    if (lua_type(state, 2) != LUA_TSTRING)
    {
        return 0;
    }
    return PushField(state, *option, lua_tostring(state, 2));
}

// Scripts may not change options; a write by a string key is taken and ignored.
int LuaNewIndex(lua_State* state)
{
    if (OptionArgument(state) == nullptr)
    {
        return RaiseNullReference(state, "CTriggerOption::__newindex");
    }
    return 0;
}

} // namespace

void CTriggerOption::RegisterClass(lua_State* state)
{
    static const luaL_Reg methods[] = {{"__index", &LuaIndex}, {"__newindex", &LuaNewIndex}};
    NewMetatable(GetTypeName(), state);
    RegisterMethods(state, methods);
    SetGcMetamethod(state);
}
