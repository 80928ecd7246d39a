/*
 * Sends a camera's viewport, view and projection to the device in that order and stops at the
 * first call that fails. What went out before stays set, so an error can leave the device with
 * only part of the camera.
 */
#include "Graphics/CameraDevice.h"

namespace Corvath
{

namespace
{
platform::gpu::Viewport DeviceViewport(const platform::gpu::Rect& rect)
{
    // The size comes from the edges: left 10 and right 110 give width 100.
    return platform::gpu::Viewport{static_cast<uint32_t>(rect.left),
                                   static_cast<uint32_t>(rect.top),
                                   static_cast<uint32_t>(rect.right - rect.left),
                                   static_cast<uint32_t>(rect.bottom - rect.top),
                                   0.0f,
                                   1.0f};
}
} // namespace

platform::gpu::Result ApplyCameraToDevice(const CCamera& camera, platform::gpu::Device& device)
{
    platform::gpu::Result result = device.SetViewport(DeviceViewport(camera.Viewport()));
    if (result != platform::gpu::Result::Ok)
    {
        return result;
    }
    result = device.SetTransform(platform::gpu::TransformState::View, camera.View());
    if (result != platform::gpu::Result::Ok)
    {
        return result;
    }
    return device.SetTransform(platform::gpu::TransformState::Projection, camera.Projection());
}

} // namespace Corvath
