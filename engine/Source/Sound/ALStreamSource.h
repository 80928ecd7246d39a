#pragma once

#include "Sound/ALSoundSource.h"
#include "Sound/OggDecoder.h"
#include "Sound/StreamSource.h"

#include <AL/al.h>

#include <array>

namespace Corvath
{

// A stream source on OpenAL: decodes its stream buffer into two OpenAL buffers that it queues in turn,
// refilling each once it has been played. Pitch, gain, position, pause and resume are those of any source.
class CALStreamSource : public IStreamSource, public CALSoundSource
{
public:
    // Bytes decoded into each queued buffer.
    static constexpr size_t kBlockBytes = 32768;

    CALStreamSource() : ISoundSource(0) {}

    void GenerateBuffers() override;
    void ReleaseStream() override;
    void SetStreamBuffer(IStreamBuffer* buffer) override { m_StreamBuffer = buffer; }
    bool UpdateStream() override;
    void UnqueueBuffers() override;
    // Decodes the next block into the OpenAL buffer; false when nothing more could be decoded.
    bool FillBuffer(ALuint buffer);

    // From idle: opens the stream from its start and queues the first blocks; the failure text of data
    // that is not Ogg Vorbis is "Could not open Ogg stream. ". Paused: resumes. Then the source joins the
    // stream updates.
    void Play() override;
    // Stops, rewinds to the start and leaves the stream updates.
    void Stop() override;
    void Seek(float seconds) override;

    IStreamBuffer* GetStreamBuffer() const { return m_StreamBuffer; }

protected:
    ~CALStreamSource() override;

private:
    bool OpenStream();
    // Queues the blocks decoded from the start; false when the stream gives nothing, which then stays
    // silent and out of the stream updates.
    bool QueueFirstBlocks();
    // Stops at the end of the data and, when repeating, plays again from the start.
    bool RestartAtEnd();

    IStreamBuffer* m_StreamBuffer = nullptr;
    COggDecoder m_Decoder;
    std::array<ALuint, 2> m_Buffers{};
    bool m_Updating = false;
};

} // namespace Corvath
