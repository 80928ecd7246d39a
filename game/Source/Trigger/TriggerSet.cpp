/*
 * Keeps a game's triggers sorted by unsigned id and runs them in rounds. m_Triggers owns them,
 * while m_Active, m_Firings, m_Finished and m_Round only point at them. Prepare fills m_Active;
 * Tick evaluates those triggers, fires the ones that came up and retires those that are not
 * preserved. A script's removal during a round is only noted in m_Round and carried out by
 * EndRound, so that it neither changes m_Active under a loop nor takes away a trigger still to
 * fire. Triggers removed by scripts stay in m_ScriptRemoved until DeleteAll.
 */
#include "Trigger/TriggerSet.h"

#include "Trigger/GameTriggerWorld.h"
#include "Trigger/HostingReporter.h"
#include "Trigger/TriggerCatalogs.h"
#include "Trigger/TriggerOptionChange.h"

#include <algorithm>

namespace
{

// Ids are stored signed but ordered unsigned: 0 sorts first and -1, as 4294967295, sorts last.
// Order comparisons must go through this, or a search that stops early would miss triggers.
uint32_t Unsigned(int32_t id)
{
    return static_cast<uint32_t>(id);
}

template <typename Part>
void ClearPartReferences(Part& part, uint32_t kind, uint32_t id, ITriggerPanel* panel, CEditorAction& action)
{
    for (uint32_t i = 0; i < part.GetOptionCount(); ++i)
    {
        CTriggerOption& option = part.GetOption(i);
        if (option.m_Type != kind || option.m_Id != id)
        {
            continue;
        }
        // Copied before the change, since the undo step needs the state from both sides. Only
        // m_Set differs between the two.
        const CTriggerOption before = option;
        option.m_Set = false;
        action.AddSubAction(
            std::make_unique<CEditorSubAction_ValueModifiable>(panel, option, before, option));
    }
}

} // namespace

CTriggerSet::CTriggerSet(const STriggerContext& context) : m_Context(context)
{
}

std::unique_ptr<CTriggerSet> CTriggerSet::ForGame(CGame& game)
{
    auto world = std::make_unique<CGameTriggerWorld>(game);
    auto catalogs = std::make_unique<CTriggerCatalogs>(*world);
    auto reporter = std::make_unique<CHostingReporter>(game);
    // The context holds bare pointers to the three helpers. Moving the unique_ptrs into the set
    // below leaves the objects where they are, so these pointers stay valid as long as the set
    // lives.
    auto set =
        std::make_unique<CTriggerSet>(STriggerContext{&game, world.get(), catalogs.get(), reporter.get()});
    set->m_OwnedWorld = std::move(world);
    set->m_OwnedFactory = std::move(catalogs);
    set->m_OwnedReporter = std::move(reporter);
    return set;
}

CTriggerSet::~CTriggerSet()
{
    // Runs before the members are destroyed, so the triggers go while an owned world, factory and
    // reporter still exist.
    DeleteAll();
}

void* CTriggerSet::DowncastTo(Corvath::ClassKey key)
{
    return key == Corvath::ClassKeyOf<CTriggerSet>() ? this : nullptr;
}

CTrigger* CTriggerSet::CreateTrigger()
{
    if (m_Triggers.size() >= kMaxTriggers)
    {
        return nullptr;
    }
    // With ids 1, 2 and 4 the candidate rises to 3 and the walk stops at 4, where the new trigger
    // goes in. An id 0 is passed over, and a repeated id does not raise the candidate twice.
    uint32_t candidate = 1;
    auto place = m_Triggers.begin();
    for (; place != m_Triggers.end(); ++place)
    {
        const uint32_t id = Unsigned((*place)->m_Id);
        if (id == candidate)
        {
            ++candidate;
        }
        else if (id > candidate)
        {
            break;
        }
    }
    auto trigger = std::make_unique<CTrigger>(m_Context);
    trigger->m_Id = static_cast<int32_t>(candidate);
    trigger->SetRound(&m_Round);
    return m_Triggers.insert(place, std::move(trigger))->get();
}

void CTriggerSet::InsertTrigger(std::unique_ptr<CTrigger> trigger)
{
    if (trigger == nullptr)
    {
        return;
    }
    trigger->SetRound(&m_Round);
    const uint32_t id = Unsigned(trigger->m_Id);
    // Strictly greater, so a trigger goes after those that share its id: a 3 put into 1, 3, 5
    // lands between 3 and 5.
    const auto place =
        std::find_if(m_Triggers.begin(), m_Triggers.end(),
                     [id](const std::unique_ptr<CTrigger>& listed) { return Unsigned(listed->m_Id) > id; });
    m_Triggers.insert(place, std::move(trigger));
}

CTrigger* CTriggerSet::FindTrigger(int32_t id) const
{
    for (const auto& trigger : m_Triggers)
    {
        if (trigger->m_Id == id)
        {
            return trigger.get();
        }
        if (Unsigned(trigger->m_Id) > Unsigned(id))
        {
            break;
        }
    }
    return nullptr;
}

