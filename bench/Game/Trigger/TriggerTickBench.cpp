// One trigger round of a busy mission: 100 preserved triggers, each with target forces of one force bit and
// the condition "alive" on "<Current>", over 2,000 matter objects spread over the eight forces (every tenth
// one destroyed). Each round evaluates every trigger for every candidate and fires it for the living ones
// of its force, about 22,500 firings.
//
// The peer measured in the same run is the plain loop of the same round: for each trigger, each object of
// a shared force that is alive is noted as a firing, and then each firing is counted.
// Prints the CPU time per round of both and their ratio.

#include "GameObject/MatterObject.h"
#include "Trigger/TriggerSet.h"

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
constexpr double kStep = 1.0 / 30.0;
const char* const kTriggers = "TriggerTick";
const char* const kPlain = "PlainTriggerLoop";

class BenchObject : public IMatterObject
{
public:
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
            auto* const object = new BenchObject();
            object->SetForces(1u << (i % 8));
            if (i % 10 == 9)
            {
                object->Destroy();
            }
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

class AliveCondition : public ICondition
{
public:
    AliveCondition()
    {
        m_TypeId = 206;
        CTriggerOption& object = m_Options.emplace_back(kOptionObject);
        object.m_Set = true;
        object.m_Id = kCurrentObjectId;
    }

    ICondition* Clone() const override { return new AliveCondition(); }
    bool Check(IGameObject* target) override { return target != nullptr && target->IsAlive(); }
    void Reset() override {}
    bool ReadsNetworkedVariable() const override { return false; }
};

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
            trigger.AddCondition(std::make_unique<AliveCondition>());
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
                if ((object->GetForces() & forces) != 0 && object->IsAlive())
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

template <void (TriggerRound::*Round)()> void TimeRounds(benchmark::State& state)
{
    TriggerRound round;
    for (auto _ : state)
    {
        (round.*Round)();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto triggers = times.find(kTriggers);
    const auto plain = times.find(kPlain);
    if (triggers == times.end() || plain == times.end() || plain->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d target triggers over %d objects, CPU time per round: trigger set %.3f ms, plain loop "
                "%.3f ms\n",
                kTriggerCount, kObjectCount, triggers->second.cpu, plain->second.cpu);
    std::printf("trigger set / plain loop: %.2f\n", triggers->second.cpu / plain->second.cpu);
}

} // namespace

BENCHMARK(TimeRounds<&TriggerRound::TriggerSetRound>)
    ->Name(kTriggers)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(TimeRounds<&TriggerRound::PlainRound>)->Name(kPlain)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
