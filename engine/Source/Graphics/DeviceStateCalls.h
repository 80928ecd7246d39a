#pragma once

#include "platform/gpu/Device.h"

#include <cstdint>

namespace Corvath
{

class ITexture;

// Device calls for the graphics object's free helper functions: nothing happens without a device, and the
// result of each call is kept as the graphics object's last result.
class CDeviceStateCalls
{
public:
    CDeviceStateCalls(platform::gpu::Device* device, platform::gpu::Result& lastResult)
        : m_Device(device), m_LastResult(lastResult)
    {
    }

    void Render(platform::gpu::RenderState state, uint32_t value);
    void Stage(int32_t stage, platform::gpu::TextureStageState state, uint32_t value);
    void StageFloat(int32_t stage, platform::gpu::TextureStageState state, float value);
    // Only a value the device does not hold yet: the record cannot tell, as a forced simple material
    // sends sampler states that a reset record then forgets.
    void Sampler(int32_t stage, platform::gpu::SamplerState state, uint32_t value);
    // Null for none.
    void Texture(int32_t stage, const ITexture* texture);
    void Material(const platform::gpu::Material& material);

private:
    void Keep(platform::gpu::Result result) { m_LastResult = result; }

    platform::gpu::Device* const m_Device;
    platform::gpu::Result& m_LastResult;
};

} // namespace Corvath
