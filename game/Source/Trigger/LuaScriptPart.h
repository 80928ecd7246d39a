#pragma once

#include "Trigger/ScriptPartState.h"
#include "Trigger/ScriptPartTable.h"
#include "Trigger/TriggerPartScript.h"
#include "Trigger/TriggerScriptGlue.h"

#include "Script/LuaImplemented.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class ICondition;
class IEffect;

// What a trigger part whose script table implements it shares with every such part: its "init" with the
// "addoptions" native, its clone, "finalize" and its script class. TBase is the part's interface (ICondition
// or IEffect); TPart, the class itself, gives kTypeId and kAddOptionsMethod, the name "addoptions" reports a
// wrong object under, and its own calls. TPart binds its table in its own constructor (BindAndInit or
// BindEmptyTable): only then does its object reach scripts as a TPart.
template <class TBase, class TPart> class TLuaScriptPart : public TBase, public Corvath::LuaImplemented
{
public:
    TLuaScriptPart(const TLuaScriptPart&) = delete;
    TLuaScriptPart& operator=(const TLuaScriptPart&) = delete;

    void* DowncastTo(Corvath::ClassKey key) override;

    // Null when the table has no "clone" or the call failed. The clone starts with this part's format and
    // options.
    TBase* Clone() const override;
    // A script's state is its own: nothing copies it over.
    bool CopyFrom(const TBase& /*other*/) override { return false; }
    void Prepare() override { CallPartMethod(m_Scripts, *this, "finalize", {}, 0, &m_FailureReported); }

    // "addoptions": only while "init" runs, since records hold as many options as "init" gives.
    int AddOptionsForScript(lua_State* state);

protected:
    // A clone of source, which it starts with the type id, game, format and options of.
    struct SCloneOf
    {
        const TPart& source;
    };

    explicit TLuaScriptPart(CScriptPartState& scripts);
    TLuaScriptPart(CScriptPartState& scripts, SCloneOf clone);

    // Binds the table on top of the state's stack, which it pops, and runs its "init".
    void BindAndInit();
    // Binds a new empty table, which a clone's table then replaces.
    void BindEmptyTable();

    void RegisterClass(lua_State* state) override;

    CScriptPartState& m_Scripts;
    // A failing call is logged once per part, not every round.
    bool m_FailureReported = false;

private:
    static int AddOptions(lua_State* state);

    bool m_Initialising = false;
};

namespace ScriptPartMethods
{

inline std::span<const luaL_Reg> Of(const ICondition& /*part*/)
{
    return ConditionScriptMethods();
}

inline std::span<const luaL_Reg> Of(const IEffect& /*part*/)
{
    return EffectScriptMethods();
}

} // namespace ScriptPartMethods

template <class TBase, class TPart>
TLuaScriptPart<TBase, TPart>::TLuaScriptPart(CScriptPartState& scripts)
    : LuaImplemented(scripts.GetState()), m_Scripts(scripts)
{
    this->m_TypeId = TPart::kTypeId;
}

template <class TBase, class TPart>
TLuaScriptPart<TBase, TPart>::TLuaScriptPart(CScriptPartState& scripts, const SCloneOf clone)
    : LuaImplemented(scripts.GetState()), m_Scripts(scripts)
{
    const TLuaScriptPart& source = clone.source;
    this->m_TypeId = source.m_TypeId;
    this->m_Game = source.m_Game;
    this->m_Format = source.m_Format;
    this->m_Options = source.m_Options;
}

template <class TBase, class TPart> void TLuaScriptPart<TBase, TPart>::BindAndInit()
{
    BindTable();
    m_Initialising = true;
    const std::optional<std::string> format = RunPartInit(m_Scripts, *this);
    m_Initialising = false;
    if (format)
    {
        this->m_Format = CheckScriptFormat(*format, this->m_Options.size());
    }
}

template <class TBase, class TPart> void TLuaScriptPart<TBase, TPart>::BindEmptyTable()
{
    lua_newtable(m_Scripts.GetState());
    BindTable();
}

template <class TBase, class TPart> void* TLuaScriptPart<TBase, TPart>::DowncastTo(Corvath::ClassKey key)
{
    return key == Corvath::ClassKeyOf<TPart>() ? static_cast<TPart*>(this) : TBase::DowncastTo(key);
}

template <class TBase, class TPart> TBase* TLuaScriptPart<TBase, TPart>::Clone() const
{
    // The script side of a part changes as its script runs; a clone reads this one's table only.
    auto& self = const_cast<TLuaScriptPart&>(*this);
    if (!self.HasMethod("clone"))
    {
        lua_pop(m_Scripts.GetState(), 1);
        return nullptr;
    }
    lua_pop(m_Scripts.GetState(), 1);
    auto clone = std::unique_ptr<TPart>(new TPart(m_Scripts, SCloneOf{static_cast<const TPart&>(*this)}));
    return BindCloneTable(m_Scripts, self, *clone, &self.m_FailureReported) ? clone.release() : nullptr;
}

template <class TBase, class TPart> int TLuaScriptPart<TBase, TPart>::AddOptionsForScript(lua_State* state)
{
    if (!m_Initialising)
    {
        lua_pushnumber(state, 0);
        return 1;
    }
    return PushAddedOptions(state, this->m_Options);
}

template <class TBase, class TPart> int TLuaScriptPart<TBase, TPart>::AddOptions(lua_State* state)
{
    TPart* const part =
        lua_gettop(state) == 0 ? nullptr : Corvath::Downcast<TPart>(Corvath::LuaToObject(state, 1));
    return part != nullptr ? part->AddOptionsForScript(state)
                           : RaiseNullReference(state, TPart::kAddOptionsMethod);
}

template <class TBase, class TPart> void TLuaScriptPart<TBase, TPart>::RegisterClass(lua_State* state)
{
    const std::span<const luaL_Reg> baseMethods = ScriptPartMethods::Of(*this);
    std::vector<luaL_Reg> methods(baseMethods.begin(), baseMethods.end());
    methods.push_back({"addoptions", &AddOptions});
    NewMetatable(this->GetTypeName(), state);
    RegisterMethods(state, methods);
    SetGcMetamethod(state);
}
