#pragma once

#include <cstddef>

namespace Corvath
{

// Captured voice: 8,000 samples a second, 16-bit signed, one channel.
inline constexpr int kVoiceSampleRate = 8000;
inline constexpr int kVoiceBytesPerSample = 2;

// A recording back end of the voice chat. Once started the device records continuously; Read takes what
// has arrived.
class IVoiceCapture
{
public:
    virtual ~IVoiceCapture() = default;

    // Null opens the default capture device.
    virtual bool Open(const char* deviceName) = 0;
    // Whether it captures afterwards.
    virtual bool Start() = 0;
    // True when it no longer captures.
    virtual bool Stop() = 0;
    // Copies up to maximumBytes of waiting samples (an even count); the bytes copied.
    virtual int Read(void* destination, int maximumBytes) = 0;
};

} // namespace Corvath
