// What scripts call on a trigger: its conditions and effects, its flags, id, name and target forces.

#include "Trigger/Trigger.h"
#include "Trigger/TriggerScriptGlue.h"

#include <algorithm>
#include <limits>

namespace
{

// The stack is checked for being empty first, because index 1 names no argument then. Null means
// that there is no trigger to work on, and each caller decides whether that is an error.
CTrigger* TriggerArgument(lua_State* state)
{
    return lua_gettop(state) == 0 ? nullptr : Corvath::Downcast<CTrigger>(Corvath::LuaToObject(state, 1));
}

// The last argument as an index; one that is not a number reads as 0, as the integer conversion gives.
std::optional<int64_t> LastArgumentIndex(lua_State* state)
{
    const int last = lua_gettop(state);
    // In trigger:GetCondition() the last argument is the trigger itself, so the call asks for the
    // first condition. lua_isnumber also accepts strings that convert, so "2" goes on to the
    // conversion; NamedPart is stricter and takes real numbers only.
    if (lua_isnumber(state, last) == 0)
    {
        return 0;
    }
    return ScriptWholeNumber(state, last, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max());
}

// The trigger is fetched again and dereferenced without a test, so callers must have ruled out
// null. With three parts, index 2 pushes the last one, while 3 and -1 push nothing.
template <typename Part> int PushPart(lua_State* state, size_t count, Part& (CTrigger::*get)(size_t) const)
{
    const CTrigger& trigger = *TriggerArgument(state);
    const std::optional<int64_t> index = LastArgumentIndex(state);
    if (!index || *index < 0 || static_cast<uint64_t>(*index) >= count)
    {
        return 0;
    }
    (trigger.*get)(static_cast<size_t>(*index)).Push(state);
    return 1;
}

int LuaGetCondition(lua_State* state)
{
    const CTrigger* const trigger = TriggerArgument(state);
    return trigger != nullptr ? PushPart(state, trigger->GetConditionCount(), &CTrigger::GetCondition)
                              : RaiseNullReference(state, "CTrigger::GetCondition");
}

int LuaGetEffect(lua_State* state)
{
    const CTrigger* const trigger = TriggerArgument(state);
    return trigger != nullptr ? PushPart(state, trigger->GetEffectCount(), &CTrigger::GetEffect)
                              : RaiseNullReference(state, "CTrigger::GetEffect");
}

// The part the last argument names: by its index, or as a script object of the part's class.
template <typename Part>
const Part* NamedPart(lua_State* state, size_t count, Part& (CTrigger::*get)(size_t) const)
{
    // An index without a part gives null, which the delete methods refuse, so the script reads
    // false instead of getting an error.
    const int last = lua_gettop(state);
    if (lua_type(state, last) == LUA_TNUMBER)
    {
        const std::optional<int64_t> index =
            ScriptWholeNumber(state, last, 0, std::numeric_limits<int32_t>::max());
        return index && static_cast<uint64_t>(*index) < count
                   ? &(TriggerArgument(state)->*get)(static_cast<size_t>(*index))
                   : nullptr;
    }
    // The object may be a part of another trigger or a clone; whether this trigger owns it is
    // checked later, in DeleteConditionForScript or DeleteEffectForScript.
    return Corvath::Downcast<Part>(Corvath::LuaToObject(state, last));
}

int LuaRemoveCondition(lua_State* state)
{
    CTrigger* const trigger = TriggerArgument(state);
    if (trigger == nullptr)
    {
        return RaiseNullReference(state, "CTrigger::RemoveCondition");
    }
    const ICondition* const condition =
        NamedPart(state, trigger->GetConditionCount(), &CTrigger::GetCondition);
    lua_pushboolean(state, trigger->DeleteConditionForScript(condition) ? 1 : 0);
    return 1;
}

int LuaRemoveEffect(lua_State* state)
{
    CTrigger* const trigger = TriggerArgument(state);
    if (trigger == nullptr)
    {
        return RaiseNullReference(state, "CTrigger::RemoveEffect");
    }
    const IEffect* const effect = NamedPart(state, trigger->GetEffectCount(), &CTrigger::GetEffect);
    lua_pushboolean(state, trigger->DeleteEffectForScript(effect) ? 1 : 0);
    return 1;
}

// Accepted and ignored: scripts have no way yet to make a part to add.
int LuaAddCondition(lua_State* state)
{
    return TriggerArgument(state) != nullptr ? 0 : RaiseNullReference(state, "CTrigger::AddCondition");
}

int LuaAddEffect(lua_State* state)
{
    return TriggerArgument(state) != nullptr ? 0 : RaiseNullReference(state, "CTrigger::AddEffect");
}

// Reads and writes in one call: Enabled() finds the trigger as its last argument and only reads,
// Enabled(false) stores first and so answers false. Numbers and nil are not booleans and leave the
// flag alone.
int PushFlag(lua_State* state, bool& flag)
{
    const int last = lua_gettop(state);
    if (lua_type(state, last) == LUA_TBOOLEAN)
    {
        flag = lua_toboolean(state, last) != 0;
    }
    lua_pushboolean(state, flag ? 1 : 0);
    return 1;
}

int LuaEnabled(lua_State* state)
{
    CTrigger* const trigger = TriggerArgument(state);
    return trigger != nullptr ? PushFlag(state, trigger->m_Enabled)
                              : RaiseNullReference(state, "CTrigger::Enabled");
}

int LuaPreserved(lua_State* state)
{
    CTrigger* const trigger = TriggerArgument(state);
    return trigger != nullptr ? PushFlag(state, trigger->m_Preserved)
                              : RaiseNullReference(state, "CTrigger::Preserved");
}

int LuaId(lua_State* state)
{
    const CTrigger* const trigger = TriggerArgument(state);
    if (trigger == nullptr)
    {
        return RaiseNullReference(state, "CTrigger::ID");
    }
    lua_pushnumber(state, trigger->m_Id);
    return 1;
}

int LuaName(lua_State* state)
{
    const CTrigger* const trigger = TriggerArgument(state);
    if (trigger == nullptr)
    {
        return RaiseNullReference(state, "CTrigger::Name");
    }
    // The length is passed along, so a name with a zero character inside reaches the script whole.
    lua_pushlstring(state, trigger->m_Name.data(), trigger->m_Name.size());
    return 1;
}

// A mask beyond 32 bits wraps as the integer conversion's does; NaN and the infinities change nothing.
int LuaTargetForce(lua_State* state)
{
    CTrigger* const trigger = TriggerArgument(state);
    if (trigger == nullptr)
    {
        return RaiseNullReference(state, "CTrigger::TargetForce");
    }
    const int last = lua_gettop(state);
    if (lua_type(state, last) == LUA_TNUMBER)
    {
        // Up to 2^53 a double holds every whole number exactly, so the low 32 bits taken from it
        // below are the ones the script meant.
        constexpr int64_t kLargestExact = int64_t{1} << 53;
        if (const std::optional<int64_t> mask = ScriptWholeNumber(state, last, -kLargestExact, kLargestExact))
        {
            // The step through uint64_t makes the wrap well defined: -1 becomes 0xFFFFFFFF and
            // 2^32 + 5 becomes 5.
            trigger->m_TargetForces = static_cast<uint32_t>(static_cast<uint64_t>(*mask));
        }
    }
    // Pushed after the change, so a caller that sets the mask gets the stored, wrapped value back:
    // 4294967295 for -1.
    lua_pushnumber(state, trigger->m_TargetForces);
    return 1;
}

// One step of a generic for loop over the parts: (object, previous position) gives the next position,
// counted from 1, and the part there; nothing after the last.
template <typename Part>
int NextPart(lua_State* state, size_t (CTrigger::*count)() const, Part& (CTrigger::*get)(size_t) const)
{
    const CTrigger* const trigger = TriggerArgument(state);
    // Returning nothing ends a generic for loop, so a missing trigger stops the loop quietly where
    // the other calls raise an error.
    if (trigger == nullptr)
    {
        return 0;
    }
    const std::optional<int64_t> previous =
        ScriptWholeNumber(state, 2, 0, std::numeric_limits<int32_t>::max());
    // The previous position, counted from 1, is also the 0-based index of the next part: with two
    // parts, 0 gives position 1 and part 0, 1 gives position 2 and part 1, and 2 ends the loop.
    // The count is asked again at each step, so a list that shrinks during the loop is not read
    // past its end.
    if (!previous || static_cast<uint64_t>(*previous) >= (trigger->*count)())
    {
        return 0;
    }
    lua_pushnumber(state, static_cast<lua_Number>(*previous + 1));
    (trigger->*get)(static_cast<size_t>(*previous)).Push(state);
    return 2;
}

int NextCondition(lua_State* state)
{
    return NextPart(state, &CTrigger::GetConditionCount, &CTrigger::GetCondition);
}

int NextEffect(lua_State* state)
{
    return NextPart(state, &CTrigger::GetEffectCount, &CTrigger::GetEffect);
}

int LuaConditions(lua_State* state)
{
    CTrigger* const trigger = TriggerArgument(state);
    return trigger != nullptr ? Corvath::LuaObject::PushIterator(&NextCondition, state, *trigger)
                              : RaiseNullReference(state, "CTrigger::Conditions");
}

int LuaEffects(lua_State* state)
{
    CTrigger* const trigger = TriggerArgument(state);
    return trigger != nullptr ? Corvath::LuaObject::PushIterator(&NextEffect, state, *trigger)
                              : RaiseNullReference(state, "CTrigger::Effects");
}

template <typename Part> bool IsMarked(const std::vector<const Part*>& marked, const Part* part)
{
    return std::find(marked.begin(), marked.end(), part) != marked.end();
}

} // namespace

