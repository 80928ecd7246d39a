#include "Network/NetSyncedRandom.h"

#include "Core/StreamRandGen.h"

namespace
{

uint32_t StreamCounter(const uint64_t seed, const uint32_t objectId)
{
    return static_cast<uint32_t>(seed >> 32) ^ static_cast<uint32_t>(seed) ^ objectId;
}

} // namespace

uint32_t NetSyncedRandomState(const uint64_t seed, const uint32_t objectId)
{
    return (StreamCounter(seed, objectId) * 64064005u + 2531011u) ^ 0xA7F895E4u;
}

float NetSyncedRandom(const uint64_t seed, const uint32_t objectId)
{
    // With no key the stream generator's mixed state is the draw's state above.
    StreamRandGen stream;
    stream.SetKey(0);
    stream.SetCounter(StreamCounter(seed, objectId));
    return stream.NextFloat();
}
