#pragma once

#include "Trigger/LuaScriptPart.h"
#include "Trigger/TriggerEffect.h"

// An effect whose behaviour a script table implements, made as LuaCondition is: "init"(table, effect) asks
// for its options with "addoptions" and answers its format; "execute"(table, nil) runs it (game objects
// are not visible to scripts, so no target is passed); "finalize"(table) follows play start;
// "clone"(table, clone) makes a clone's table. Every call runs in protected mode under its state's
// budgets. It changes nothing that other computers must see in step, so it needs no networking.
class LuaEffect : public TLuaScriptPart<IEffect, LuaEffect>
{
public:
    // The type id of an effect that no registry row made; a row's effect has the row's id.
    static constexpr uint32_t kTypeId = 0x6C756165;
    static constexpr const char* kAddOptionsMethod = "LuaEffect::addoptions";

    // Binds the table on top of the state's stack, which it pops, and runs its "init".
    explicit LuaEffect(CScriptPartState& scripts);

    const char* GetTypeName() const override { return "LuaEffect"; }

    void Execute(IGameObject* target) override;

private:
    friend class TLuaScriptPart<IEffect, LuaEffect>;
    // A clone also keeps the source's trigger id, so it draws from the same trigger's synchronised draws
    // until a trigger that runs it sets its own.
    LuaEffect(CScriptPartState& scripts, SCloneOf clone);
};