// True means that the removal has to wait for the end of the round. The caller must then add its
// mark at once: the trigger is entered in withMarkedParts only while both mark lists are empty,
// which keeps it from being listed twice.
bool CTrigger::MarkForRound()
{
    if (m_Round == nullptr || !m_Round->running)
    {
        return false;
    }
    if (m_MarkedConditions.empty() && m_MarkedEffects.empty())
    {
        m_Round->withMarkedParts.push_back(this);
    }
    return true;
}

bool CTrigger::DeleteConditionForScript(const ICondition* condition)
{
    // Only addresses are compared, so a part of another trigger is refused without being read.
    const bool owned = std::any_of(m_Conditions.begin(), m_Conditions.end(),
                                   [condition](const std::unique_ptr<ICondition>& entry)
                                   { return entry.get() == condition; });
    // A part already marked is still in m_Conditions until the round ends, so without the mark
    // test a second removal would succeed again and mark it twice.
    if (condition == nullptr || !owned || IsMarked(m_MarkedConditions, condition))
    {
        return false;
    }
    if (MarkForRound())
    {
        m_MarkedConditions.push_back(condition);
        return true;
    }
    RemoveCondition(condition);
    return true;
}

bool CTrigger::DeleteEffectForScript(const IEffect* effect)
{
    const bool owned =
        std::any_of(m_Effects.begin(), m_Effects.end(),
                    [effect](const std::unique_ptr<IEffect>& entry) { return entry.get() == effect; });
    if (effect == nullptr || !owned || IsMarked(m_MarkedEffects, effect))
    {
        return false;
    }
    // If a condition of this trigger is already marked, the trigger is already listed for the
    // round, and only the effect's mark is added.
    if (MarkForRound())
    {
        m_MarkedEffects.push_back(effect);
        return true;
    }
    RemoveEffect(effect);
    return true;
}

