#pragma once

#include "Graphics/StandardVertexLayouts.h"

#include "platform/gpu/RecordingDevice.h"

#include "BenchGlWindow.h"
#include "CallCounts.h"
#include "GlCallCounter.h"
#include "OneModeGraphics.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

// A vertex of the engine's position, colour and texture-coordinate layout.
struct TexturedVertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(TexturedVertex) == Corvath::kPositionColorTexCoordVertexSize);

// On a device that logs every call; recording points at it while the graphics object lives.
inline std::unique_ptr<Corvath::CDXGraphics> MakeRecordingGraphics(int32_t width, int32_t height,
                                                                   platform::gpu::RecordingDevice*& recording)
{
    return MakeOneModeGraphics(
        [&recording](Corvath::CSystem*, const platform::gpu::PresentParameters& parameters,
                     std::unique_ptr<platform::gpu::Device>& device)
        {
            std::unique_ptr<platform::gpu::RecordingDevice> made;
            const platform::gpu::Result result = platform::gpu::CreateRecordingDevice(parameters, made);
            recording = made.get();
            device = std::move(made);
            return result;
        },
        width, height);
}

// Times frames of a scene drawn on OpenGL in a window of the given size. Scene is built on the
// graphics object and answers IsReady; drawFrame(scene) draws one frame.
template <typename Scene, typename DrawFrame>
void TimeFramesOnGl(benchmark::State& state, int32_t size, DrawFrame drawFrame)
{
    const BenchGlWindow window(size, size);
    if (!window.IsOpen())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    const std::unique_ptr<Corvath::CDXGraphics> graphics = MakeWindowGraphics(window.Get(), size, size);
    if (graphics == nullptr)
    {
        state.SkipWithError("no OpenGL device");
        return;
    }
    Scene scene(*graphics);
    if (!scene.IsReady())
    {
        state.SkipWithError("the scene's resources could not be made");
        return;
    }
    for (auto _ : state)
    {
        drawFrame(scene);
    }
}

// Prints the device calls of a steady frame (the second: the first also sets what stays set).
template <typename Scene, typename DrawFrame>
void PrintSteadyFrameCalls(const char* label, int32_t size, DrawFrame drawFrame)
{
    platform::gpu::RecordingDevice* recording = nullptr;
    const std::unique_ptr<Corvath::CDXGraphics> graphics = MakeRecordingGraphics(size, size, recording);
    if (graphics == nullptr)
    {
        std::printf("no recording device\n");
        return;
    }
    Scene scene(*graphics);
    if (!scene.IsReady())
    {
        std::printf("the scene's resources could not be made on the recording device\n");
        return;
    }
    drawFrame(scene);
    recording->ClearCalls();
    drawFrame(scene);
    PrintCallCounts(label, recording->GetCalls());
}

// Prints the GL calls of a steady frame of a scene drawn on OpenGL (the third: the first two also make the
// generated programs and set what stays set) and answers them; an empty tally when OpenGL is missing.
template <typename Scene, typename DrawFrame>
GlCallTally PrintSteadyFrameGlCalls(const char* label, int32_t size, uint64_t drawsPerFrame,
                                    DrawFrame drawFrame)
{
    const BenchGlWindow window(size, size);
    const std::unique_ptr<Corvath::CDXGraphics> graphics =
        window.IsOpen() ? MakeWindowGraphics(window.Get(), size, size) : nullptr;
    if (graphics == nullptr)
    {
        std::printf("%s: no OpenGL device\n", label);
        return {};
    }
    Scene scene(*graphics);
    if (!scene.IsReady())
    {
        std::printf("%s: the scene's resources could not be made\n", label);
        return {};
    }
    drawFrame(scene);
    drawFrame(scene);
    const GlCallTally calls = CountGlCalls([&] { drawFrame(scene); });
    PrintGlCalls(label, calls, drawsPerFrame);
    return calls;
}
