// One game step of 1,000 ships in a 40 x 25 grid: each steers toward a turning velocity and heading and
// fires two turrets (a missile launcher and a laser, every shot discarded by the running mission), then
// updates itself, and the physics world steps their bodies.
//
// The peer measured in the same run is the same 1,000 bodies stepped alone, their velocities set directly.
// Prints the CPU time per step of both and their ratio.

#include "Component/TurretComponent.h"
#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"
#include "Ship/Ship.h"

#include "Core/Particles/ParticleSystem.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/Collision/Space/GridSpace.h"
#include "Physics/ShapeDesc.h"
#include "Physics/Simulation.h"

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

// Both workloads place their bodies through MakeGridBody and take their motion from Wanted, so
// they differ in the ship code run on top of the physics step. TimeSteps builds one workload, then
// calls its Step once per timed iteration, and the workload's own step count and positions carry
// on from one iteration to the next. The two names below register the benchmarks and are also the
// keys PrintRatio looks them up by.
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr float kSpacing = 3.0f;
constexpr float kStep = 1.0f / 30.0f;
const char* const kShips = "ShipSteps";
const char* const kBodies = "BodiesAlone";

// Index i fills a row of 40 before starting the next. kRows / 2 is integer division, giving 12, so
// x runs from -60 to 57 and y from -36 to 36. For i = 41, column 1 and row 1 give (-57, -33).
Corvath::Vector3 GridPoint(const int i)
{
    return {(static_cast<float>(i % kColumns) - kColumns / 2) * kSpacing,
            (static_cast<float>(i / kColumns) - kRows / 2) * kSpacing, 0.0f};
}

// A grid space over the whole field, as a mission's map gives its world.
void AddSpace(Corvath::CSimulation& world)
{
    // No pointer to the space is kept here; each workload's destructor calls DeleteCollisionSpaces
    // on its world.
    world.AddCollisionSpace(new Corvath::CGridSpace(-100.0f, -100.0f, 200.0f, 200.0f, 50, 50));
}

std::unique_ptr<Corvath::CBody> MakeGridBody(const int i)
{
    Corvath::SCircleShapeDesc circle;
    Corvath::SBodyDesc desc;
    desc.m_Position = GridPoint(i);
    // The descriptor is handed the address of a local, so the body has to be created before this
    // function returns.
    desc.m_Shapes.Append(&circle);
    return std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc));
}

// The mission a ship sees: a clock and forces; every shot is counted and discarded.
class DiscardingMission final : public IRunningMission
{
public:
    // m_Group comes from m_Particles, so m_Particles must stay declared first. The constructor
    // registers this object globally and the destructor clears that, so two of these must not
    // overlap.
    DiscardingMission() : m_Group(m_Particles.CreateChild()) { SetRunningMission(this); }
    ~DiscardingMission() { SetRunningMission(nullptr); }
    DiscardingMission(const DiscardingMission&) = delete;
    DiscardingMission& operator=(const DiscardingMission&) = delete;

    void SpawnExplosion(float, const Corvath::Vector3&) override {}
    void SpawnImplosion(float, const Corvath::Vector3&) override {}
    CParticleSystem& GetParticleSystem() override { return m_Particles; }
    CParticleGroup& GetObjectParticleGroup() override { return *m_Group; }
    CParticleType* GetSharedParticleType() override { return nullptr; }
    double GetGameTime() const override { return m_Time; }
    float GetStepLength() const override { return kStep; }
    IShot* LaunchShot(const SShotSpec& spec) override
    {
        // A spec whose m_Number is 0 adds nothing to the count. DoNotOptimize keeps the compiler
        // from dropping the otherwise unread total.
        benchmark::DoNotOptimize(m_Shots += spec.m_Number != 0 ? 1 : 0);
        return nullptr;
    }

    double m_Time = 0.0;
    long m_Shots = 0;

private:
    CParticleSystem m_Particles;
    CParticleGroup* m_Group;
};

class BenchShip final : public CShip
{
public:
    // The id is i + 1, so ids run from 1 to 1,000 and 0 is not used.
    explicit BenchShip(const int i) : CShip(kMadeFromDefinition, static_cast<uint32_t>(i + 1))
    {
        SetBody(MakeGridBody(i));
        SObjectStats stats;
        stats.m_Engine = 8.0f;
        stats.m_ControlSpeed = 2.0f;
        stats.m_Shield = 100.0f;
        SetStats(stats);
        SetShield(100.0f, false);
        SetForces(1);
        SetOwnForces(1);
        InsertTurret(MakeTurret(kWeaponMissile, 0.2f), -1);
        InsertTurret(MakeTurret(kWeaponLaser, 0.5f), -1);
    }

private:
    static std::unique_ptr<CTurretComponent> MakeTurret(const int32_t type, const float rate)
    {
        auto turret = std::make_unique<CTurretComponent>(SComponentDesc{}, type);
        SCannonDesc cannon;
        cannon.m_Rate = rate;
        turret->InsertCannon(cannon, -1);
        // Resetting comes after the insertion so that it covers the new cannon.
        turret->ResetCannons();
        return turret;
    }
};

