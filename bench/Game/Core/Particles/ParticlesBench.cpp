// 15,000 live particles, the game's limit, in the game's particle set: a fountain of the additive type in
// the fade-and-size group keeps the system full (as many are born as die each frame), each new particle
// placed, coloured and given a shape by the shared commands. A frame is one update of 1/60 s and one draw
// on a recording device, whose call log is cleared after each frame.
//
// The peer measured in the same run does the least the same frame needs, on plain arrays: it ages and moves
// 15,000 particles, fades and sizes them, turns each quad by its orientation into a batch of vertices and
// draws the batches through the same graphics object. Prints the CPU time per frame of both and their ratio.

#include "Core/Particles/GameParticleSet.h"
#include "Core/Particles/ParticleEmitter.h"
#include "Core/Particles/ParticleGeometry.h"
#include "Core/Particles/ParticleVertex.h"

#include "BenchGraphics.h"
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

constexpr int32_t kParticleCount = CGameParticleSet::kLiveLimit;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int32_t kBatchVertices = CParticleSystem::kBatchTriangles * 3;
const char* const kEngine = "GameParticles";
const char* const kPlain = "PlainParticleLoop";

struct PlainParticle
{
    float position[3];
    float velocity[3];
    float colour[4];
    float orientation[4];
    float age;
    float life;
    float startSize;
    float endSize;
};

class ParticleFrame
{
public:
    ParticleFrame() : m_Set(nullptr)
    {
        platform::gpu::RecordingDevice* recording = nullptr;
        m_Graphics = MakeRecordingGraphics(64, 64, recording);
        m_Recording = recording;

        m_Set.m_RandomGeometry.m_Geometries = {0, 3, 7, 12};
        m_Set.m_LocationSphere.m_DistanceMaximum = 5.0f;
        SParticleEmitter& fountain = *m_Set.m_System.CreateEmitter();
        fountain.type = m_Set.m_Additive;
        fountain.group = m_Set.m_FadeAndSizeGroup;
        fountain.budgetClass = 0;
        fountain.budgetExempt = true;
        fountain.rateMinimum = static_cast<float>(kParticleCount);
        fountain.rateMaximum = static_cast<float>(kParticleCount);
        fountain.particleLife = 1.0f;
        fountain.endTemplate.size = 3.0f;
        fountain.AddCommand(&m_Set.m_LocationSphere);
        fountain.AddCommand(&m_Set.m_ExplosionColour);
        fountain.AddCommand(&m_Set.m_RandomGeometry);
        for (int frame = 0; frame < 120; ++frame)
        {
            m_Set.m_System.Update(kFrameTime);
        }

        RandGen random;
        random.SetSeed(1);
        m_Plain.resize(kParticleCount);
        for (PlainParticle& particle : m_Plain)
        {
            particle = {{random.NextFloat(), random.NextFloat(), 0.0f},
                        {random.NextFloat() - 0.5f, random.NextFloat() - 0.5f, 0.0f},
                        {1.0f, 0.5f, 1.0f, 1.0f},
                        {0.0f, 0.0f, 0.0f, 1.0f},
                        random.NextFloat(),
                        1.0f,
                        1.0f,
                        3.0f};
        }
        m_Quad.SetQuad(1.0f, 1.0f);
        m_Batch.resize(kBatchVertices);
    }

    bool IsReady() const { return m_Graphics != nullptr && m_Set.m_System.GetLiveCount() == kParticleCount; }

    void EngineFrame()
    {
        m_Set.m_System.Update(kFrameTime);
        m_Set.m_System.Draw(*m_Graphics);
        m_Recording->ClearCalls();
    }

    void PlainFrame()
    {
        int32_t vertices = 0;
        for (PlainParticle& particle : m_Plain)
        {
            particle.age += kFrameTime;
            if (particle.age > particle.life)
            {
                particle.age = 0.0f;
            }
            for (int axis = 0; axis < 3; ++axis)
            {
                particle.position[axis] += particle.velocity[axis] * kFrameTime;
            }
            const float a = particle.age / particle.life;
            particle.colour[3] = 1.0f - std::sqrt(a);
            SParticleData data;
            data.size = particle.startSize + (particle.endSize - particle.startSize) * a;
            for (int i = 0; i < 3; ++i)
            {
                data.position[i] = particle.position[i];
            }
            for (int i = 0; i < 4; ++i)
            {
                data.colour[i] = particle.colour[i];
                data.orientation[i] = particle.orientation[i];
            }
            if (vertices + 6 > kBatchVertices)
            {
                DrawPlainBatch(vertices);
                vertices = 0;
            }
            WriteParticleVertices(data, m_Quad, &m_Batch[static_cast<size_t>(vertices)]);
            vertices += 6;
        }
        DrawPlainBatch(vertices);
        m_Recording->ClearCalls();
    }

private:
    void DrawPlainBatch(int32_t vertices)
    {
        m_Graphics->DrawUserPrimitives(m_Batch.data(), 4, sizeof(SParticleVertex), vertices / 3);
    }

    CGameParticleSet m_Set;
    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
    platform::gpu::RecordingDevice* m_Recording = nullptr;
    std::vector<PlainParticle> m_Plain;
    SParticleGeometry m_Quad;
    std::vector<SParticleVertex> m_Batch;
};

template <void (ParticleFrame::*Frame)()> void TimeFrames(benchmark::State& state)
{
    ParticleFrame frame;
    if (!frame.IsReady())
    {
        state.SkipWithError("the graphics object or the full particle system could not be made");
        return;
    }
    for (auto _ : state)
    {
        (frame.*Frame)();
    }
}

void PrintRatio(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto engine = times.find(kEngine);
    const auto plain = times.find(kPlain);
    if (engine == times.end() || plain == times.end() || plain->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d live particles, CPU time per frame: particle system %.3f ms, plain loop %.3f ms\n",
                kParticleCount, engine->second.cpu, plain->second.cpu);
    std::printf("particle system / plain loop: %.2f\n", engine->second.cpu / plain->second.cpu);
}

} // namespace

BENCHMARK(TimeFrames<&ParticleFrame::EngineFrame>)
    ->Name(kEngine)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(TimeFrames<&ParticleFrame::PlainFrame>)->Name(kPlain)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatio);
}
