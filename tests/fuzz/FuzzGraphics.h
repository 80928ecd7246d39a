#pragma once

// A graphics object on a recording device, made on first use and kept for the whole run: the option factory
// makes options, and meshes make buffers, only while a graphics object exists.

#include "Graphics/DXGraphics.h"

#include "platform/gpu/RecordingDevice.h"

#include <memory>
#include <utility>
#include <vector>

inline Corvath::CDXGraphics& FuzzGraphics()
{
    static Corvath::CDXGraphics* const graphics = []
    {
        Corvath::SGraphicsPlatform platform;
        platform.makeDevice = [](Corvath::CSystem*, const platform::gpu::PresentParameters& parameters,
                                 std::unique_ptr<platform::gpu::Device>& device)
        {
            std::unique_ptr<platform::gpu::RecordingDevice> recording;
            const platform::gpu::Result result = platform::gpu::CreateRecordingDevice(parameters, recording);
            device = std::move(recording);
            return result;
        };
        platform.listAdapters = [](std::vector<std::unique_ptr<Corvath::IGraphicsAdapter>>&) { return true; };
        return new Corvath::CDXGraphics(std::move(platform));
    }();
    return *graphics;
}