// The wanted velocity and heading of ship i at step n: a slow circle, each ship a little ahead of the last.
Corvath::Vector3 Wanted(const int i, const long n, float& heading)
{
    // In radians: ship 10 at step 50 gets 1.0 + 1.0 = 2.0, and a full turn takes about 314 steps.
    // The returned velocity has length 1.
    heading = static_cast<float>(n) * 0.02f + static_cast<float>(i) * 0.1f;
    return {std::cos(heading), std::sin(heading), 0.0f};
}

// The mission is declared first, so it is registered before any ship is built and outlives them
// all.
class ShipSteps
{
public:
    ShipSteps()
    {
        AddSpace(m_World);
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            m_Ships.push_back(new BenchShip(i));
            m_Ships.back()->SetActive(true);
            m_Ships.back()->AddToWorld(m_World);
        }
    }
    ~ShipSteps()
    {
        for (CShip* const ship : m_Ships)
        {
            // The ships are held as raw pointers and released here, while the world and the
            // mission still exist.
            ship->Release();
        }
        m_World.DeleteCollisionSpaces();
    }
    ShipSteps(const ShipSteps&) = delete;
    ShipSteps& operator=(const ShipSteps&) = delete;

    void Step()
    {
        // The clock moves before the ships steer, so the first step already runs at time 1/30.
        m_Mission.m_Time += kStep;
        for (size_t i = 0; i < m_Ships.size(); ++i)
        {
            float heading = 0.0f;
            const Corvath::Vector3 v = Wanted(static_cast<int>(i), m_Count, heading);
            m_Ships[i]->Steer(true, v, true, heading, 3, 1.0f, m_Mission.m_Time, kStep);
            m_Ships[i]->Update();
        }
        // The world steps once, after every ship has been steered and updated.
        m_World.Step(kStep);
        ++m_Count;
    }

private:
    DiscardingMission m_Mission;
    Corvath::CSimulation m_World;
    std::vector<CShip*> m_Ships;
    long m_Count = 0;
};

// The bodies belong to m_Bodies, and the world is given plain pointers. The destructor takes them
// out of the world first, because m_Bodies is destroyed before m_World.
class BodiesAlone
{
public:
    BodiesAlone()
    {
        AddSpace(m_World);
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            m_Bodies.push_back(MakeGridBody(i));
            m_World.AddBody(m_Bodies.back().get());
        }
    }
    ~BodiesAlone()
    {
        for (const auto& body : m_Bodies)
        {
            m_World.RemoveBody(body.get());
        }
        m_World.DeleteCollisionSpaces();
    }
    BodiesAlone(const BodiesAlone&) = delete;
    BodiesAlone& operator=(const BodiesAlone&) = delete;

    void Step()
    {
        for (size_t i = 0; i < m_Bodies.size(); ++i)
        {
            float heading = 0.0f;
            const Corvath::Vector3 v = Wanted(static_cast<int>(i), m_Count, heading);
            // The unit vector is scaled by 8, the same number as the ships' m_Engine; the heading
            // is not used here.
            m_Bodies[i]->SetVelocity({v.x * 8.0f, v.y * 8.0f, 0.0f});
        }
        m_World.Step(kStep);
        ++m_Count;
    }

private:
    Corvath::CSimulation m_World;
    std::vector<std::unique_ptr<Corvath::CBody>> m_Bodies;
    long m_Count = 0;
};

template <typename Work> void TimeSteps(benchmark::State& state)
{
    // Construction and destruction fall outside the timed loop, and each run of the benchmark
    // starts from a fresh grid.
    Work work;
    for (auto _ : state)
    {
        work.Step();
    }
}

// Nothing is printed when either result is missing, as when a filter leaves one out, or when the
// divisor is not positive. Times of 6 ms and 2 ms print a ratio of 3.00.
void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto ships = times.find(kShips);
    const auto bodies = times.find(kBodies);
    if (ships == times.end() || bodies == times.end() || bodies->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d ships, CPU time per step: ships %.3f ms, bodies alone %.3f ms\n", kColumns * kRows,
                ships->second.cpu, bodies->second.cpu);
    std::printf("ships / bodies alone: %.2f\n", ships->second.cpu / bodies->second.cpu);
}

} // namespace

BENCHMARK(TimeSteps<ShipSteps>)->Name(kShips)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeSteps<BodiesAlone>)->Name(kBodies)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
