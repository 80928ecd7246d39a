// Trigger rounds of a busy mission, each beside the plain loop of the same round measured in the same run.
//
// Targets: 100 preserved triggers, each with target forces of one force bit and the condition Alive on
// "<Current>", over 2,000 matter objects spread over the eight forces (every tenth one with an empty
// shield). Each round evaluates every trigger for every candidate and fires it for the living ones of its
// force, about 22,500 firings. Its plain loop notes, for each trigger, each object of a shared force whose
// shield is above 0 as a firing, and then counts each firing.
//
// Regions: 100 preserved triggers of Object at Region on "<Current>" and Alive, trigger t on region t % 10
// of a mission with 10 regions, each region touched this step by the bodies of 200 of the objects. Its
// plain loop walks each trigger's region contacts, takes each body's own object, and notes it when it
// shares a force and its shield is above 0.
//
// Battery: the targets' round with the effect Add Object Battery [Value] 1 on "<Current>" in every trigger,
// about 22,500 firings that each add to an object's battery, beside the same round with the effect Nothing.
// Prints the CPU time per round of each and its ratio to its peer.

#include "GameObject/MatterObject.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "Trigger/ConditionCatalog.h"
#include "Trigger/Conditions.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/TriggerSet.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/CollisionEvent.h"
#include "Physics/ShapeDesc.h"
#include "System/SystemClock.h"

#include "StillTimeSource.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kObjectCount = 2000;
constexpr int kTriggerCount = 100;
constexpr int kRegionCount = 10;
constexpr double kStep = 1.0 / 30.0;
const char* const kTriggers = "TriggerTick";
const char* const kPlain = "PlainTriggerLoop";
const char* const kRegionTriggers = "RegionTriggerTick";
const char* const kRegionPlain = "PlainRegionLoop";
const char* const kBatteryTriggers = "AddBatteryTick";
const char* const kNothingTriggers = "NothingTick";
constexpr uint32_t kNothingEffect = 1;
constexpr uint32_t kAddBatteryEffect = 7;

class BenchObject : public IMatterObject
{
public:
    explicit BenchObject(const float shield)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
        SObjectStats stats;
        stats.m_Shield = 10.0f;
        // Room for every firing of the battery rounds to add to it.
        stats.m_Battery = 1e9f;
        SetStats(stats);
        SetShield(shield, false);
    }
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

class BenchWorld : public ITriggerWorld
{
public:
    BenchWorld()
    {
        for (int i = 0; i < kObjectCount; ++i)
        {
            auto* const object = new BenchObject(i % 10 == 9 ? 0.0f : 10.0f);
            object->SetForces(1u << (i % 8));
            m_Objects.push_back(object);
        }
    }
    ~BenchWorld() override
    {
        for (IMatterObject* const object : m_Objects)
        {
            object->Release();
        }
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    bool IsCampaign() const override { return false; }
    IGameObject* GetPlayerShip(int) const override { return nullptr; }
    uint32_t GetObjectCount() const override { return static_cast<uint32_t>(m_Objects.size()); }
    IGameObject* GetObjectAt(uint32_t index) const override { return m_Objects[index]; }
    void ClearVariableNetworkMarks() override {}

    const std::vector<IMatterObject*>& Objects() const { return m_Objects; }

private:
    std::vector<IMatterObject*> m_Objects;
};

// The condition Alive on "<Current>".
std::unique_ptr<ICondition> MakeAlive(CGame* const game)
{
    std::unique_ptr<ICondition> alive(CreateCondition(206, false, game));
    alive->GetOption(0).m_Set = true;
    alive->GetOption(0).m_Id = kCurrentObjectId;
    return alive;
}

bool IsLiving(const IMatterObject& object)
{
    return object.ShipLifeValue() > 0.0f;
}

class CountingEffect : public IEffect
{
public:
    explicit CountingEffect(long& count) : m_Count(count) {}

