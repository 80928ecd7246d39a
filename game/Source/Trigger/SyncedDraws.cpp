/*
 * Draws random numbers by counting the draws under each key and computing every value from key and
 * count.
 */
#include "Trigger/SyncedDraws.h"

#include "Core/StreamRandGen.h"

CSyncedDraws::CSyncedDraws() : m_Source(&StreamDraw)
{
}

float CSyncedDraws::Next(const int32_t key)
{
    // A new key starts at 0, so its first draw is number 0.
    uint32_t& count = m_Counts[key];
    const float value = m_Source(key, count);
    ++count;
    return value;
}

uint32_t CSyncedDraws::GetCount(const int32_t key) const
{
    const auto found = m_Counts.find(key);
    return found != m_Counts.end() ? found->second : 0;
}

float StreamDraw(const int32_t key, const uint32_t count)
{
    StreamRandGen stream;
    stream.SetKey(key);
    stream.SetCounter(count);
    return stream.NextFloat();
}
