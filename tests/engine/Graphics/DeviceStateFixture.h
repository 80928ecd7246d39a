#pragma once

#include "RecordingGraphics.h"

#include "Graphics/Texture.h"

#include <algorithm>
#include <memory>
#include <string_view>

// The recording graphics object with what state tests need: resources that are released at the end of the
// test, and short looks at the device's calls and states.
class DeviceStateFixture : public RecordingGraphics
{
protected:
    struct ReleaseResource
    {
        void operator()(Corvath::IResource* const resource) const { resource->Release(); }
    };
    template <typename Resource> using Held = std::unique_ptr<Resource, ReleaseResource>;

    // Null when the device refuses; callers assert on it.
    Held<Corvath::ITexture> MakeTexture()
    {
        return Held<Corvath::ITexture>{Graphics().CreateTexture(4, 4, 1, false, false)};
    }

    const platform::gpu::DeviceState& DeviceState() { return Device().GetState(); }
    const Corvath::CRenderState& Record() { return Graphics().GetRenderState(); }

    size_t CountCalls(const std::string_view function)
    {
        return static_cast<size_t>(std::count_if(Calls().begin(), Calls().end(),
                                                 [function](const platform::gpu::CallRecord& call)
                                                 { return call.function == function; }));
    }
};
