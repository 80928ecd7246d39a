#pragma once

#include "Graphics/DXGraphics.h"
#include "Graphics/GraphicsAdapterDX.h"

#include "platform/gpu/OpenGlDevice.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A graphics object whose one adapter offers exactly one mode of the given size, on the device the maker
// makes; null when the device cannot be made. Tests and benchmarks draw at a size they choose this way.
inline std::unique_ptr<Corvath::CDXGraphics>
MakeOneModeGraphics(Corvath::SGraphicsPlatform::DeviceMaker makeDevice, const int32_t width,
                    const int32_t height)
{
    Corvath::SGraphicsPlatform platform;
    platform.makeDevice = std::move(makeDevice);
    platform.listAdapters = [width, height](std::vector<std::unique_ptr<Corvath::IGraphicsAdapter>>& adapters)
    {
        auto adapter = std::make_unique<Corvath::CDXGraphicsAdapter>();
        adapter->Initialize(0, "one mode",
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

// The same on an OpenGL device presenting into the given window.
inline std::unique_ptr<Corvath::CDXGraphics> MakeWindowGraphics(SDL_Window* const window, const int32_t width,
                                                                const int32_t height)
{
    return MakeOneModeGraphics([window](Corvath::CSystem*, const platform::gpu::PresentParameters& parameters,
                                        std::unique_ptr<platform::gpu::Device>& device)
                               { return platform::gpu::CreateOpenGlDevice(window, parameters, device); },
                               width, height);
}
