/*
 * Decides when a trigger's conditions hold and runs its effects. The trigger owns its parts, and
 * Prepare sorts the conditions into three lists of plain pointers: those that need no object,
 * those that test one, and region conditions that can list their objects. Evaluate uses these
 * lists to append firings, and Fire runs the effects for a target. Adding a condition does not
 * update the lists, so Prepare must run after it and before Evaluate; removing one takes its
 * pointer out at once.
 */
#include "Trigger/Trigger.h"

#include "GameObject/MatterObject.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace
{

constexpr int kPlayerSlots = 4;
constexpr size_t kLabelLimit = 127;

// The force bits of an object; only matter objects belong to forces.
uint32_t ForcesOf(const IGameObject& object)
{
    return object.IsMatterObject() ? static_cast<const IMatterObject&>(object).GetForces() : 0;
}

// An empty list holds. Checking stops at the first condition that fails, so later ones are not
// asked.
template <typename List> bool HoldsForAll(const List& conditions, IGameObject* target)
{
    for (const auto& condition : conditions)
    {
        if (!condition->Check(target))
        {
            return false;
        }
    }
    return true;
}

template <typename Part>
std::unique_ptr<Part> TakeOut(std::vector<std::unique_ptr<Part>>& list, const Part* part)
{
    const auto found = std::find_if(
        list.begin(), list.end(), [part](const std::unique_ptr<Part>& entry) { return entry.get() == part; });
    if (found == list.end())
    {
        return nullptr;
    }
    // The part is moved out before the erase, which would otherwise destroy it along with its
    // entry.
    std::unique_ptr<Part> taken = std::move(*found);
    list.erase(found);
    return taken;
}

template <typename Part>
void InsertAt(std::vector<std::unique_ptr<Part>>& list, size_t position, std::unique_ptr<Part> part)
{
    if (part != nullptr)
    {
        // A position past the end appends: 9 in a list of 3 becomes 3.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(position, list.size())),
                    std::move(part));
    }
}

} // namespace

CTrigger::CTrigger(const STriggerContext& context) : m_Context(context)
{
}

CTrigger::~CTrigger() = default;

void* CTrigger::DowncastTo(Corvath::ClassKey key)
{
    return key == Corvath::ClassKeyOf<CTrigger>() ? this : nullptr;
}

void CTrigger::AddCondition(std::unique_ptr<ICondition> condition)
{
    InsertAt(m_Conditions, m_Conditions.size(), std::move(condition));
}

void CTrigger::InsertCondition(size_t position, std::unique_ptr<ICondition> condition)
{
    InsertAt(m_Conditions, position, std::move(condition));
}

std::unique_ptr<ICondition> CTrigger::RemoveCondition(const ICondition* condition)
{
    // The lists and marks hold plain pointers, so the condition is dropped from them before
    // ownership goes to the caller, who may delete it.
    const auto unview = [condition](std::vector<ICondition*>& view) { std::erase(view, condition); };
    unview(m_PlainConditions);
    unview(m_TargetConditions);
    unview(m_RegionConditions);
    std::erase(m_MarkedConditions, condition);
    return TakeOut(m_Conditions, condition);
}

void CTrigger::DeleteConditions()
{
    // Emptied before the owning list, so that no pointer here outlives its condition.
    m_PlainConditions.clear();
    m_TargetConditions.clear();
    m_RegionConditions.clear();
    m_MarkedConditions.clear();
    m_Conditions.clear();
}

void CTrigger::AddEffect(std::unique_ptr<IEffect> effect)
{
    InsertAt(m_Effects, m_Effects.size(), std::move(effect));
}

void CTrigger::InsertEffect(size_t position, std::unique_ptr<IEffect> effect)
{
    InsertAt(m_Effects, position, std::move(effect));
}

std::unique_ptr<IEffect> CTrigger::RemoveEffect(const IEffect* effect)
{
    std::erase(m_MarkedEffects, effect);
    return TakeOut(m_Effects, effect);
}

void CTrigger::DeleteEffects()
{
    m_MarkedEffects.clear();
    m_Effects.clear();
}

bool CTrigger::IsComplete() const
{
    // Without target forces Evaluate passes null as the object, so a part that uses the current
    // object makes the trigger incomplete.
    const bool mayUseCurrent = m_TargetForces != 0;
    for (const auto& condition : m_Conditions)
    {
        if (!condition->AreOptionsSet() || (condition->UsesCurrentObject() && !mayUseCurrent))
        {
            return false;
        }
    }
    for (const auto& effect : m_Effects)
    {
        if (!effect->AreOptionsSet() || (effect->UsesCurrentObject() && !mayUseCurrent))
        {
            return false;
        }
    }
    return true;
}

