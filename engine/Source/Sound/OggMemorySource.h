#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

namespace Corvath
{

// Bytes in memory as the Ogg decoder reads them; the reading position is the decoder's own.
struct SOggMemorySource
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

// The decoder's callbacks over a SOggMemorySource. A read copies what is left up to the request and
// advances. A seek (SEEK_SET, SEEK_CUR, SEEK_END) to before the start or with another origin fails with
// -1; one beyond the end stops at the end, so no read ever leaves the data.
size_t ReadOggMemory(void* destination, size_t elementSize, size_t count, void* source);
int SeekOggMemory(void* source, ogg_int64_t offset, int origin);
long TellOggMemory(void* source);

// The callback set for ov_open_callbacks; the memory is not closed.
inline constexpr ov_callbacks kOggMemoryCallbacks{ReadOggMemory, SeekOggMemory, nullptr, TellOggMemory};

} // namespace Corvath
