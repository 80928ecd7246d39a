#pragma once

#include "Graphics/Resource.h"

#include <vector>

namespace Corvath
{

class ISoundSource;

// Decoded sound data with a small pool of sources of its own, so that an effect can be fired again and
// again without the caller managing sources. The buffer holds one reference on each pool source.
class ISoundBuffer : public IResource
{
public:
    virtual bool Create() = 0;
    virtual void DestroyBuffer() = 0;
    // format is an OpenAL buffer format; size in bytes.
    virtual bool SetData(int format, const void* data, int size, int frequency) = 0;
    virtual int GetSize() = 0;

    // stamp is the caller's current time: requests with the stamp of the previous one start nothing, so
    // that several requests in one update play the sound once. Otherwise an idle pool source (or a new one)
    // is reset and played; the buffer keeps the reference. Null for a repeated stamp or when no source
    // can be made.
    virtual ISoundSource* Play(float stamp);
    // The same choice of source, which is neither reset nor played.
    virtual ISoundSource* GetSource(float stamp);

    const std::vector<ISoundSource*>& Sources() const { return m_Sources; }

protected:
    ISoundBuffer() = default;
    ~ISoundBuffer() override;
    // Releases the pool; a back end calls it before it deletes its data, which the sources still play.
    void ReleaseSources();

private:
    // An idle pool source, else a new one attached to this buffer; null when none can be made.
    ISoundSource* TakeSource(float stamp, bool& isNew);

    std::vector<ISoundSource*> m_Sources;
    float m_LastStamp = 0.0f;
};

} // namespace Corvath
