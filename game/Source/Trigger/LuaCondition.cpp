#include "Trigger/LuaCondition.h"

#include "Trigger/ScriptPartTable.h"
#include "Trigger/TriggerPartScript.h"
#include "Trigger/TriggerScriptGlue.h"

#include <memory>
#include <vector>

namespace
{

int AddOptions(lua_State* state)
{
    LuaCondition* const condition =
        lua_gettop(state) == 0 ? nullptr : Corvath::Downcast<LuaCondition>(Corvath::LuaToObject(state, 1));
    return condition != nullptr ? condition->AddOptionsForScript(state)
                                : RaiseNullReference(state, "LuaCondition::addoptions");
}

} // namespace

LuaCondition::LuaCondition(CScriptPartState& scripts) : LuaImplemented(scripts.GetState()), m_Scripts(scripts)
{
    m_TypeId = kTypeId;
    BindTable();
    m_Initialising = true;
    const std::optional<std::string> format = RunPartInit(m_Scripts, *this);
    m_Initialising = false;
    if (format)
    {
        m_Format = CheckScriptFormat(*format, m_Options.size());
    }
}

LuaCondition::LuaCondition(CScriptPartState& scripts, const SCloneOf clone)
    : LuaImplemented(scripts.GetState()), m_Scripts(scripts)
{
    m_TypeId = clone.source.m_TypeId;
    m_Game = clone.source.m_Game;
    m_Format = clone.source.m_Format;
    m_Options = clone.source.m_Options;
    lua_newtable(m_Scripts.GetState());
    BindTable();
}

void* LuaCondition::DowncastTo(Corvath::ClassKey key)
{
    return key == Corvath::ClassKeyOf<LuaCondition>() ? this : ICondition::DowncastTo(key);
}

ICondition* LuaCondition::Clone() const
{
    // The script side of a condition changes as its script runs; a clone reads this one's table only.
    auto& self = const_cast<LuaCondition&>(*this);
    if (!self.HasMethod("clone"))
    {
        lua_pop(m_Scripts.GetState(), 1);
        return nullptr;
    }
    lua_pop(m_Scripts.GetState(), 1);
    auto clone = std::unique_ptr<LuaCondition>(new LuaCondition(m_Scripts, SCloneOf{*this}));
    return BindCloneTable(m_Scripts, self, *clone, &self.m_FailureReported) ? clone.release() : nullptr;
}

// A script's state is its own: nothing copies it over.
bool LuaCondition::CopyFrom(const ICondition& /*other*/)
{
    return false;
}

void LuaCondition::Prepare()
{
    CallPartMethod(m_Scripts, *this, "finalize", {}, 0, &m_FailureReported);
}

// The script's answer decides.
bool LuaCondition::Check(IGameObject* /*target*/)
{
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

int LuaCondition::AddOptionsForScript(lua_State* state)
{
    if (!m_Initialising)
    {
        lua_pushnumber(state, 0);
        return 1;
    }
    return PushAddedOptions(state, m_Options);
}

void LuaCondition::RegisterClass(lua_State* state)
{
    std::vector<luaL_Reg> methods(ConditionScriptMethods().begin(), ConditionScriptMethods().end());
    methods.push_back({"addoptions", &AddOptions});
    NewMetatable(GetTypeName(), state);
    RegisterMethods(state, methods);
    SetGcMetamethod(state);
}
