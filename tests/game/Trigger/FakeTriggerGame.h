/*
 * Stands in for the game around a trigger set, so that triggers can be run and watched without
 * one. The set reaches a world, a factory and a reporter through one context; the factory asks the
 * world whether it is a campaign and makes conditions and effects with the option kinds of the id.
 * These keep counts and lists of calls they get. A test steers the doubles through public fields
 * and function members, runs the set, then reads the records back.
 */
#pragma once

#include "Connector/SpringConnector.h"
#include "Core/GameVariable.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerContext.h"
#include "Trigger/TriggerSet.h"

#include "TestMatterObject.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Test doubles of what triggers meet: a world of objects, conditions and effects that do what a test
// tells them and record what they were asked, a catalog of them by id and a network reporter.

inline constexpr uint32_t kPlayerForces = 0x80u;

// The objects of the world are the smallest matter objects, and a spring connector for an object that is
// not physical.
class FakeWorld : public ITriggerWorld
{
public:
    // The world holds the object, so the reference lasts as long as the world. Objects keep the
    // order they were added in, which is the index GetObjectAt takes.
    IMatterObject& AddObject(const std::string& name, uint32_t forces)
    {
        auto* const object = new CTestMatterObject();
        object->SetName(name);
        object->SetForces(forces);
        m_Objects.emplace_back(object);
        return *object;
    }
    void AddConnector(const std::string& name)
    {
        m_Objects.emplace_back(new CSpringConnector())->SetName(name);
    }
    // The slot must be 0 to 3, as it indexes the array directly. Ships are held apart from the
    // objects, so a ship adds nothing to GetObjectCount.
    IMatterObject& AddShip(int slot, const std::string& name)
    {
        auto& ship = m_Ships.emplace_back(new CTestMatterObject());
        ship->SetName(name);
        ship->SetForces(kPlayerForces);
        m_ShipInSlot[slot] = ship.get();
        return *ship;
    }

    bool IsCampaign() const override { return m_Campaign; }
    IGameObject* GetPlayerShip(int slot) const override
    {
        return slot >= 0 && slot < 4 ? m_ShipInSlot[slot] : nullptr;
    }
    uint32_t GetObjectCount() const override { return static_cast<uint32_t>(m_Objects.size()); }
    IGameObject* GetObjectAt(uint32_t index) const override
    {
        return index < m_Objects.size() ? m_Objects[index].get() : nullptr;
    }
    void ClearVariableNetworkMarks() override
    {
        for (SVariable* const variable : m_Variables)
        {
            variable->m_Networked = false;
        }
    }

    bool m_Campaign = false;
    std::vector<SVariable*> m_Variables;

private:
    std::vector<ObjectHolder<IGameObject>> m_Objects;
    std::vector<ObjectHolder<CTestMatterObject>> m_Ships;
    std::array<IGameObject*, 4> m_ShipInSlot{};
};

// A condition of the catalog id with options of the kinds given; it holds where the test's rule says so.
class FakeCondition : public ICondition
{
public:
    FakeCondition(uint32_t typeId, const std::vector<uint32_t>& kinds)
    {
        m_TypeId = typeId;
        for (const uint32_t kind : kinds)
        {
            m_Options.emplace_back(kind);
        }
    }

    // The copy takes the records along: a clone of a condition checked twice starts with two
    // entries in m_Checked.
    ICondition* Clone() const override { return new FakeCondition(*this); }
    void CollectObjects(std::vector<IGameObject*>& objects) override
    {
        objects.insert(objects.end(), m_Collected.begin(), m_Collected.end());
    }
    void Prepare() override
    {
        // Counted before the hook runs, so a hook that looks at the count sees this call included.
        // Calling an empty std::function throws, hence the test before it.
        ++m_Prepared;
        if (m_OnPrepare)
        {
            m_OnPrepare();
        }
    }
    bool Check(IGameObject* target) override
    {
        // Recorded whatever the answer will be. Without a rule the condition holds for every
        // target, null included.
        m_Checked.push_back(target);
        return !m_Holds || m_Holds(target);
    }
    void Reset() override { ++m_Resets; }
    bool ReadsNetworkedVariable() const override
    {
        // Looks at the mark at the time of the call, so the answer turns true once a FakeEffect
        // has marked the same variable through m_Writes.
        return m_ReadsVariable != nullptr && m_ReadsVariable->m_Networked;
    }

    // Sets every option, with the id given for object options.
    FakeCondition& SetAll(uint32_t objectId = 0x10000001u)
    {
        for (CTriggerOption& option : m_Options)
        {
            option.m_Set = true;
            if (option.m_Type == kOptionObject)
            {
                option.m_Id = objectId;
            }
        }
        return *this;
    }

    std::function<bool(IGameObject*)> m_Holds;
    std::function<void()> m_OnPrepare;
    std::vector<IGameObject*> m_Collected;
    const SVariable* m_ReadsVariable = nullptr;
    std::vector<IGameObject*> m_Checked;
    int m_Prepared = 0;
    int m_Resets = 0;
};

