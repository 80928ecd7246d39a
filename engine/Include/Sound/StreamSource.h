#pragma once

#include "Sound/SoundSource.h"

namespace Corvath
{

class IStreamBuffer;

// A source that decodes a stream buffer into a queue of buffers while it plays. It shares its ISoundSource
// with the back end's sound source, through which it is released.
class IStreamSource : public virtual ISoundSource
{
public:
    virtual void GenerateBuffers() = 0;
    // Deletes the back end's source and buffers; the stream source plays nothing afterwards.
    virtual void ReleaseStream() = 0;
    // Not owned; used by the next Play from idle.
    virtual void SetStreamBuffer(IStreamBuffer* buffer) = 0;
    // The refill, once per frame while the source plays. False when the source is gone or the stream
    // ended without repeating.
    virtual bool UpdateStream() = 0;
    virtual void UnqueueBuffers() = 0;

    // When set (the default), the end of the stream starts it again from the beginning.
    void SetRepeat(bool repeat) { m_Repeat = repeat; }
    bool GetRepeat() const { return m_Repeat; }

protected:
    IStreamSource() : ISoundSource(0) {}
    ~IStreamSource() override = default;

private:
    bool m_Repeat = true;
};

} // namespace Corvath
