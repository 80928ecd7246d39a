/*
 * Plays a compressed stream by decoding it block by block into two OpenAL buffers that circulate
 * through the source's queue. Play opens the decoder, fills and queues both buffers and joins the
 * stream updates. From then on UpdateStream must be called regularly to take played buffers out,
 * refill them and queue them again. When the decoder gives nothing more, the source stops and, if
 * it repeats, starts over. The stream buffer's bytes are read in place, so they must stay alive
 * while the decoder is open.
 */
#include "Sound/ALStreamSource.h"

#include "Sound/StreamBuffer.h"
#include "Sound/StreamUpdates.h"
#include "SoundLog.h"

#include "Toolbox/Log.h"

#include <vector>

namespace Corvath
{

namespace
{
// Marks an update in progress for its scope.
struct SUpdating
{
    explicit SUpdating(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~SUpdating() { m_Flag = false; }
    SUpdating(const SUpdating&) = delete;
    SUpdating& operator=(const SUpdating&) = delete;
    bool& m_Flag;
};
} // namespace

CALStreamSource::~CALStreamSource()
{
    // Leaving comes first, so that no update is asked of a source whose stream is being released.
    LeaveStreamUpdates(this);
    ReleaseStream();
}

void CALStreamSource::GenerateBuffers()
{
    alGenBuffers(2, m_Buffers.data());
    ClearALError();
}

void CALStreamSource::ReleaseStream()
{
    if (m_Name == 0)
    {
        return;
    }
    UnqueueBuffers();
    // The source goes before its buffers, because OpenAL does not delete a buffer that a source
    // still holds.
    alDeleteSources(1, &m_Name);
    m_Name = 0;
    // Both names are generated in one call, so the first one answers for the pair.
    if (m_Buffers[0] != 0)
    {
        alDeleteBuffers(2, m_Buffers.data());
        m_Buffers = {};
    }
    ClearALError();
    m_Decoder.Close();
    // Nothing reads the stream buffer any more, so one the source keeps may go too.
    ReleaseKeptBuffer();
}

void CALStreamSource::UnqueueBuffers()
{
    if (m_Name == 0)
    {
        return;
    }
    ALint queued = 0;
    alGetSourcei(m_Name, AL_BUFFERS_QUEUED, &queued);
    // OpenAL gives back only buffers it has finished with. Stopping a source marks its whole queue
    // as finished, which is why Stop stops before it calls this.
    for (ALint i = 0; i < queued; ++i)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_Name, 1, &buffer);
    }
    ClearALError();
}

bool CALStreamSource::FillBuffer(ALuint buffer)
{
    // At 44100 Hz in 16-bit stereo a block of 32768 bytes is 8192 frames, about 186 ms, so two
    // full blocks cover some 370 ms between updates. The last block may be shorter, and only its
    // decoded bytes are uploaded.
    std::vector<uint8_t> block(kBlockBytes);
    const size_t decoded = m_Decoder.FillBlock(block.data(), block.size());
    if (decoded == 0)
    {
        return false;
    }
    alBufferData(buffer, m_Decoder.AlFormat(), block.data(), static_cast<ALsizei>(decoded),
                 static_cast<ALsizei>(m_Decoder.Rate()));
    ClearALError();
    return true;
}

void CALStreamSource::Play()
{
    if (m_StreamBuffer == nullptr || m_Name == 0)
    {
        return;
    }
    const int state = GetState();
    if (state == AL_PAUSED)
    {
        Resume();
    }
    else if (state != AL_PLAYING)
    {
        if (m_Buffers[0] == 0)
        {
            GenerateBuffers();
        }
        if (!OpenStream())
        {
            LogSound(LOG_WARN, "Could not open Ogg stream. ");
            return;
        }
        if (!QueueFirstBlocks())
        {
            return;
        }
    }
    JoinStreamUpdates(this);
    UpdateStream();
}

void CALStreamSource::Stop()
{
    if (m_Name == 0 || m_StreamBuffer == nullptr)
    {
        return;
    }
    alSourceStop(m_Name);
    UnqueueBuffers();
    OpenStream();
    LeaveStreamUpdates(this);
}

void CALStreamSource::Seek(float seconds)
{
    // Only the decoder moves: blocks already queued are still heard before the new place. Play
    // from idle reopens the stream and so starts at the beginning regardless.
    m_Decoder.SeekTime(seconds);
}

bool CALStreamSource::UpdateStream()
{
    if (m_Name == 0)
    {
        return false;
    }
    // A restart at the end of the stream plays again, and Play updates at once: that inner update has
    // nothing to do, and must not restart again and again while OpenAL plays a tiny stream through.
    if (m_Updating)
    {
        return true;
    }
    const SUpdating updating(m_Updating);
    ClearALError();
    ALint processed = 0;
    alGetSourcei(m_Name, AL_BUFFERS_PROCESSED, &processed);
    if (alGetError() != AL_NO_ERROR)
    {
        return false;
    }
    for (ALint i = 0; i < processed; ++i)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_Name, 1, &buffer);
        if (alGetError() != AL_NO_ERROR || buffer == 0)
        {
            continue;
        }
        if (!FillBuffer(buffer))
        {
            return RestartAtEnd();
        }
        alSourceQueueBuffers(m_Name, 1, &buffer);
        ClearALError();
        // If the queue ran dry before this update, OpenAL has stopped the source by itself, and
        // queueing a buffer does not start it again.
        if (GetState() != AL_PLAYING)
        {
            alSourcePlay(m_Name);
        }
    }
    return true;
}

bool CALStreamSource::OpenStream()
{
    m_Decoder.Close();
    return m_Decoder.OpenMemory(m_StreamBuffer->GetData(), static_cast<size_t>(m_StreamBuffer->GetSize()));
}

bool CALStreamSource::QueueFirstBlocks()
{
    ALsizei filled = 0;
    // Buffers are filled in array order, so the first filled names are the ones to queue. 40000
    // decoded bytes give blocks of 32768 and 7232 and queue both; 20000 bytes fill one block and
    // queue only the first buffer.
    for (const ALuint buffer : m_Buffers)
    {
        if (!FillBuffer(buffer))
        {
            break;
        }
        ++filled;
    }
    if (filled == 0)
    {
        return false;
    }
    alSourceQueueBuffers(m_Name, filled, m_Buffers.data());
    alSourcePlay(m_Name);
    ClearALError();
    return true;
}

bool CALStreamSource::RestartAtEnd()
{
    // Stop leaves the stream updates and Play joins them again, so both can happen in the middle
    // of an update.
    Stop();
    if (!GetRepeat())
    {
        return false;
    }
    Play();
    return true;
}

} // namespace Corvath
