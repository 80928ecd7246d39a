#pragma once

#include <cstdint>
#include <memory>

namespace Corvath
{
class IVoiceCapture;
} // namespace Corvath

// The voice client the network layer makes for the voice chat: it encodes and sends what the capture
// records while it transmits, and plays what arrives from the other computers.
class IVoiceClient
{
public:
    virtual ~IVoiceClient() = default;

    // The capture the client takes its samples from.
    virtual void ConnectCapture(Corvath::IVoiceCapture& capture) = 0;
    // Takes what the capture recorded in that many milliseconds.
    virtual void FeedCapture(uint32_t elapsedMilliseconds) = 0;
    virtual void SetTransmitting(bool transmitting) = 0;
    virtual void StopTransmitting() = 0;
    // Whether the playback source has buffers it has played, and handing them back for new voice.
    virtual bool HasProcessedBuffers() const = 0;
    virtual void RecycleBuffers() = 0;
    virtual bool HasGainControl() const = 0;
    virtual void AddGainControl(float level) = 0;
    virtual void SetPlaybackGain(float gain) = 0;
};

// The voice server the network layer makes: it mixes the voices of the connections and sends them on.
class IVoiceServer
{
public:
    virtual ~IVoiceServer() = default;

    // Counts the milliseconds and mixes and sends once enough have passed.
    virtual void Advance(uint32_t elapsedMilliseconds) = 0;
};

struct SVoiceLink
{
    std::unique_ptr<IVoiceClient> client;
    std::unique_ptr<IVoiceServer> server;
};
