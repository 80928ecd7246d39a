/*
 * Checks how ApplyCameraToDevice hands a camera's viewport, view and projection to a device, and
 * that a refused viewport stops it. The fixture gives each test a recording device with an 800 x
 * 600 back buffer and a camera that is ready to apply.
 */
#include "Graphics/CameraDevice.h"

#include "platform/gpu/RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Corvath::ApplyCameraToDevice;
using Corvath::CCamera;
using platform::gpu::Matrix;
using platform::gpu::Result;

class CameraDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const platform::gpu::PresentParameters parameters{.backBufferWidth = 800, .backBufferHeight = 600};
        ASSERT_EQ(platform::gpu::CreateRecordingDevice(parameters, m_Device), Result::Ok);
        // Drops what creation may have recorded, so that the count of three calls covers
        // ApplyCameraToDevice alone.
        m_Device->ClearCalls();
        // The rectangle holds edges, while the device viewport holds a size: 500 - 100 = 400 wide
        // and 350 - 50 = 300 high.
        m_Camera.SetViewport(platform::gpu::Rect{100, 50, 500, 350});
        m_Camera.SetDefaultPerspective();
        m_Camera.UpdateView();
    }

    std::unique_ptr<platform::gpu::RecordingDevice> m_Device;
    CCamera m_Camera;
};

TEST_F(CameraDeviceTest, SetsViewportViewAndProjection)
{
    ASSERT_EQ(ApplyCameraToDevice(m_Camera, *m_Device), Result::Ok);
    const platform::gpu::DeviceState& state = m_Device->GetState();
    EXPECT_EQ(state.viewport, (platform::gpu::Viewport{100, 50, 400, 300, 0.0f, 1.0f}));
    EXPECT_EQ(state.view, m_Camera.View());
    EXPECT_EQ(state.projection, m_Camera.Projection());
    ASSERT_EQ(m_Device->GetCalls().size(), 3u);
    EXPECT_EQ(m_Device->GetCalls()[0].function, "SetViewport");
}

TEST_F(CameraDeviceTest, ViewportOutsideTheTargetSetsNoMatrices)
{
    // 1024 x 768 does not fit in the 800 x 600 target. Because the viewport is set first, its
    // failure leaves both matrices at the device's initial identity.
    m_Camera.SetViewport(platform::gpu::Rect{0, 0, 1024, 768});
    EXPECT_EQ(ApplyCameraToDevice(m_Camera, *m_Device), Result::InvalidCall);
    EXPECT_EQ(m_Device->GetState().view, Matrix::Identity());
    EXPECT_EQ(m_Device->GetState().projection, Matrix::Identity());
}

} // namespace
