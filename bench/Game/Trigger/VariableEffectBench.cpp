// One trigger round of a mission whose score is kept by triggers: 1,000 preserved triggers, each with the
// condition Always and the effect Add Variable, which adds 1 to the variable "Score" and then refreshes the
// 20 game elements that show it (the mission menu here writes each element's text, as the overlay does).
//
// The peer measured in the same run is the same round with the effect Nothing in every trigger: the ratio
// is what writing the variable and refreshing its elements costs over the round itself.
// Prints the CPU time per round of both and their ratio.

#include "Core/GameElement.h"
#include "Core/GameVariable.h"
#include "Mission/Mission.h"
#include "Trigger/ConditionCatalog.h"
#include "Trigger/EffectCatalog.h"
#include "Trigger/TriggerSet.h"

#include "System/SystemClock.h"

#include "StillTimeSource.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr int kTriggerCount = 1000;
constexpr int kElementCount = 20;
constexpr uint32_t kAlways = 1;
constexpr uint32_t kNothing = 1;
constexpr uint32_t kAddVariable = 40;
constexpr double kStep = 1.0 / 30.0;
const char* const kAdding = "AddVariableRound";
const char* const kNothingRound = "NothingRound";

// The texts of the elements bound to a variable: a prefix and the value, as the overlay writes them.
class TextMenu final : public IMissionMenu
{
public:
    void UpdateInterface() override {}
    void UpdateElements(CMission&) override {}
    void ShowPlayerBackdrop(int32_t, bool) override {}
    void SetPlayerBackdropColor(int32_t, uint32_t) override {}
    bool IsWidescreen() const override { return false; }
    void Resize(int32_t, int32_t) override {}
    void SetElementVisible(SGameElement& element, bool visible) override { element.m_Visible = visible; }
    void RefreshVariableTexts(const CGame& game, const SVariable& variable) override
    {
        for (int32_t i = 0; i < game.GetElementCount(); ++i)
        {
            SGameElement* const element = game.GetElement(i);
            if (element->m_Mapping == ELEMENT_MAPS_VARIABLE && element->m_Variable == &variable)
            {
                element->m_Text = "Score: " + std::to_string(static_cast<int>(variable.m_Value));
            }
        }
    }
};

class VariableRound
{
public:
    explicit VariableRound(uint32_t effectId)
    {
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        SMissionServices services;
        services.m_MissionMenu = &m_Menu;
        m_Mission = std::make_unique<CMission>(setup, services);
        SVariable* const score = m_Mission->CreateVariable();
        for (int i = 0; i < kElementCount; ++i)
        {
            SGameElement* const element = m_Mission->CreateElement();
            element->m_Mapping = ELEMENT_MAPS_VARIABLE;
            element->m_LinkedId = score->m_Id;
            element->m_Variable = score;
        }
        CTriggerSet& set = *m_Mission->GetTriggerSet();
        for (int t = 0; t < kTriggerCount; ++t)
        {
            CTrigger& trigger = *set.CreateTrigger();
            trigger.m_Preserved = true;
            trigger.AddCondition(std::unique_ptr<ICondition>(CreateCondition(kAlways, m_Mission.get())));
            std::unique_ptr<IEffect> effect(CreateEffect(effectId, m_Mission.get()));
            for (uint32_t o = 0; o < effect->GetOptionCount(); ++o)
            {
                CTriggerOption& option = effect->GetOption(o);
                option.m_Set = true;
                option.m_Constant = 1.0f;
                option.m_Id = static_cast<uint32_t>(score->m_Id);
            }
            trigger.AddEffect(std::move(effect));
        }
        set.Prepare();
    }

    void Round() { m_Mission->GetTriggerSet()->Tick(kStep); }

private:
    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    TextMenu m_Menu;
    std::unique_ptr<CMission> m_Mission;
};

template <uint32_t EffectId> void TimeRounds(benchmark::State& state)
{
    VariableRound round(EffectId);
    for (auto _ : state)
    {
        round.Round();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto adding = times.find(kAdding);
    const auto nothing = times.find(kNothingRound);
    if (adding == times.end() || nothing == times.end() || nothing->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d preserved Always triggers, %d elements showing the variable, CPU time per round: Add "
                "Variable %.3f ms, Nothing %.3f ms\n",
                kTriggerCount, kElementCount, adding->second.cpu, nothing->second.cpu);
    std::printf("Add Variable / Nothing: %.2f\n", adding->second.cpu / nothing->second.cpu);
}

} // namespace

BENCHMARK(TimeRounds<kAddVariable>)->Name(kAdding)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeRounds<kNothing>)->Name(kNothingRound)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
