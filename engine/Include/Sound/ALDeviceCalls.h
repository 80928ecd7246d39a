#pragma once

#include <AL/alc.h>

namespace Corvath
{

// The OpenAL calls through which the sound system lists and opens output devices. The program uses
// OpenAL's own; tests put a list of their own in front of them.
struct SALDeviceCalls
{
    const ALCchar* (*getString)(ALCdevice* device, ALCenum parameter) = alcGetString;
    ALCdevice* (*openDevice)(const ALCchar* name) = alcOpenDevice;
};

} // namespace Corvath