CTrigger* CTriggerSet::FindTriggerByName(const std::string& name) const
{
    const auto found =
        std::find_if(m_Triggers.begin(), m_Triggers.end(),
                     [&name](const std::unique_ptr<CTrigger>& trigger) { return trigger->m_Name == name; });
    return found != m_Triggers.end() ? found->get() : nullptr;
}

CTrigger* CTriggerSet::GetTrigger(size_t index) const
{
    return index < m_Triggers.size() ? m_Triggers[index].get() : nullptr;
}

std::unique_ptr<CTrigger> CTriggerSet::RemoveTrigger(const CTrigger* trigger)
{
    const auto found =
        std::find_if(m_Triggers.begin(), m_Triggers.end(),
                     [trigger](const std::unique_ptr<CTrigger>& listed) { return listed.get() == trigger; });
    if (trigger == nullptr || found == m_Triggers.end())
    {
        return nullptr;
    }
    std::erase(m_Active, trigger);
    std::erase(m_Round.withMarkedParts, trigger);
    std::erase(m_Round.leaving, trigger);
    std::unique_ptr<CTrigger> taken = std::move(*found);
    m_Triggers.erase(found);
    // Parts that were only marked are deleted now, as EndRound no longer finds this trigger in
    // withMarkedParts. Then the tie to m_Round is cut, because the trigger may outlive this set.
    taken->DeleteMarkedParts();
    taken->SetRound(nullptr);
    return taken;
}

bool CTriggerSet::RemoveTriggerForScript(const CTrigger* trigger)
{
    const bool listed =
        std::any_of(m_Triggers.begin(), m_Triggers.end(),
                    [trigger](const std::unique_ptr<CTrigger>& entry) { return entry.get() == trigger; });
    if (trigger == nullptr || !listed)
    {
        return false;
    }
    if (!m_Round.running)
    {
        m_ScriptRemoved.push_back(RemoveTrigger(trigger));
        return true;
    }
    if (std::find(m_Round.leaving.begin(), m_Round.leaving.end(), trigger) != m_Round.leaving.end())
    {
        return false;
    }
    m_Round.leaving.push_back(trigger);
    return true;
}

void CTriggerSet::AssignFreeId(CTrigger* trigger)
{
    const auto isListed = [trigger](const std::unique_ptr<CTrigger>& listed)
    { return listed.get() == trigger; };
    if (trigger == nullptr || std::none_of(m_Triggers.begin(), m_Triggers.end(), isListed))
    {
        return;
    }
    const auto sharesId = [trigger](const std::unique_ptr<CTrigger>& listed)
    { return listed.get() != trigger && listed->m_Id == trigger->m_Id; };
    if (std::none_of(m_Triggers.begin(), m_Triggers.end(), sharesId))
    {
        return;
    }
    const auto isUsed = [this](uint32_t id)
    {
        return std::any_of(m_Triggers.begin(), m_Triggers.end(),
                           [id](const std::unique_ptr<CTrigger>& listed)
                           { return Unsigned(listed->m_Id) == id; });
    };
    // Among the ids 0 to count - 1 one is free, since two triggers share an id.
    uint32_t id = 0;
    // With ids 0, 1, 1 the search passes 0 and 1 and settles on 2.
    while (isUsed(id))
    {
        ++id;
    }
    // Taken out and put back, because changing the id in place would break the order of the list.
    // This also takes the trigger out of m_Active, which only Prepare fills.
    std::unique_ptr<CTrigger> taken = RemoveTrigger(trigger);
    taken->m_Id = static_cast<int32_t>(id);
    InsertTrigger(std::move(taken));
}

// Scripts run as the parts prepare, so it is a round too: it walks a copy of the list, which a script may add
// to, and what scripts remove leaves at its end.
void CTriggerSet::Prepare()
{
    m_Active.clear();
    m_Round.running = true;
    std::vector<CTrigger*> listed;
    listed.reserve(m_Triggers.size());
    for (const auto& trigger : m_Triggers)
    {
        listed.push_back(trigger.get());
    }
    for (CTrigger* const trigger : listed)
    {
        if (!trigger->IsComplete())
        {
            continue;
        }
        trigger->Prepare();
        // Read after the trigger has prepared, so a change made meanwhile counts. A trigger that a
        // script adds during this loop is not in the copy and is neither prepared nor put into
        // play by this call.
        if (trigger->m_Enabled)
        {
            m_Active.push_back(trigger);
        }
    }
    EndRound();
}

