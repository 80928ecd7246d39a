/*
 * Gives each test its own recording device of 16 by 8 pixels, created in SetUp and owned by the
 * fixture until the test ends. Tests reach it through Device(), which needs SetUp to have
 * succeeded, so a derived fixture with its own SetUp must call this one first.
 */
#pragma once

#include "platform/gpu/RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>

// A recording device with a small back buffer.
class RecordingDeviceFixture : public ::testing::Test
{
protected:
    static constexpr uint32_t kWidth = 16;
    static constexpr uint32_t kHeight = 8;
    static constexpr platform::gpu::PresentParameters kParameters{.backBufferWidth = kWidth,
                                                                  .backBufferHeight = kHeight};

    void SetUp() override
    {
        ASSERT_EQ(platform::gpu::CreateRecordingDevice(kParameters, m_Device), platform::gpu::Result::Ok);
    }

    platform::gpu::RecordingDevice& Device() { return *m_Device; }

    // A scene that has been ended and waits for Present.
    void FinishFrame()
    {
        // A fatal assertion returns from this helper only; the calling test runs on.
        ASSERT_EQ(m_Device->BeginScene(), platform::gpu::Result::Ok);
        ASSERT_EQ(m_Device->EndScene(), platform::gpu::Result::Ok);
    }

    std::shared_ptr<platform::gpu::Texture> MakeRenderTarget(uint32_t width, uint32_t height)
    {
        std::shared_ptr<platform::gpu::Texture> target;
        // EXPECT is used because a fatal ASSERT does not compile in a function that returns a
        // value.
        EXPECT_EQ(m_Device->CreateTexture(width, height, 1, platform::gpu::UsageRenderTarget,
                                          platform::gpu::Format::A8R8G8B8, target),
                  platform::gpu::Result::Ok);
        return target;
    }

    std::unique_ptr<platform::gpu::RecordingDevice> m_Device;
};
