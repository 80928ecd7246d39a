#pragma once

#include "Trigger/TriggerCondition.h"
#include "Trigger/TriggerContext.h"
#include "Trigger/TriggerEffect.h"
#include "Trigger/TriggerRound.h"

#include "Script/LuaObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class FsFile;
}

// One firing of a trigger: for a target object, or for none.
struct STriggerFiring
{
    class CTrigger* trigger = nullptr;
    IGameObject* target = nullptr;
};

// An object a trigger may fire for, with its force bits.
struct STriggerCandidate
{
    IGameObject* object = nullptr;
    uint32_t forces = 0;
};

// The candidates of a trigger with target forces and no region conditions: the player ships by slot, then
// the game's physical objects in list order.
void CollectWorldCandidates(const ITriggerWorld& world, std::vector<STriggerCandidate>& candidates);

// An authored rule: when all of its conditions hold, its effects run, once or (preserved) in every round
// they hold; without a target, or for each object of its target forces that the conditions accept.
class CTrigger : public Corvath::LuaObject
{
public:
    static constexpr size_t kMaxNameLength = 255;
    // A trigger record with more conditions or more effects than these is refused: no authored rule
    // needs them, and a part of four bytes in a file takes hundreds in memory.
    static constexpr size_t kMaxConditions = 1000;
    static constexpr size_t kMaxEffects = 1000;
    // A networked trigger that fired waits this long before it is evaluated again.
    static constexpr float kNetworkWait = 0.1f;
    // Conditions of this catalog id that use "<Current>" choose the candidates from their region.
    static constexpr uint32_t kEntityRegionConditionType = 17;

    explicit CTrigger(const STriggerContext& context);
    ~CTrigger() override;
    CTrigger(const CTrigger&) = delete;
    CTrigger& operator=(const CTrigger&) = delete;

    const char* GetTypeName() const override { return "CTrigger"; }
    void* DowncastTo(Corvath::ClassKey key) override;

    void AddCondition(std::unique_ptr<ICondition> condition);
    void InsertCondition(size_t position, std::unique_ptr<ICondition> condition);
    // Gives the condition back to the caller; null when it is not this trigger's.
    std::unique_ptr<ICondition> RemoveCondition(const ICondition* condition);
    void DeleteConditions();
    void AddEffect(std::unique_ptr<IEffect> effect);
    void InsertEffect(size_t position, std::unique_ptr<IEffect> effect);
    std::unique_ptr<IEffect> RemoveEffect(const IEffect* effect);
    void DeleteEffects();
    // What a script's removal does: the condition (effect), when it is this trigger's, is deleted, or, while
    // the round of the trigger's set runs, marked and deleted when the round ends. False for a part of
    // another trigger and for one already marked.
    bool DeleteConditionForScript(const ICondition* condition);
    bool DeleteEffectForScript(const IEffect* effect);
    // Deletes the conditions and effects marked while a round ran.
    void DeleteMarkedParts();
    // The round of the set that lists the trigger; null for a trigger outside a set.
    void SetRound(STriggerRound* round) { m_Round = round; }

    size_t GetConditionCount() const { return m_Conditions.size(); }
    ICondition& GetCondition(size_t index) const { return *m_Conditions[index]; }
    size_t GetEffectCount() const { return m_Effects.size(); }
    IEffect& GetEffect(size_t index) const { return *m_Effects[index]; }

    // Every option set, and "<Current>" only where there are target forces.
    bool IsComplete() const;
    // Prepares every condition and effect and sorts the conditions by how they meet the target.
    void Prepare();
    // Appends this round's firings.
    void Evaluate(std::vector<STriggerFiring>& firings);
    // The same with the round's candidates without a region, which are the same for every trigger.
    void Evaluate(std::vector<STriggerFiring>& firings,
                  const std::vector<STriggerCandidate>& worldCandidates);
    // Runs the effects for one firing; a networked trigger reports it first and waits.
    void Fire(IGameObject* target);
    void ResetConditions();

    // The trigger record.
    void Write(Corvath::FsFile& file) const;
    // False at the first defect; what was read so far stays.
    bool Read(Corvath::FsFile& file);

    int32_t m_Id = -1;
    std::string m_Name;
    bool m_Enabled = true;
    bool m_Preserved = false;
    bool m_Spent = false;
    uint32_t m_TargetForces = 0;
    float m_NetworkWait = 0.0f;
    bool m_Networked = false;
    // The variables whose values go with a networked firing.
    std::vector<SVariable*> m_ReportedVariables;

protected:
    // The script class "CTrigger".
    void RegisterClass(lua_State* state) override;

private:
    std::vector<IGameObject*> RegionCandidates() const;
    bool MarkForRound();
    bool ReadConditions(Corvath::FsFile& file);
    bool ReadEffects(Corvath::FsFile& file);

    STriggerContext m_Context;
    std::vector<std::unique_ptr<ICondition>> m_Conditions;
    std::vector<ICondition*> m_PlainConditions;
    std::vector<ICondition*> m_TargetConditions;
    std::vector<ICondition*> m_RegionConditions;
    std::vector<std::unique_ptr<IEffect>> m_Effects;
    STriggerRound* m_Round = nullptr;
    std::vector<const ICondition*> m_MarkedConditions;
    std::vector<const IEffect*> m_MarkedEffects;
};

// The editor's label of a trigger that cannot play yet.
std::string FormatIncompleteTriggerLabel(const CTrigger& trigger);
