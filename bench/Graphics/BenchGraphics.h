#pragma once

#include "Graphics/DXGraphics.h"
#include "Graphics/GraphicsAdapterDX.h"

#include "platform/gpu/OpenGlDevice.h"
#include "platform/gpu/RecordingDevice.h"

#include <memory>
#include <utility>
#include <vector>

// A graphics object whose one adapter offers exactly the benchmark's mode, on the device the maker makes;
// null when the device cannot be made.
inline std::unique_ptr<Corvath::CDXGraphics>
MakeBenchGraphics(Corvath::SGraphicsPlatform::DeviceMaker makeDevice, int32_t width, int32_t height)
{
    Corvath::SGraphicsPlatform platform;
    platform.makeDevice = std::move(makeDevice);
    platform.listAdapters = [width, height](std::vector<std::unique_ptr<Corvath::IGraphicsAdapter>>& adapters)
    {
        auto adapter = std::make_unique<Corvath::CDXGraphicsAdapter>();
        adapter->Initialize(0, "bench",
                            [width, height](const platform::gpu::Format format)
                            {
                                return std::vector<platform::gpu::DisplayMode>{{static_cast<uint32_t>(width),
                                                                                static_cast<uint32_t>(height),
                                                                                60, format}};
                            });
        adapters.push_back(std::move(adapter));
        return true;
    };
    auto graphics = std::make_unique<Corvath::CDXGraphics>(std::move(platform));
    if (!graphics->Initialize() || !graphics->CreateDevice(nullptr, 0, width, height, 1000, 60, false))
    {
        return nullptr;
    }
    return graphics;
}

// On OpenGL, presenting into the window.
inline std::unique_ptr<Corvath::CDXGraphics> MakeGlGraphics(SDL_Window* window, int32_t width, int32_t height)
{
    return MakeBenchGraphics([window](Corvath::CSystem*, const platform::gpu::PresentParameters& parameters,
                                      std::unique_ptr<platform::gpu::Device>& device)
                             { return platform::gpu::CreateOpenGlDevice(window, parameters, device); },
                             width, height);
}

// On a device that logs every call; recording points at it while the graphics object lives.
inline std::unique_ptr<Corvath::CDXGraphics> MakeRecordingGraphics(int32_t width, int32_t height,
                                                                   platform::gpu::RecordingDevice*& recording)
{
    return MakeBenchGraphics(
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
