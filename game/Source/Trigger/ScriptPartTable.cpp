/*
 * Runs the functions a script table supplies for a trigger part and turns their Lua results into
 * C++ values. CallPartMethod lays the function, the table and an optional argument on the stack
 * and lets CScriptPartState::Call run them. After kDone the results stay on the stack, and the
 * caller must pop them or hand them on; the other outcomes leave nothing behind.
 */
#include "Trigger/ScriptPartTable.h"

namespace
{

// The text of the result on top of the stack, which it pops: a text, or a number as its text.
std::optional<std::string> PopText(lua_State* state)
{
    std::optional<std::string> text;
    const int type = lua_type(state, -1);
    // The type is tested first because lua_tolstring answers null for other types. The characters
    // are copied with their length, so embedded zeros survive, and before the pop, after which Lua
    // may free them.
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
    {
        size_t length = 0;
        const char* const chars = lua_tolstring(state, -1, &length);
        text.emplace(chars, length);
    }
    lua_pop(state, 1);
    return text;
}

std::string BadFormatText(size_t optionCount)
{
    // Two options give "Bad format string from Lua! (%s, %s)".
    std::string text = "Bad format string from Lua! (";
    for (size_t i = 0; i < optionCount; ++i)
    {
        text += i + 1 < optionCount ? "%s, " : "%s)";
    }
    return text;
}

// Copies every field of the table below the top into the table on top; a value that is the userdata
// 'from' becomes the userdata 'to' (indexes of the stack, absolute).
void CopyFields(lua_State* state, int source, int target, int from, int to)
{
    lua_pushnil(state);
    while (lua_next(state, source) != 0)
    {
        // lua_next needs its key back on top, while lua_rawset consumes a key and a value. So the
        // key is doubled and slid under the value: key, value becomes key, key, value, and the set
        // leaves the first key.
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        if (lua_rawequal(state, -1, from) != 0)
        {
            lua_pop(state, 1);
            lua_pushvalue(state, to);
        }
        lua_rawset(state, target);
    }
}

} // namespace

EScriptPartCall CallPartMethod(CScriptPartState& scripts, Corvath::LuaImplemented& part, const char* name,
                               const SScriptPartArgument argument, const int results, bool* const reported)
{
    lua_State* const state = scripts.GetState();
    if (!part.HasMethod(name))
    {
        // HasMethod leaves one value on the stack in either case: the function to call, or what is
        // dropped here.
        lua_pop(state, 1);
        return EScriptPartCall::kMissing;
    }
    part.PushTable();
    if (argument.present && argument.object != nullptr)
    {
        argument.object->Push(state);
    }
    else if (argument.present)
    {
        lua_pushnil(state);
    }
    const std::string what = std::string("run its \"") + name + "\"";
    return scripts.Call(argument.present ? 2 : 1, results, what.c_str(), reported) ? EScriptPartCall::kDone
                                                                                   : EScriptPartCall::kFailed;
}

bool PopTruth(lua_State* state)
{
    const bool truth = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return truth;
}

std::string CheckScriptFormat(const std::string& format, size_t optionCount)
{
    size_t optionsLeft = optionCount;
    for (size_t i = 0; i + 1 < format.size(); ++i)
    {
        // With one option, "%s hits %s" uses it up at the first place and is replaced at the
        // second.
        if (format[i] != '%' || format[i + 1] == '%')
        {
            continue;
        }
        if (optionsLeft == 0)
        {
            return BadFormatText(optionCount);
        }
        --optionsLeft;
    }
    return format;
}

std::optional<std::string> RunPartInit(CScriptPartState& scripts, Corvath::LuaImplemented& part)
{
    if (CallPartMethod(scripts, part, "init", SScriptPartArgument{true, &part}, 1, nullptr) !=
        EScriptPartCall::kDone)
    {
        return std::nullopt;
    }
    return PopText(scripts.GetState());
}

int PushAddedOptions(lua_State* state, std::vector<CTriggerOption>& options)
{
    int added = 0;
    // Index 1 is the part itself. A number is skipped although Lua could turn it into text, and a
    // label given twice adds two options.
    for (int argument = 2; argument <= lua_gettop(state); ++argument)
    {
        if (lua_type(state, argument) != LUA_TSTRING || options.size() >= kMaxScriptOptions)
        {
            continue;
        }
        const char* const label = lua_tostring(state, argument);
        for (uint32_t kind = 0; kind <= kLastOptionKind; ++kind)
        {
            if (std::string_view(OptionKindLabel(kind)) == label)
            {
                options.emplace_back(kind);
                ++added;
                break;
            }
        }
    }
    lua_pushnumber(state, added);
    return 1;
}

bool BindCloneTable(CScriptPartState& scripts, Corvath::LuaImplemented& source,
                    Corvath::LuaImplemented& clone, bool* const reported)
{
    lua_State* const state = scripts.GetState();
    if (CallPartMethod(scripts, source, "clone", SScriptPartArgument{true, &clone}, 1, reported) !=
        EScriptPartCall::kDone)
    {
        return false;
    }
    if (lua_istable(state, -1))
    {
        clone.BindTable();
        return true;
    }
    lua_pop(state, 1);
    // The four pushes below land at top + 1 to top + 4: both tables, then both objects. lua_settop
    // drops them all, whether or not the fields were copied.
    const int top = lua_gettop(state);
    source.PushTable();
    clone.PushTable();
    source.PushSelf();
    clone.PushSelf();
    if (lua_istable(state, top + 1) && lua_istable(state, top + 2))
    {
        CopyFields(state, top + 1, top + 2, top + 3, top + 4);
    }
    lua_settop(state, top);
    return true;
}
