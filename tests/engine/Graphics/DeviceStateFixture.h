#pragma once

#include "RecordingGraphics.h"

#include "Graphics/Texture.h"
#include "Toolbox/CountedPtr.h"

#include <algorithm>
#include <string_view>

// The recording graphics object with what state tests need: resources that are released at the end of the
// test, and short looks at the device's calls and states.
class DeviceStateFixture : public RecordingGraphics
{
protected:
    template <typename Resource> using Held = Corvath::CountedPtr<Resource>;

    // Null when the device refuses; callers assert on it.
    Held<Corvath::ITexture> MakeTexture()
    {
        return Held<Corvath::ITexture>::Adopt(Graphics().CreateTexture(4, 4, 1, false, false));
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
