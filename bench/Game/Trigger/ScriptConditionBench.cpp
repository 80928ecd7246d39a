// One trigger round of 100 preserved triggers whose condition is a script-declared one that answers true,
// each call running in protected mode under the script state's budgets.
//
// The peer measured in the same run is the same round with the built-in condition Always in every trigger:
// the ratio is what calling into the script costs over the round itself.
// Prints the CPU time per round of both and their ratio.

#include "Trigger/ConditionCatalog.h"
#include "Trigger/CustomLuaRegistry.h"
#include "Trigger/TriggerSet.h"

#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr int kTriggerCount = 100;
constexpr uint32_t kAlways = 1;
constexpr uint32_t kScriptTrue = CustomLuaRegistry::kFirstMissionConditionId;
constexpr double kStep = 1.0 / 30.0;
const char* const kScripted = "ScriptConditionRound";
const char* const kAlwaysRound = "AlwaysRound";

class EmptyWorld : public ITriggerWorld
{
public:
    bool IsCampaign() const override { return false; }
    IGameObject* GetPlayerShip(int) const override { return nullptr; }
    uint32_t GetObjectCount() const override { return 0; }
    IGameObject* GetObjectAt(uint32_t) const override { return nullptr; }
    void ClearVariableNetworkMarks() override {}
};

class NoEffect : public IEffect
{
public:
    IEffect* Clone() const override { return new NoEffect(); }
    void Execute(IGameObject* /*target*/) override {}
};

void DeclareScriptCondition()
{
    static const bool declared = CustomLuaRegistry::Instance().RunDeclarations(
        "CustomLuaConditions[1] = { name = 'True', check = function(self) return true end }", "bench");
    if (!declared)
    {
        std::printf("The script condition could not be declared\n");
    }
}

class ConditionRound
{
public:
    explicit ConditionRound(uint32_t conditionId)
        : m_Set(STriggerContext{nullptr, &m_World, nullptr, nullptr})
    {
        DeclareScriptCondition();
        for (int t = 0; t < kTriggerCount; ++t)
        {
            CTrigger& trigger = *m_Set.CreateTrigger();
            trigger.m_Preserved = true;
            trigger.AddCondition(std::unique_ptr<ICondition>(CreateCondition(conditionId, false, nullptr)));
            trigger.AddEffect(std::make_unique<NoEffect>());
        }
        m_Set.Prepare();
    }

    void Round() { m_Set.Tick(kStep); }

private:
    EmptyWorld m_World;
    CTriggerSet m_Set;
};

template <uint32_t ConditionId> void TimeRounds(benchmark::State& state)
{
    ConditionRound round(ConditionId);
    for (auto _ : state)
    {
        round.Round();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto scripted = times.find(kScripted);
    const auto always = times.find(kAlwaysRound);
    if (scripted == times.end() || always == times.end() || always->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d preserved triggers, CPU time per round: script condition %.4f ms, Always %.4f ms\n",
                kTriggerCount, scripted->second.cpu, always->second.cpu);
    std::printf("Script condition / Always: %.2f\n", scripted->second.cpu / always->second.cpu);
}

} // namespace

BENCHMARK(TimeRounds<kScriptTrue>)->Name(kScripted)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeRounds<kAlways>)->Name(kAlwaysRound)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
