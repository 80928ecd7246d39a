// One game step of 500 enemy pilots whose AI script function runs every step: it reads the pilot's place,
// asks for the closest player, chases it and fires, as the shipped pilots do, in protected mode under the
// script state's budgets; then the pilots' chase and attack patterns run.
//
// The peer measured in the same run is the same 500 pilots with the same patterns and no script function:
// the ratio is what the script calls cost over the patterns alone.
// Prints the CPU time per step of both and their ratio.

#include "Enemy/Enemy.h"
#include "GameObject/MatterObject.h"
#include "GameScript/GameScript.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"

#include "TestFlyer.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kEnemyCount = 500;
constexpr float kStep = 1.0f / 30.0f;
const char* const kScripted = "ScriptedEnemiesStep";
const char* const kPatterns = "PatternEnemiesStep";

const char* const kScript = "AIFunction.Hunt = 'Hunt'\n"
                            "function Hunt(me)\n"
                            "  local x, y = AI.GetMyLocation()\n"
                            "  local target = Mission.GetClosestPlayer()\n"
                            "  AI.ChaseMovement(target)\n"
                            "  AI.AttackCharacter(target)\n"
                            "  if x > 0 then AI.Fire(1) end\n"
                            "end\n";

// A small matter object: one unit circle at a point.
class CBenchObject final : public IMatterObject
{
public:
    explicit CBenchObject(const Corvath::Vector3& position)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Position = position;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

class CBenchGame final : public IScriptGame
{
public:
    explicit CBenchGame(ICharacter* player) : m_Player(player) {}
    ICharacter* GetPlayer(int32_t slot) const override { return slot == 0 ? m_Player : nullptr; }
    bool IsPlayerLive(int32_t slot) const override { return slot == 0; }
    Corvath::Vector3 GetPlayerPosition(int32_t) const override
    {
        return m_Player->GetControlledObject()->GetPosition();
    }

private:
    ICharacter* m_Player;
};

struct ReleaseObject
{
    void operator()(IGameObject* object) const { object->Release(); }
};

class EnemyStep
{
public:
    explicit EnemyStep(const bool scripted)
        : m_PlayerObject(new CBenchObject({0, 0, 0})), m_Player(m_PlayerObject.get(), "Player 1"),
          m_Game(&m_Player)
    {
        m_Host.SetGame(&m_Game);
        if (!m_Host.LoadScriptText(kScript, "bench"))
        {
            std::printf("The bench script could not be loaded\n");
        }
        for (int i = 0; i < kEnemyCount; ++i)
        {
            const float x = static_cast<float>(i % 50) - 25.0f;
            const float y = static_cast<float>(i / 50) * 2.0f + 5.0f;
            m_Objects.emplace_back(new CBenchObject({x, y, 0}));
            auto enemy = std::make_unique<CEnemy>(*m_Objects.back());
            enemy->SetScript(scripted ? "Hunt" : "", {});
            enemy->ChaseMovement(&m_Player);
            enemy->AttackCharacter(&m_Player);
            m_Enemies.push_back(std::move(enemy));
        }
        SetEnemyScriptHost(&m_Host);
    }
    ~EnemyStep() { SetEnemyScriptHost(nullptr); }
    EnemyStep(const EnemyStep&) = delete;
    EnemyStep& operator=(const EnemyStep&) = delete;

    void Step()
    {
        m_Time += kStep;
        for (const auto& enemy : m_Enemies)
        {
            enemy->Update(m_Time, kStep);
        }
    }

private:
    std::unique_ptr<CBenchObject, ReleaseObject> m_PlayerObject;
    // The player the pilots chase.
    CTestFlyer m_Player;
    CBenchGame m_Game;
    CGameScript m_Host;
    std::vector<std::unique_ptr<CBenchObject, ReleaseObject>> m_Objects;
    std::vector<std::unique_ptr<CEnemy>> m_Enemies;
    double m_Time = 0.0;
};

template <bool Scripted> void TimeSteps(benchmark::State& state)
{
    EnemyStep step(Scripted);
    for (auto _ : state)
    {
        step.Step();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto scripted = times.find(kScripted);
    const auto patterns = times.find(kPatterns);
    if (scripted == times.end() || patterns == times.end() || patterns->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d enemies, CPU time per step: scripted %.4f ms, patterns only %.4f ms\n", kEnemyCount,
                scripted->second.cpu, patterns->second.cpu);
    std::printf("Scripted / patterns only: %.2f\n", scripted->second.cpu / patterns->second.cpu);
}

} // namespace

BENCHMARK(TimeSteps<true>)->Name(kScripted)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeSteps<false>)->Name(kPatterns)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
