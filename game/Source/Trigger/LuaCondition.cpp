/*
 * Lets a script table decide a trigger condition, calling its "check" for the answer and its
 * "reset" afterwards.
 */
#include "Trigger/LuaCondition.h"

LuaCondition::LuaCondition(CScriptPartState& scripts) : TLuaScriptPart(scripts)
{
    BindAndInit();
}

LuaCondition::LuaCondition(CScriptPartState& scripts, const SCloneOf clone) : TLuaScriptPart(scripts, clone)
{
    BindEmptyTable();
}

// The script's answer decides.
bool LuaCondition::Check(IGameObject* /*target*/)
{
    // One result is requested, and it is popped only after a completed call; otherwise the
    // condition is false.
    if (CallPartMethod(m_Scripts, *this, "check", SScriptPartArgument{true, nullptr}, 1,
                       &m_FailureReported) != EScriptPartCall::kDone)
    {
        return false;
    }
    return PopTruth(m_Scripts.GetState());
}

void LuaCondition::Reset()
{
    CallPartMethod(m_Scripts, *this, "reset", {}, 0, &m_FailureReported);
}
