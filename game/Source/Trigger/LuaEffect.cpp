#include "Trigger/LuaEffect.h"

#include "Trigger/ScriptPartTable.h"
#include "Trigger/TriggerPartScript.h"
#include "Trigger/TriggerScriptGlue.h"

#include <memory>
#include <vector>

namespace
{

int AddOptions(lua_State* state)
{
    LuaEffect* const effect =
        lua_gettop(state) == 0 ? nullptr : Corvath::Downcast<LuaEffect>(Corvath::LuaToObject(state, 1));
    return effect != nullptr ? effect->AddOptionsForScript(state)
                             : RaiseNullReference(state, "LuaEffect::addoptions");
}

} // namespace

LuaEffect::LuaEffect(CScriptPartState& scripts) : LuaImplemented(scripts.GetState()), m_Scripts(scripts)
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

LuaEffect::LuaEffect(CScriptPartState& scripts, const SCloneOf clone)
    : LuaImplemented(scripts.GetState()), m_Scripts(scripts)
{
    m_TypeId = clone.source.m_TypeId;
    m_Game = clone.source.m_Game;
    m_TriggerId = clone.source.m_TriggerId;
    m_Format = clone.source.m_Format;
    m_Options = clone.source.m_Options;
    lua_newtable(m_Scripts.GetState());
    BindTable();
}

void* LuaEffect::DowncastTo(Corvath::ClassKey key)
{
    return key == Corvath::ClassKeyOf<LuaEffect>() ? this : IEffect::DowncastTo(key);
}

IEffect* LuaEffect::Clone() const
{
    // The script side of an effect changes as its script runs; a clone reads this one's table only.
    auto& self = const_cast<LuaEffect&>(*this);
    if (!self.HasMethod("clone"))
    {
        lua_pop(m_Scripts.GetState(), 1);
        return nullptr;
    }
    lua_pop(m_Scripts.GetState(), 1);
    auto clone = std::unique_ptr<LuaEffect>(new LuaEffect(m_Scripts, SCloneOf{*this}));
    return BindCloneTable(m_Scripts, self, *clone, &self.m_FailureReported) ? clone.release() : nullptr;
}

// A script's state is its own: nothing copies it over.
bool LuaEffect::CopyFrom(const IEffect& /*other*/)
{
    return false;
}

void LuaEffect::Prepare()
{
    CallPartMethod(m_Scripts, *this, "finalize", {}, 0, &m_FailureReported);
}

void LuaEffect::Execute(IGameObject* /*target*/)
{
    CallPartMethod(m_Scripts, *this, "execute", SScriptPartArgument{true, nullptr}, 0, &m_FailureReported);
}

int LuaEffect::AddOptionsForScript(lua_State* state)
{
    if (!m_Initialising)
    {
        lua_pushnumber(state, 0);
        return 1;
    }
    return PushAddedOptions(state, m_Options);
}

void LuaEffect::RegisterClass(lua_State* state)
{
    std::vector<luaL_Reg> methods(EffectScriptMethods().begin(), EffectScriptMethods().end());
    methods.push_back({"addoptions", &AddOptions});
    NewMetatable(GetTypeName(), state);
    RegisterMethods(state, methods);
    SetGcMetamethod(state);
}
