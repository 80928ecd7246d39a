#pragma once

#include "Graphics/ResourceCache.h"

#include <string>

namespace Corvath
{

class ISound;
class ISoundBuffer;
class IStreamBuffer;

// The named caches of sound buffers and stream buffers, so that a file loaded twice is shared. The caches
// hold no reference: an entry lives exactly as long as its resource.
class CSoundManager
{
public:
    explicit CSoundManager(ISound& sound);
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;
    ~CSoundManager();

    // The sound manager of the sound system that exists, or null.
    static CSoundManager* Instance();

    // A reference the caller owns, loading the file on a miss; null when the load fails.
    ISoundBuffer* GetBuffer(const std::string& fileName);
    IStreamBuffer* GetStreamBuffer(const std::string& fileName);

private:
    ISound& m_Sound;
    CResourceCache m_Buffers;
    CResourceCache m_StreamBuffers;
};

} // namespace Corvath
