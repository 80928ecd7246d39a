#pragma once

#include "Trigger/ScriptPartState.h"
#include "Trigger/TriggerCondition.h"

#include "Script/LuaImplemented.h"

// A condition whose behaviour a script table implements. Its table's "init"(table, condition) asks for its
// options with "addoptions" and answers its format; "check"(table, nil) answers whether it holds;
// "finalize"(table) and "reset"(table) follow play start and each firing; "clone"(table, clone) makes a
// clone's table. Every call runs in protected mode under its state's budgets: a failing one holds nothing.
class LuaCondition : public ICondition, public Corvath::LuaImplemented
{
public:
    // The type id of a condition that no registry row made; a row's condition has the row's id.
    static constexpr uint32_t kTypeId = 0x6C756163;

    // Binds the table on top of the state's stack, which it pops, and runs its "init".
    explicit LuaCondition(CScriptPartState& scripts);
    LuaCondition(const LuaCondition&) = delete;
    LuaCondition& operator=(const LuaCondition&) = delete;

    const char* GetTypeName() const override { return "LuaCondition"; }
    void* DowncastTo(Corvath::ClassKey key) override;

    // Null when the table has no "clone" or the call failed. The clone starts with this condition's format
    // and options.
    ICondition* Clone() const override;
    bool CopyFrom(const ICondition& other) override;
    void Prepare() override;
    bool Check(IGameObject* target) override;
    void Reset() override;
    bool ReadsNetworkedVariable() const override { return true; }

    // "addoptions": only while "init" runs, since records hold as many options as "init" gives.
    int AddOptionsForScript(lua_State* state);

protected:
    void RegisterClass(lua_State* state) override;

private:
    // A clone of source on a new empty table, not yet given its own.
    struct SCloneOf
    {
        const LuaCondition& source;
    };
    LuaCondition(CScriptPartState& scripts, SCloneOf clone);

    CScriptPartState& m_Scripts;
    bool m_Initialising = false;
    // A failing call is logged once per condition, not every round.
    bool m_FailureReported = false;
};