void CTriggerSet::UpdateNetworking()
{
    m_Context.world->ClearVariableNetworkMarks();
    for (const auto& trigger : m_Triggers)
    {
        trigger->m_Networked = false;
        trigger->m_ReportedVariables.clear();
    }
    // Repeats until a pass marks nothing. Say trigger 1 sets variable v, and trigger 2 sets v too
    // but also has an effect that needs networking: the first pass marks 2 and with it v, the
    // second marks 1, the third marks nothing. Each repeat has marked at least one more trigger,
    // so the loop ends.
    while (MarkNetworkedTriggers())
    {
    }
}

// One pass; true when it marked a trigger, whose variable writers may make further triggers networked.
bool CTriggerSet::MarkNetworkedTriggers()
{
    bool marked = false;
    for (const auto& trigger : m_Triggers)
    {
        if (trigger->m_Networked)
        {
            continue;
        }
        bool needed = false;
        for (size_t i = 0; i < trigger->GetEffectCount() && !needed; ++i)
        {
            needed = trigger->GetEffect(i).NeedsNetworking();
        }
        for (size_t i = 0; i < trigger->GetConditionCount() && !needed; ++i)
        {
            needed = trigger->GetCondition(i).ReadsNetworkedVariable();
        }
        if (!needed)
        {
            continue;
        }
        // Asks every effect, not just the one that needed networking. Effects that write a
        // variable mark it here, which triggers later in the same pass already see.
        for (size_t i = 0; i < trigger->GetEffectCount(); ++i)
        {
            trigger->GetEffect(i).CollectVariables(trigger->m_ReportedVariables);
        }
        trigger->m_Networked = true;
        marked = true;
    }
    return marked;
}

void CTriggerSet::Tick(double step)
{
    m_Firings.clear();
    m_Round.running = true;
    CollectWorldCandidates(*m_Context.world, m_Candidates);
    for (CTrigger* const trigger : m_Active)
    {
        // Counts down for disabled triggers in play as well, and may go below zero: 0.25 less a
        // step of 0.5 gives -0.25.
        trigger->m_NetworkWait = static_cast<float>(static_cast<double>(trigger->m_NetworkWait) - step);
        if (trigger->m_Enabled)
        {
            trigger->Evaluate(m_Firings, m_Candidates);
        }
    }
    m_Finished.clear();
    // Firing starts only after the whole evaluation loop, so one trigger's effects cannot change
    // which others were chosen this round.
    for (const STriggerFiring& firing : m_Firings)
    {
        firing.trigger->Fire(firing.target);
        firing.trigger->ResetConditions();
        if (!firing.trigger->m_Preserved)
        {
            m_Finished.push_back(firing.trigger);
        }
    }
    // A trigger listed twice does no harm: the second Deactivate finds nothing left to erase.
    for (CTrigger* const trigger : m_Finished)
    {
        Deactivate(trigger);
    }
    EndRound();
}

// Carries out what scripts removed during the round.
void CTriggerSet::EndRound()
{
    m_Round.running = false;
    for (CTrigger* const trigger : m_Round.withMarkedParts)
    {
        trigger->DeleteMarkedParts();
    }
    m_Round.withMarkedParts.clear();
    // RemoveTrigger erases from m_Round.leaving itself, so the loop takes the last entry afresh
    // each time instead of holding an iterator.
    while (!m_Round.leaving.empty())
    {
        const CTrigger* const trigger = m_Round.leaving.back();
        m_Round.leaving.pop_back();
        m_ScriptRemoved.push_back(RemoveTrigger(trigger));
    }
}

void CTriggerSet::Deactivate(CTrigger* trigger)
{
    // Compares addresses only, so the pointer is not followed before it is known to be listed.
    const bool listed =
        std::any_of(m_Triggers.begin(), m_Triggers.end(),
                    [trigger](const std::unique_ptr<CTrigger>& entry) { return entry.get() == trigger; });
    if (trigger == nullptr || !listed)
    {
        return;
    }
    trigger->m_Spent = true;
    std::erase(m_Active, trigger);
}

bool CTriggerSet::IsActive(const CTrigger* trigger) const
{
    return std::find(m_Active.begin(), m_Active.end(), trigger) != m_Active.end();
}

void CTriggerSet::ClearOptionReferences(CEditorAction& action, uint32_t kind, uint32_t id)
{
    for (const auto& trigger : m_Triggers)
    {
        for (size_t i = 0; i < trigger->GetConditionCount(); ++i)
        {
            ClearPartReferences(trigger->GetCondition(i), kind, id, m_EditorPanel, action);
        }
        for (size_t i = 0; i < trigger->GetEffectCount(); ++i)
        {
            ClearPartReferences(trigger->GetEffect(i), kind, id, m_EditorPanel, action);
        }
    }
}

void CTriggerSet::DeleteAll()
{
    // The lists of bare pointers are emptied before the owners, so none is left dangling. The
    // fresh round also clears the running flag.
    m_Candidates.clear();
    m_Firings.clear();
    m_Finished.clear();
    m_Active.clear();
    m_Round = STriggerRound{};
    m_Triggers.clear();
    m_ScriptRemoved.clear();
}
