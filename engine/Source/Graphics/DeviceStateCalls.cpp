/*
 * Forwards state changes to the device and stores each result in the caller's last-result
 * variable. Without a device the calls do nothing and leave that variable as it was.
 */
#include "DeviceStateCalls.h"

#include "Graphics/Texture.h"

#include "RecordFilter.h"

namespace Corvath
{

void CDeviceStateCalls::Render(const platform::gpu::RenderState state, const uint32_t value)
{
    if (m_Device != nullptr)
    {
        Keep(m_Device->SetRenderState(state, value));
    }
}

void CDeviceStateCalls::Stage(const int32_t stage, const platform::gpu::TextureStageState state,
                              const uint32_t value)
{
    if (m_Device != nullptr)
    {
        Keep(m_Device->SetTextureStageState(static_cast<uint32_t>(stage), state, value));
    }
}

void CDeviceStateCalls::StageFloat(const int32_t stage, const platform::gpu::TextureStageState state,
                                   const float value)
{
    // The device takes stage states as 32-bit integers, so the float goes through FloatBits; a
    // plain cast would cut 0.5 down to 0.
    Stage(stage, state, platform::gpu::FloatBits(value));
}

void CDeviceStateCalls::Sampler(const int32_t stage, const platform::gpu::SamplerState state,
                                const uint32_t value)
{
    const auto sampler = static_cast<uint32_t>(stage);
    // Compares with the device's own state. A skipped call also leaves the last result untouched.
    if (m_Device != nullptr && !IsRecorded(m_Device->GetState().Get(sampler, state), value))
    {
        Keep(m_Device->SetSamplerState(sampler, state, value));
    }
}

void CDeviceStateCalls::Texture(const int32_t stage, const ITexture* const texture)
{
    if (m_Device != nullptr)
    {
        // A null texture is passed on as a null handle, so the stage is still set.
        Keep(m_Device->SetTexture(static_cast<uint32_t>(stage),
                                  texture != nullptr ? texture->GetHandle() : nullptr));
    }
}

void CDeviceStateCalls::Material(const platform::gpu::Material& material)
{
    if (m_Device != nullptr)
    {
        Keep(m_Device->SetMaterial(material));
    }
}

} // namespace Corvath