// Removes at once without asking whether a round is running, so it must be called only when
// nothing walks the parts any more.
void CTrigger::DeleteMarkedParts()
{
    // Taking a part out also forgets its mark.
    const std::vector<const ICondition*> conditions = std::move(m_MarkedConditions);
    const std::vector<const IEffect*> effects = std::move(m_MarkedEffects);
    // A moved-from vector may hold anything, and MarkForRound relies on empty lists to enter the
    // trigger for the next round.
    m_MarkedConditions.clear();
    m_MarkedEffects.clear();
    // The loop runs over the local copy because removing a part changes the member list of marks.
    for (const ICondition* const condition : conditions)
    {
        RemoveCondition(condition);
    }
    for (const IEffect* const effect : effects)
    {
        RemoveEffect(effect);
    }
}

void CTrigger::RegisterClass(lua_State* state)
{
    // Flags, id and name are registered as functions, so a script writes trigger:Enabled(false)
    // and does not assign to a field.
    static const luaL_Reg methods[] = {{"GetCondition", &LuaGetCondition},
                                       {"AddCondition", &LuaAddCondition},
                                       {"RemoveCondition", &LuaRemoveCondition},
                                       {"GetEffect", &LuaGetEffect},
                                       {"AddEffect", &LuaAddEffect},
                                       {"RemoveEffect", &LuaRemoveEffect},
                                       {"Enabled", &LuaEnabled},
                                       {"Preserved", &LuaPreserved},
                                       {"ID", &LuaId},
                                       {"Conditions", &LuaConditions},
                                       {"Effects", &LuaEffects},
                                       {"Name", &LuaName},
                                       {"TargetForce", &LuaTargetForce}};
    NewMetatable(GetTypeName(), state);
    RegisterMethods(state, methods);
    SetGcMetamethod(state);
}
