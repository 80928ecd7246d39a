/*
 * Lets vorbisfile read a block of memory as if it were a file. The position stays between 0 and
 * size, and the reads rely on that when they subtract.
 */
#include "Sound/OggMemorySource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Corvath
{

size_t ReadOggMemory(void* destination, size_t elementSize, size_t count, void* source)
{
    SOggMemorySource& memory = *static_cast<SOggMemorySource*>(source);
    const size_t left = memory.size - memory.position;
    // Dividing avoids an overflow in the product. With 100 bytes left, a request for 4096 elements
    // of 1 byte finds 1 > 0 and takes 100.
    const size_t wanted = count != 0 && elementSize > left / count ? left : elementSize * count;
    const size_t taken = std::min(wanted, left);
    if (taken != 0)
    {
        std::memcpy(destination, memory.data + memory.position, taken);
    }
    memory.position += taken;
    return taken;
}

int SeekOggMemory(void* source, ogg_int64_t offset, int origin)
{
    SOggMemorySource& memory = *static_cast<SOggMemorySource*>(source);
    const auto size = static_cast<ogg_int64_t>(memory.size);
    ogg_int64_t base = 0;
    switch (origin)
    {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = static_cast<ogg_int64_t>(memory.position);
        break;
    case SEEK_END:
        base = size;
        break;
    default:
        return -1;
    }
    // A place before the start fails; one past the end is the end, so no read leaves the data.
    if (offset < -base)
    {
        return -1;
    }
    // Capping the offset before adding keeps the sum from overflowing. With size 1000 and position
    // 900, an offset of 500 from there gives 1400, which is cut to 1000.
    memory.position = static_cast<size_t>(std::min(base + std::min(offset, size), size));
    return 0;
}

long TellOggMemory(void* source)
{
    return static_cast<long>(static_cast<SOggMemorySource*>(source)->position);
}

} // namespace Corvath
