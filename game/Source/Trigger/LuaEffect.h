#pragma once

#include "Trigger/ScriptPartState.h"
#include "Trigger/TriggerEffect.h"

#include "Script/LuaImplemented.h"

// An effect whose behaviour a script table implements, made as LuaCondition is: "init"(table, effect) asks
// for its options with "addoptions" and answers its format; "execute"(table, nil) runs it (game objects
// are not visible to scripts, so no target is passed); "finalize"(table) follows play start;
// "clone"(table, clone) makes a clone's table. Every call runs in protected mode under its state's
// budgets. It changes nothing that other computers must see in step, so it needs no networking.
class LuaEffect : public IEffect, public Corvath::LuaImplemented
{
public:
    // The type id of an effect that no registry row made; a row's effect has the row's id.
    static constexpr uint32_t kTypeId = 0x6C756165;

    // Binds the table on top of the state's stack, which it pops, and runs its "init".
    explicit LuaEffect(CScriptPartState& scripts);
    LuaEffect(const LuaEffect&) = delete;
    LuaEffect& operator=(const LuaEffect&) = delete;

    const char* GetTypeName() const override { return "LuaEffect"; }
    void* DowncastTo(Corvath::ClassKey key) override;

    // Null when the table has no "clone" or the call failed. The clone starts with this effect's format and
    // options.
    IEffect* Clone() const override;
    bool CopyFrom(const IEffect& other) override;
    void Prepare() override;
    void Execute(IGameObject* target) override;

    // "addoptions": only while "init" runs, since records hold as many options as "init" gives.
    int AddOptionsForScript(lua_State* state);

protected:
    void RegisterClass(lua_State* state) override;

private:
    struct SCloneOf
    {
        const LuaEffect& source;
    };
    LuaEffect(CScriptPartState& scripts, SCloneOf clone);

    CScriptPartState& m_Scripts;
    bool m_Initialising = false;
    bool m_FailureReported = false;
};
