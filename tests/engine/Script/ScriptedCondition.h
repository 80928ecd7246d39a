#pragma once

#include "Script/LuaImplemented.h"

// The shape of the game's trigger conditions: a condition base that scripts see, and a condition whose
// behaviour a Lua table implements. Both reach the one LuaObject part.
class Condition : public virtual Corvath::LuaObject
{
public:
    const char* GetTypeName() const override { return "Condition"; }

    void* DowncastTo(Corvath::ClassKey key) override
    {
        return key == Corvath::ClassKeyOf<Condition>() ? this : nullptr;
    }
};

class ScriptedCondition : public Condition, public Corvath::LuaImplemented
{
public:
    // destroyed is set when the condition is destroyed.
    ScriptedCondition(lua_State* state, bool& destroyed) : LuaImplemented(state), m_Destroyed(destroyed) {}
    ~ScriptedCondition() override { m_Destroyed = true; }

    const char* GetTypeName() const override { return "ScriptedCondition"; }

    void* DowncastTo(Corvath::ClassKey key) override
    {
        if (key == Corvath::ClassKeyOf<ScriptedCondition>())
        {
            return this;
        }
        return Condition::DowncastTo(key);
    }

private:
    bool& m_Destroyed;
};
