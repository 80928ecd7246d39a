// One fixed step of a running mission with 2,000 matter objects on a 50 x 40 grid around the view (about a
// fifth of them near enough to be active), each with a unit circle body: the activation pass, the objects'
// updates and the physics step.
//
// The peer measured in the same run is the plain loop of the same work: the same distance tests over a
// vector of the same objects, their updates, and one physics step of a world holding as many bodies.
// Prints the CPU time per step of both and their ratio.

#include "GameObject/MatterObject.h"
#include "Mission/Mission.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"

#include "StillTimeSource.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr float kSpacing = 2.5f;
constexpr double kStep = 1.0 / 30.0;
constexpr float kCameraHeight = -20.0f;
const char* const kMission = "MissionStep";
const char* const kPlain = "PlainStepLoop";

class BenchObject : public IMatterObject
{
public:
    explicit BenchObject(const Corvath::Vector3& position)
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
    void Update() override { benchmark::DoNotOptimize(m_Updates += 1); }

    long m_Updates = 0;
};

Corvath::Vector3 GridPoint(const int i)
{
    return {(static_cast<float>(i % kColumns) - kColumns / 2) * kSpacing,
            (static_cast<float>(i / kColumns) - kRows / 2) * kSpacing, 0.0f};
}

class MissionStep
{
public:
    MissionStep()
    {
        SGameSetup setup;
        setup.m_Clock = &m_SystemClock;
        m_Mission = std::make_unique<CMission>(setup, SMissionServices{});
        const Corvath::Vector3 eye{0.0f, 0.0f, kCameraHeight};
        m_Mission->GetCamera().SetPointTarget(&eye, nullptr);
        m_Mission->GetCamera().Snap();
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            auto* const object = new BenchObject(GridPoint(i));
            object->SetID(CGame::kFirstObjectId + static_cast<uint32_t>(i));
            m_Mission->AddObject(object);
            object->Release();
        }
        m_Mission->Initialize();
        m_Mission->Start();
        m_Mission->Update();
        m_Mission->SetRunning();
    }

    void Step()
    {
        m_SystemClock.m_Elapsed += kStep;
        m_Mission->Update();
    }

private:
    StillTimeSource m_Source;
    Corvath::SystemClock m_SystemClock{m_Source};
    std::unique_ptr<CMission> m_Mission;
};

class PlainStep
{
public:
    PlainStep()
    {
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            m_Objects.push_back(std::make_unique<BenchObject>(GridPoint(i)));
            Corvath::SCircleShapeDesc circle;
            Corvath::SBodyDesc desc;
            desc.m_Position = GridPoint(i);
            desc.m_Shapes.Append(&circle);
            // Bodies move only while their objects are active, as in the mission.
            desc.m_Dynamic = IsNear(desc.m_Position, m_Objects.back()->GetStartDistance());
            m_Bodies.emplace_back(Corvath::CBody::Create(desc));
            m_World.AddBody(m_Bodies.back().get());
        }
    }
    ~PlainStep()
    {
        for (const auto& body : m_Bodies)
        {
            m_World.RemoveBody(body.get());
        }
        for (auto& object : m_Objects)
        {
            object.release()->Release();
        }
    }
    PlainStep(const PlainStep&) = delete;
    PlainStep& operator=(const PlainStep&) = delete;

    void Step()
    {
        for (const auto& object : m_Objects)
        {
            const Corvath::Vector3 position = object->GetPosition();
            if (IsNear(position, object->GetEndDistance()))
            {
                object->Update();
            }
        }
        m_World.Step(static_cast<float>(kStep));
    }

private:
    static bool IsNear(const Corvath::Vector3& position, const float reach)
    {
        const float halfHeight = kCameraHeight * -0.5f;
        const float halfWidth = halfHeight * 1.3333334f;
        return std::fabs(position.x) <= reach + halfWidth && std::fabs(position.y) <= reach + halfHeight;
    }

    std::vector<std::unique_ptr<BenchObject>> m_Objects;
    std::vector<std::unique_ptr<Corvath::CBody>> m_Bodies;
    Corvath::CSimulation m_World;
};

template <typename Work> void TimeSteps(benchmark::State& state)
{
    Work work;
    for (auto _ : state)
    {
        work.Step();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto mission = times.find(kMission);
    const auto plain = times.find(kPlain);
    if (mission == times.end() || plain == times.end() || plain->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d objects, CPU time per step: mission %.3f ms, plain loop %.3f ms\n", kColumns * kRows,
                mission->second.cpu, plain->second.cpu);
    std::printf("mission / plain loop: %.2f\n", mission->second.cpu / plain->second.cpu);
}

} // namespace

BENCHMARK(TimeSteps<MissionStep>)->Name(kMission)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeSteps<PlainStep>)->Name(kPlain)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
