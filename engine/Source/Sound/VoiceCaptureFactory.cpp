/*
 * Turns a back-end name into an opened capture on a null device name. The name must match exactly;
 * an unknown name and a failed Open both give null.
 */
#include "Sound/VoiceCaptureFactory.h"

#include "Sound/ALVoiceCapture.h"
#include "Sound/SDLVoiceCapture.h"

namespace Corvath
{

std::unique_ptr<IVoiceCapture> CreateVoiceCapture(const std::string_view backEnd)
{
    std::unique_ptr<IVoiceCapture> capture;
    if (backEnd == "OpenAL")
    {
        capture = std::make_unique<CALVoiceCapture>();
    }
    else if (backEnd == "SDL")
    {
        capture = std::make_unique<CSDLVoiceCapture>();
    }
    if (capture == nullptr || !capture->Open(nullptr))
    {
        return nullptr;
    }
    return capture;
}

} // namespace Corvath
