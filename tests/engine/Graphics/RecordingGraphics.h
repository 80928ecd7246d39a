/*
 * Gives tests a working graphics object whose device records calls instead of drawing. SetUp fills
 * a platform record with two callbacks, one making the device and one listing adapters, and passes
 * it to MakeGraphics. Initialize and CreateDevice then run in that order, and the device callback
 * leaves a raw pointer in m_Recording through which tests read and clear the recorded calls.
 */
#pragma once

#include "Graphics/DXGraphics.h"
#include "Graphics/GraphicsAdapterDX.h"

#include "platform/gpu/RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>

// A graphics object on a recording device with one adapter that offers 800x600 and 640x480 in X8R8G8B8 at
// 60 Hz. The device exists from the start; the calls of its creation are cleared.
class RecordingGraphics : public ::testing::Test
{
protected:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;

    void SetUp() override
    {
        Corvath::SGraphicsPlatform platform;
        platform.makeDevice = [this](Corvath::CSystem*, const platform::gpu::PresentParameters& parameters,
                                     std::unique_ptr<platform::gpu::Device>& device)
        {
            std::unique_ptr<platform::gpu::RecordingDevice> recording;
            const platform::gpu::Result result = platform::gpu::CreateRecordingDevice(parameters, recording);
            // The raw pointer has to be taken before the move, because the moved-from unique_ptr
            // is null afterwards.
            m_Recording = recording.get();
            device = std::move(recording);
            return result;
        };
        platform.listAdapters = [](std::vector<std::unique_ptr<Corvath::IGraphicsAdapter>>& adapters)
        {
            auto adapter = std::make_unique<Corvath::CDXGraphicsAdapter>();
            adapter->Initialize(0, "recording adapter",
                                [](const platform::gpu::Format format)
                                {
                                    std::vector<platform::gpu::DisplayMode> modes;
                                    // Any other format gets an empty mode list, so X8R8G8B8 is the
                                    // only one with a display mode to pick.
                                    if (format == platform::gpu::Format::X8R8G8B8)
                                    {
                                        modes.push_back({640, 480, 60, format});
                                        modes.push_back({800, 600, 60, format});
                                    }
                                    return modes;
                                });
            adapters.push_back(std::move(adapter));
            return true;
        };
        // Called from SetUp rather than a constructor, so an override in a derived fixture is
        // reached.
        m_Graphics = MakeGraphics(std::move(platform));
        // A fatal failure here makes GoogleTest skip the test body, so the accessors below never
        // dereference a null pointer in a test.
        ASSERT_TRUE(m_Graphics->Initialize());
        ASSERT_TRUE(m_Graphics->CreateDevice(nullptr, 0, kWidth, kHeight, 1200, 60, false));
        ASSERT_NE(m_Recording, nullptr);
        m_Recording->ClearCalls();
    }

    // A fixture may draw through a graphics object of its own kind.
    virtual std::unique_ptr<Corvath::CDXGraphics> MakeGraphics(Corvath::SGraphicsPlatform platform)
    {
        return std::make_unique<Corvath::CDXGraphics>(std::move(platform));
    }

    Corvath::CDXGraphics& Graphics() { return *m_Graphics; }
    platform::gpu::RecordingDevice& Device() { return *m_Recording; }
    const std::vector<platform::gpu::CallRecord>& Calls() { return m_Recording->GetCalls(); }

    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
    // Does not own the device; ownership left through the callback's unique_ptr, so this is valid
    // only as long as that owner keeps the device.
    platform::gpu::RecordingDevice* m_Recording = nullptr;
};
