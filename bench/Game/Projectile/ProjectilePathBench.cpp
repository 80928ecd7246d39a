// One step of 500 bullets whose paths are the cannons' default equations ("t" along the barrel, "0"
// across it), each evaluated through the equation solver and turned by the bullet's path angle.
//
// The peer measured in the same run is the same 500 bullets moved along the same straight lines by plain
// arithmetic, without the solver. Prints the CPU time per step of both and their ratio.

#include "GameObject/RunningMission.h"
#include "GameScript/EquationSolver.h"
#include "Projectile/Projectile.h"

#include "Core/Particles/ParticleSystem.h"

#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kBullets = 500;
constexpr float kStep = 1.0f / 30.0f;
constexpr float kSpeed = 12.0f;
const char* const kPaths = "BulletPaths";
const char* const kLines = "StraightLines";

// What a bullet sees of the mission: nothing but the particles it does not use.
class QuietMission final : public IRunningMission
{
public:
    QuietMission() : m_Group(m_Particles.CreateChild()) { SetRunningMission(this); }
    ~QuietMission() { SetRunningMission(nullptr); }
    QuietMission(const QuietMission&) = delete;
    QuietMission& operator=(const QuietMission&) = delete;

    void SpawnExplosion(float, const Corvath::Vector3&) override {}
    void SpawnImplosion(float, const Corvath::Vector3&) override {}
    CParticleSystem& GetParticleSystem() override { return m_Particles; }
    CParticleGroup& GetObjectParticleGroup() override { return *m_Group; }
    CParticleType* GetSharedParticleType() override { return nullptr; }

private:
    CParticleSystem m_Particles;
    CParticleGroup* m_Group;
};

// Bullet i leaves the origin at its own angle, on a carrier drifting along x; it never expires.
SShotSpec BulletSpec(const int i)
{
    SShotSpec spec;
    spec.m_WeaponType = kWeaponBullet;
    spec.m_Life = -1.0f;
    spec.m_Strength = 1.0f;
    spec.m_Size1 = 0.1f;
    spec.m_Velocity = {1.0f, 0.0f, 0.0f};
    spec.m_PathTimeFactor = kSpeed;
    spec.m_PathAngle = static_cast<float>(i) * 0.0125f;
    return spec;
}

class Bullets
{
public:
    explicit Bullets(const bool paths)
    {
        for (int i = 0; i < kBullets; ++i)
        {
            CProjectile* const bullet = CProjectile::Create(BulletSpec(i));
            if (paths)
            {
                bullet->SetEquationX(m_Solver.Compile("t"));
                bullet->SetEquationY(m_Solver.Compile("0"));
            }
            m_Bullets.push_back(bullet);
        }
    }
    ~Bullets()
    {
        for (CProjectile* const bullet : m_Bullets)
        {
            bullet->Release();
        }
    }
    Bullets(const Bullets&) = delete;
    Bullets& operator=(const Bullets&) = delete;

    void StepPaths()
    {
        for (CProjectile* const bullet : m_Bullets)
        {
            benchmark::DoNotOptimize(bullet->Update(kStep));
        }
    }
    void StepLines()
    {
        m_Age += kStep;
        for (size_t i = 0; i < m_Bullets.size(); ++i)
        {
            const float angle = static_cast<float>(i) * 0.0125f;
            const float along = kSpeed * m_Age;
            m_Bullets[i]->MoveTo({m_Age + along * std::cos(angle), along * std::sin(angle), 0.0f});
        }
    }

private:
    QuietMission m_Mission;
    CEquationSolver m_Solver;
    std::vector<CProjectile*> m_Bullets;
    float m_Age = 0.0f;
};

void TimePaths(benchmark::State& state)
{
    Bullets bullets(true);
    for (auto _ : state)
    {
        bullets.StepPaths();
    }
}

void TimeLines(benchmark::State& state)
{
    Bullets bullets(false);
    for (auto _ : state)
    {
        bullets.StepLines();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto paths = times.find(kPaths);
    const auto lines = times.find(kLines);
    if (paths == times.end() || lines == times.end() || lines->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d bullets, CPU time per step: solver paths %.3f ms, straight lines %.3f ms\n", kBullets,
                paths->second.cpu, lines->second.cpu);
    std::printf("solver paths / straight lines: %.2f\n", paths->second.cpu / lines->second.cpu);
}
} // namespace

BENCHMARK(TimePaths)->Name(kPaths)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeLines)->Name(kLines)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
