/*
 * Runs a trigger effect through its script table's "execute".
 */
#include "Trigger/LuaEffect.h"

LuaEffect::LuaEffect(CScriptPartState& scripts) : TLuaScriptPart(scripts)
{
    BindAndInit();
}

LuaEffect::LuaEffect(CScriptPartState& scripts, const SCloneOf clone) : TLuaScriptPart(scripts, clone)
{
    // The base's clone constructor copies no trigger id, so it is copied here.
    m_TriggerId = clone.source.m_TriggerId;
    BindEmptyTable();
}

void LuaEffect::Execute(IGameObject* /*target*/)
{
    CallPartMethod(m_Scripts, *this, "execute", SScriptPartArgument{true, nullptr}, 0, &m_FailureReported);
}
