#pragma once

#include "Sound/VoiceCapture.h"

#include <memory>
#include <string_view>

namespace Corvath
{

// The voice chat's recording back end chosen by name, on the default capture device: "OpenAL" records
// through OpenAL capture, "SDL" through SDL2 audio capture, which stands in for
// the DirectSound one of other systems. Null for any other name and when the device cannot be opened.
std::unique_ptr<IVoiceCapture> CreateVoiceCapture(std::string_view backEnd);

} // namespace Corvath
