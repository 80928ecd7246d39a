#pragma once

#include "Trigger/LuaScriptPart.h"
#include "Trigger/TriggerCondition.h"

// A condition whose behaviour a script table implements. Its table's "init"(table, condition) asks for its
// options with "addoptions" and answers its format; "check"(table, nil) answers whether it holds;
// "finalize"(table) and "reset"(table) follow play start and each firing; "clone"(table, clone) makes a
// clone's table. Every call runs in protected mode under its state's budgets: a failing one holds nothing.
class LuaCondition : public TLuaScriptPart<ICondition, LuaCondition>
{
public:
    // The type id of a condition that no registry row made; a row's condition has the row's id.
    static constexpr uint32_t kTypeId = 0x6C756163;
    static constexpr const char* kAddOptionsMethod = "LuaCondition::addoptions";

    // Binds the table on top of the state's stack, which it pops, and runs its "init".
    explicit LuaCondition(CScriptPartState& scripts);

    const char* GetTypeName() const override { return "LuaCondition"; }

    bool Check(IGameObject* target) override;
    void Reset() override;
    bool ReadsNetworkedVariable() const override { return true; }

private:
    friend class TLuaScriptPart<ICondition, LuaCondition>;
    LuaCondition(CScriptPartState& scripts, SCloneOf clone);
};
