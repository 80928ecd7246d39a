#include "Sound/ALStreamBuffer.h"

#include "SoundFile.h"
#include "SoundLog.h"

#include "Toolbox/Log.h"

namespace Corvath
{

CALStreamBuffer::~CALStreamBuffer()
{
    // The pool reads the data, so it goes first.
    ReleaseSources();
}

bool CALStreamBuffer::Open(const char* fileName)
{
    std::optional<std::vector<uint8_t>> bytes = ReadSoundFile(fileName);
    if (!bytes)
    {
        LogSound(LOG_WARN, "Could not open Ogg file.");
        return false;
    }
    m_Data = std::move(*bytes);
    return true;
}

} // namespace Corvath
