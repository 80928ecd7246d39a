#include "Sound/SoundManager.h"

#include "Sound/Sound.h"
#include "Sound/SoundBuffer.h"
#include "Sound/StreamBuffer.h"

namespace Corvath
{

namespace
{
// Looks the name up, loads it on a miss and caches what loaded.
template <typename Resource, typename Load>
Resource* TakeOrLoad(CResourceCache& cache, const std::string& fileName, Load load)
{
    if (const auto cached = cache.Take(fileName))
    {
        return static_cast<Resource*>(*cached);
    }
    Resource* const resource = load();
    if (resource != nullptr)
    {
        cache.Insert(fileName, resource);
    }
    return resource;
}
} // namespace

CSoundManager::CSoundManager(ISound& sound) : m_Sound(sound)
{
}

CSoundManager::~CSoundManager()
{
    // The owners release their sounds before the sound system goes; what is left no longer reports here.
    m_Buffers.Clear();
    m_StreamBuffers.Clear();
}

CSoundManager* CSoundManager::Instance()
{
    ISound* const sound = ISound::Instance();
    return sound != nullptr ? &sound->Manager() : nullptr;
}

ISoundBuffer* CSoundManager::GetBuffer(const std::string& fileName)
{
    return TakeOrLoad<ISoundBuffer>(m_Buffers, fileName,
                                    [&] { return m_Sound.CreateBuffer(fileName.c_str()); });
}

IStreamBuffer* CSoundManager::GetStreamBuffer(const std::string& fileName)
{
    return TakeOrLoad<IStreamBuffer>(m_StreamBuffers, fileName,
                                     [&] { return m_Sound.CreateStreamBuffer(fileName.c_str()); });
}

} // namespace Corvath