// An effect of the catalog id that records each execution.
class FakeEffect : public IEffect
{
public:
    FakeEffect(uint32_t typeId, const std::vector<uint32_t>& kinds)
    {
        m_TypeId = typeId;
        for (const uint32_t kind : kinds)
        {
            m_Options.emplace_back(kind);
        }
    }

    IEffect* Clone() const override { return new FakeEffect(*this); }
    void Prepare() override { ++m_Prepared; }
    void Execute(IGameObject* target) override { m_Executed.push_back(target); }
    bool NeedsNetworking() const override { return m_NeedsNetworking; }
    void CollectVariables(std::vector<SVariable*>& variables) override
    {
        // An effect with m_Writes marks that variable and returns without adding m_Reports, so a
        // test uses one or the other.
        if (m_Writes != nullptr)
        {
            m_Writes->m_Networked = true;
            return;
        }
        variables.insert(variables.end(), m_Reports.begin(), m_Reports.end());
    }

    FakeEffect& SetAll()
    {
        // Unlike the condition's SetAll, this gives object options no id.
        for (CTriggerOption& option : m_Options)
        {
            option.m_Set = true;
        }
        return *this;
    }

    bool m_NeedsNetworking = false;
    SVariable* m_Writes = nullptr;
    std::vector<SVariable*> m_Reports;
    std::vector<IGameObject*> m_Executed;
    int m_Prepared = 0;
};

inline std::vector<uint32_t> EveryKind()
{
    std::vector<uint32_t> kinds;
    for (uint32_t kind = 0; kind <= kLastOptionKind; ++kind)
    {
        kinds.push_back(kind);
    }
    return kinds;
}

// The ids a mission's and a campaign's catalogs know, each with the option kinds of its class; the mission
// effect 500 has an option of every kind.
class FakeFactory : public ITriggerPartFactory
{
public:
    // Keeps a reference, so the world must outlive the factory.
    explicit FakeFactory(const FakeWorld& world) : m_World(world) {}

    // An id the catalog does not know gives null; otherwise the caller owns the new condition. Id
    // 2 is known to both kinds with different options: a comparison and a constant or variable in
    // a mission, an objective in a campaign.
    ICondition* CreateCondition(uint32_t typeId, CGame* game) override
    {
        static const std::map<uint32_t, std::vector<uint32_t>> mission = {
            {1, {}},
            {2, {kOptionComparison, kOptionConstantOrVariable}},
            {17, {kOptionObject, kOptionRegion}},
            {206, {kOptionObject}},
            {10, {kOptionVariable, kOptionComparison, kOptionConstantOrVariable}}};
        static const std::map<uint32_t, std::vector<uint32_t>> campaign = {{1, {}}, {2, {kOptionObjective}}};
        // Asked anew at each call, so changing m_Campaign switches the catalog for the parts made
        // next.
        const auto& catalog = m_World.IsCampaign() ? campaign : mission;
        const auto found = catalog.find(typeId);
        if (found == catalog.end())
        {
            return nullptr;
        }
        auto* const condition = new FakeCondition(typeId, found->second);
        condition->SetGame(game);
        return condition;
    }

    // Works as CreateCondition does. Mission and campaign share no effect id here, so 29 gives
    // null in a campaign and 2 gives null in a mission.
    IEffect* CreateEffect(uint32_t typeId, CGame* game) override
    {
        static const std::map<uint32_t, std::vector<uint32_t>> mission = {
            {29, {}},
            {14, {kOptionObject}},
            {28, {kOptionVariable, kOptionConstantOrVariable}},
            {120, {kOptionText, kOptionPosition}},
            {500, EveryKind()}};
        static const std::map<uint32_t, std::vector<uint32_t>> campaign = {
            {2, {kOptionPath, kOptionPathState}}};
        const auto& catalog = m_World.IsCampaign() ? campaign : mission;
        const auto found = catalog.find(typeId);
        if (found == catalog.end())
        {
            return nullptr;
        }
        auto* const effect = new FakeEffect(typeId, found->second);
        effect->SetGame(game);
        return effect;
    }

private:
    const FakeWorld& m_World;
};

struct SReportedFiring
{
    int32_t triggerId;
    IGameObject* target;
    std::vector<SVariable*> variables;
};

class FakeReporter : public ITriggerFiringReporter
{
public:
    bool ReportTriggerFired(int32_t triggerId, IGameObject* target,
                            const std::vector<SVariable*>& variables) override
    {
        m_Reports.push_back({triggerId, target, variables});
        // The firing is recorded also when m_Hosting is false; the flag only decides the answer
        // the caller gets.
        return m_Hosting;
    }

    bool m_Hosting = true;
    std::vector<SReportedFiring> m_Reports;
};

// A mission's trigger set on the doubles above.
struct FakeTriggerGame
{
    // The order of these members matters: the factory takes a reference to the world and the set
    // gets the addresses of all three, so the set comes last, is made last and is destroyed first.
    FakeWorld world;
    FakeFactory factory{world};
    FakeReporter reporter;
    CTriggerSet set{STriggerContext{nullptr, &world, &factory, &reporter}};
};
