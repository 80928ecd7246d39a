#pragma once

// A graphics object with a recording device, made on first use and kept for the whole run: the option
// factory makes options, and meshes make buffers, only while a graphics object exists. Null calls only when
// the device cannot be made, which ends the run.

#include "Graphics/DXGraphics.h"
#include "Graphics/GraphicsAdapterDX.h"

#include "platform/gpu/RecordingDevice.h"

#include <cstdio>
#include <cstdlib>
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
        platform.listAdapters = [](std::vector<std::unique_ptr<Corvath::IGraphicsAdapter>>& adapters)
        {
            auto adapter = std::make_unique<Corvath::CDXGraphicsAdapter>();
            adapter->Initialize(0, "fuzz",
                                [](const platform::gpu::Format format) {
                                    return std::vector<platform::gpu::DisplayMode>{{64, 64, 60, format}};
                                });
            adapters.push_back(std::move(adapter));
            return true;
        };
        auto* const made = new Corvath::CDXGraphics(std::move(platform));
        if (!made->Initialize() || !made->CreateDevice(nullptr, 0, 64, 64, 1000, 60, false))
        {
            std::fprintf(stderr, "fuzz: no recording device\n");
            std::abort();
        }
        return made;
    }();
    return *graphics;
}

// The recording device logs every call; a long run clears it now and then so as not to keep them all.
inline void ForgetFuzzDeviceCalls()
{
    static_cast<platform::gpu::RecordingDevice*>(FuzzGraphics().GetDevice())->ClearCalls();
}
