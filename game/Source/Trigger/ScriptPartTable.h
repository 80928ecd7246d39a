#pragma once

#include "Trigger/ScriptPartState.h"
#include "Trigger/TriggerOption.h"

#include "Script/LuaImplemented.h"

#include <optional>
#include <string>
#include <vector>

// What a condition or an effect that a script table implements does with its table: the calls into it,
// the format its "init" gives, the options it asks for, and the copy a clone starts from.

// The most options a script-defined part may have: each is written into every trigger record.
inline constexpr size_t kMaxScriptOptions = 32;

enum class EScriptPartCall
{
    kMissing,
    kFailed,
    kDone,
};

// The second argument of a call after the table: none, nil, or an object.
struct SScriptPartArgument
{
    bool present = false;
    Corvath::LuaObject* object = nullptr;
};

// Calls the table's function of that name with (table[, argument]) in protected mode under the state's
// budgets, leaving its results (1 or 0) on the stack when it ran. A failure is logged once per reported
// flag.
EScriptPartCall CallPartMethod(CScriptPartState& scripts, Corvath::LuaImplemented& part, const char* name,
                               SScriptPartArgument argument, int results, bool* reported);

// Whether the result on top of the stack, which it pops, is true to the scripting language.
bool PopTruth(lua_State* state);

// The format a script gave, with its places checked against the options it asked for: one place more than
// there are options replaces it by a text that says so, with a "%s" for each option.
std::string CheckScriptFormat(const std::string& format, size_t optionCount);

// The "init"(table, part) call: the format the script gave (its text, or a number's), or none.
std::optional<std::string> RunPartInit(CScriptPartState& scripts, Corvath::LuaImplemented& part);

// The "addoptions" glue: every text argument after the part that is exactly a kind's label appends an
// unset option of the first such kind, up to kMaxScriptOptions; pushes and answers how many it appended.
int PushAddedOptions(lua_State* state, std::vector<CTriggerOption>& options);

// Gives clone the table that "clone"(table, clone) answered, or else a copy of every field of source's table
// with source's own object replaced by clone's. A clone's table first is an empty one; false when the call
// failed.
bool BindCloneTable(CScriptPartState& scripts, Corvath::LuaImplemented& source,
                    Corvath::LuaImplemented& clone, bool* reported);