    IEffect* Clone() const override { return new CountingEffect(m_Count); }
    void Execute(IGameObject* /*target*/) override { ++m_Count; }
    void CollectVariables(std::vector<SVariable*>& /*variables*/) override {}

private:
    long& m_Count;
};

class TriggerRound
{
public:
    TriggerRound() : m_Set(STriggerContext{nullptr, &m_World, nullptr, nullptr})
    {
        for (int t = 0; t < kTriggerCount; ++t)
        {
            CTrigger& trigger = *m_Set.CreateTrigger();
            trigger.m_TargetForces = 1u << (t % 8);
            trigger.m_Preserved = true;
            trigger.AddCondition(MakeAlive(nullptr));
            trigger.AddEffect(std::make_unique<CountingEffect>(m_Fired));
        }
        m_Set.Prepare();
    }

    void TriggerSetRound() { m_Set.Tick(kStep); }

    void PlainRound()
    {
        m_PlainFirings.clear();
        for (int t = 0; t < kTriggerCount; ++t)
        {
            const uint32_t forces = 1u << (t % 8);
            for (IMatterObject* const object : m_World.Objects())
            {
                if ((object->GetForces() & forces) != 0 && IsLiving(*object))
                {
                    m_PlainFirings.push_back(object);
                }
            }
        }
        for (IMatterObject* const object : m_PlainFirings)
        {
            benchmark::DoNotOptimize(object);
            ++m_Fired;
        }
    }

private:
    BenchWorld m_World;
    CTriggerSet m_Set;
    long m_Fired = 0;
    std::vector<IMatterObject*> m_PlainFirings;
};

// The effect of the id with every option set: constants of 1 under Style Value, Object "<Current>".
std::unique_ptr<IEffect> MakeSetEffect(const uint32_t id)
{
    std::unique_ptr<IEffect> effect(CreateEffect(id, false, nullptr));
    for (uint32_t o = 0; o < effect->GetOptionCount(); ++o)
    {
        CTriggerOption& option = effect->GetOption(o);
        option.m_Set = true;
        option.m_Constant = 1.0f;
        option.m_Id = kCurrentObjectId;
    }
    return effect;
}

// The targets' triggers with a catalog effect in each.
template <uint32_t EffectId> class EffectRound
{
public:
    EffectRound() : m_Set(STriggerContext{nullptr, &m_World, nullptr, nullptr})
    {
        for (int t = 0; t < kTriggerCount; ++t)
        {
            CTrigger& trigger = *m_Set.CreateTrigger();
            trigger.m_TargetForces = 1u << (t % 8);
            trigger.m_Preserved = true;
            trigger.AddCondition(MakeAlive(nullptr));
            trigger.AddEffect(MakeSetEffect(EffectId));
        }
        m_Set.Prepare();
    }

    void TriggerSetRound() { m_Set.Tick(kStep); }

private:
    BenchWorld m_World;
    CTriggerSet m_Set;
};

class RegionRound
{
public:
    RegionRound()
    {
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        m_Mission = std::make_unique<CMission>(setup, SMissionServices{});
        for (int r = 0; r < kRegionCount; ++r)
        {
            auto* const region = dynamic_cast<CGameRegion*>(m_Mission->CreateRegion());
            region->SetPoints({{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
            m_Regions.push_back(region);
        }
        const std::vector<IMatterObject*>& objects = m_World.Objects();
        for (size_t i = 0; i < objects.size(); ++i)
        {
            CGameRegion& region = *m_Regions[i % kRegionCount];
            region.OnEvent(Corvath::CCollisionEvent(region.GetBody(), objects[i]->GetBody(), nullptr));
        }
        CTriggerSet& set = *m_Mission->GetTriggerSet();
        for (int t = 0; t < kTriggerCount; ++t)
        {
            CTrigger& trigger = *set.CreateTrigger();
            trigger.m_TargetForces = 1u << (t % 8);
            trigger.m_Preserved = true;
            std::unique_ptr<ICondition> atRegion(CreateCondition(17, false, m_Mission.get()));
            atRegion->GetOption(0).m_Set = true;
            atRegion->GetOption(0).m_Id = kCurrentObjectId;
            atRegion->GetOption(1).m_Set = true;
            atRegion->GetOption(1).m_Id = static_cast<uint32_t>(m_Regions[t % kRegionCount]->GetID());
            trigger.AddCondition(std::move(atRegion));
            trigger.AddCondition(MakeAlive(m_Mission.get()));
            trigger.AddEffect(std::make_unique<CountingEffect>(m_Fired));
        }
        set.Prepare();
    }

    void TriggerSetRound() { m_Mission->GetTriggerSet()->Tick(kStep); }

    void PlainRound()
    {
        m_PlainFirings.clear();
        for (int t = 0; t < kTriggerCount; ++t)
        {
            const uint32_t forces = 1u << (t % 8);
            for (const Corvath::CBody* const body : m_Regions[t % kRegionCount]->GetContacts())
            {
                auto* const object = static_cast<IMatterObject*>(body->GetUserValue());
                if (object->GetBody() == body && (object->GetForces() & forces) != 0 && IsLiving(*object))
                {
                    m_PlainFirings.push_back(object);
                }
            }
        }
        for (IMatterObject* const object : m_PlainFirings)
        {
            benchmark::DoNotOptimize(object);
            ++m_Fired;
        }
    }

private:
    BenchWorld m_World;
    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    std::unique_ptr<CMission> m_Mission;
    std::vector<CGameRegion*> m_Regions;
    long m_Fired = 0;
    std::vector<IMatterObject*> m_PlainFirings;
};

template <typename Round, void (Round::*Step)()> void TimeRounds(benchmark::State& state)
{
    Round round;
    for (auto _ : state)
    {
        (round.*Step)();
    }
}

void PrintPair(const std::map<std::string, TimeKeepingReporter::Times>& times, const char* setName,
               const char* plainName, const char* what)
{
    const auto triggers = times.find(setName);
    const auto plain = times.find(plainName);
    if (triggers == times.end() || plain == times.end() || plain->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%s, CPU time per round: trigger set %.3f ms, plain loop %.3f ms\n", what,
                triggers->second.cpu, plain->second.cpu);
    std::printf("trigger set / plain loop: %.2f\n", triggers->second.cpu / plain->second.cpu);
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    PrintPair(times, kTriggers, kPlain, "100 Alive target triggers over 2000 objects");
    PrintPair(times, kRegionTriggers, kRegionPlain, "100 Object at Region triggers over 10 regions");
    const auto battery = times.find(kBatteryTriggers);
    const auto nothing = times.find(kNothingTriggers);
    if (battery == times.end() || nothing == times.end() || nothing->second.cpu <= 0)
    {
        return;
    }
    std::printf(
        "\n100 Alive target triggers over 2000 objects, CPU time per round: Add Object Battery %.3f ms, "
        "Nothing %.3f ms\n",
        battery->second.cpu, nothing->second.cpu);
    std::printf("Add Object Battery / Nothing: %.2f\n", battery->second.cpu / nothing->second.cpu);
}

} // namespace

BENCHMARK(TimeRounds<TriggerRound, &TriggerRound::TriggerSetRound>)
    ->Name(kTriggers)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(TimeRounds<TriggerRound, &TriggerRound::PlainRound>)
    ->Name(kPlain)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(TimeRounds<RegionRound, &RegionRound::TriggerSetRound>)
    ->Name(kRegionTriggers)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(TimeRounds<RegionRound, &RegionRound::PlainRound>)
    ->Name(kRegionPlain)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(TimeRounds<EffectRound<kAddBatteryEffect>, &EffectRound<kAddBatteryEffect>::TriggerSetRound>)
    ->Name(kBatteryTriggers)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(TimeRounds<EffectRound<kNothingEffect>, &EffectRound<kNothingEffect>::TriggerSetRound>)
    ->Name(kNothingTriggers)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