void CTrigger::Prepare()
{
    m_PlainConditions.clear();
    m_TargetConditions.clear();
    m_RegionConditions.clear();
    for (const auto& condition : m_Conditions)
    {
        condition->Prepare();
        if (!condition->UsesCurrentObject())
        {
            m_PlainConditions.push_back(condition.get());
        }
        else if (condition->GetType() == kEntityRegionConditionType)
        {
            m_RegionConditions.push_back(condition.get());
        }
        else
        {
            m_TargetConditions.push_back(condition.get());
        }
    }
    for (const auto& effect : m_Effects)
    {
        // The id is set first, so that the effect has it while it prepares.
        effect->SetTriggerId(m_Id);
        effect->Prepare();
    }
}

void CollectWorldCandidates(const ITriggerWorld& world, std::vector<STriggerCandidate>& candidates)
{
    // Refilled from scratch, so a caller can reuse one vector. Forces are read once here, and
    // triggers that share the list then only compare bits.
    candidates.clear();
    const auto add = [&candidates](IGameObject* object) {
        candidates.push_back({object, ForcesOf(*object)});
    };
    for (int slot = 0; slot < kPlayerSlots; ++slot)
    {
        if (IGameObject* const ship = world.GetPlayerShip(slot))
        {
            add(ship);
        }
    }
    const uint32_t count = world.GetObjectCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        IGameObject* const object = world.GetObjectAt(i);
        if (object != nullptr && object->IsMatterObject())
        {
            add(object);
        }
    }
}

void CTrigger::Evaluate(std::vector<STriggerFiring>& firings)
{
    std::vector<STriggerCandidate> candidates;
    // The world is walked only when candidates will come from it; otherwise the empty list is
    // passed and not read.
    if (m_TargetForces != 0 && m_RegionConditions.empty())
    {
        CollectWorldCandidates(*m_Context.world, candidates);
    }
    Evaluate(firings, candidates);
}

void CTrigger::Evaluate(std::vector<STriggerFiring>& firings,
                        const std::vector<STriggerCandidate>& worldCandidates)
{
    // Fire starts this wait; while it lasts, a networked trigger adds no firing even if its
    // conditions hold.
    if (m_Networked && m_NetworkWait > 0.0f)
    {
        return;
    }
    if (m_TargetForces == 0)
    {
        if (HoldsForAll(m_Conditions, nullptr))
        {
            firings.push_back({this, nullptr});
        }
        return;
    }
    // These conditions need no object, so a failed check here saves looking at the candidates.
    if (!HoldsForAll(m_PlainConditions, nullptr))
    {
        return;
    }
    if (!m_RegionConditions.empty())
    {
        for (IGameObject* const candidate : RegionCandidates())
        {
            // A region's list may hold entries that name no object.
            if (candidate != nullptr && (ForcesOf(*candidate) & m_TargetForces) != 0 &&
                HoldsForAll(m_TargetConditions, candidate))
            {
                firings.push_back({this, candidate});
            }
        }
        return;
    }
    for (const STriggerCandidate& candidate : worldCandidates)
    {
        // One shared bit is enough: forces 6 match target forces 2, but not 1. Each match adds its
        // own firing.
        if ((candidate.forces & m_TargetForces) != 0 && HoldsForAll(m_Conditions, candidate.object))
        {
            firings.push_back({this, candidate.object});
        }
    }
}

std::vector<IGameObject*> CTrigger::RegionCandidates() const
{
    std::vector<IGameObject*> candidates;
    // Needs at least one region condition, which Evaluate checks. Each further list is filtered by
    // what the earlier ones share: objects 1, 2, 3 and then 3, 2, 4 leave 3, 2, in the order of
    // the last list.
    m_RegionConditions.front()->CollectObjects(candidates);
    std::vector<IGameObject*> collected;
    for (size_t i = 1; i < m_RegionConditions.size(); ++i)
    {
        const std::unordered_set<IGameObject*> previous(candidates.begin(), candidates.end());
        collected.clear();
        m_RegionConditions[i]->CollectObjects(collected);
        candidates.clear();
        std::copy_if(collected.begin(), collected.end(), std::back_inserter(candidates),
                     [&previous](IGameObject* object) { return previous.contains(object); });
    }
    return candidates;
}

void CTrigger::Fire(IGameObject* target)
{
    if (m_Networked)
    {
        // The wait starts even when the reporter answers false, in which case the effects do not
        // run here. Without a reporter they run at once.
        m_NetworkWait = kNetworkWait;
        if (m_Context.reporter != nullptr &&
            !m_Context.reporter->ReportTriggerFired(m_Id, target, m_ReportedVariables))
        {
            return;
        }
    }
    for (const auto& effect : m_Effects)
    {
        effect->Execute(target);
    }
}

void CTrigger::ResetConditions()
{
    for (const auto& condition : m_Conditions)
    {
        condition->Reset();
    }
}

std::string FormatIncompleteTriggerLabel(const CTrigger& trigger)
{
    std::string label = trigger.m_Name + " <0xFFAAAAAA>(<0xFFFFFFFF>Incomplete<0xFFAAAAAA>)";
    // The added text has 49 bytes, so names of up to 78 bytes keep it whole; for longer ones the
    // label loses its end.
    if (label.size() > kLabelLimit)
    {
        label.resize(kLabelLimit);
    }
    return label;
}
