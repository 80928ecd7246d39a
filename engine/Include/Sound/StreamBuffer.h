#pragma once

#include "Graphics/Resource.h"

#include <cstdint>
#include <vector>

namespace Corvath
{

class IStreamSource;

// A compressed sound file held whole in memory, which stream sources decode piece by piece. Like a sound
// buffer it keeps a pool of stream sources of its own, with one reference on each.
class IStreamBuffer : public IResource
{
public:
    virtual bool Open(const char* fileName) = 0;
    virtual const uint8_t* GetData() const = 0;
    virtual int GetSize() const = 0;

    // stamp is the caller's current time: a request with the stamp of the previous one starts nothing.
    // Otherwise an idle pool source (or a new one) is played from where it stands; the buffer keeps the
    // reference. Null for a repeated stamp or when no source can be made.
    virtual IStreamSource* Play(float stamp);

    const std::vector<IStreamSource*>& Sources() const { return m_Sources; }

protected:
    IStreamBuffer() = default;
    ~IStreamBuffer() override;
    // Releases the pool; a back end calls it before it frees the data the sources read.
    void ReleaseSources();

private:
    std::vector<IStreamSource*> m_Sources;
    float m_LastStamp = 0.0f;
};

} // namespace Corvath
