/*
 * Mixes counter and key for each number; the previous m_Seed plays no part.
 */
#include "Core/StreamRandGen.h"

uint32_t StreamRandGen::Next()
{
    const uint32_t mixed = (m_Counter * 64064005u + 2531011u) ^ static_cast<uint32_t>(m_Key) ^ 0xA7F895E4u;
    ++m_Counter;
    m_Seed = mixed * 214013u + 2531011u;
    return m_Seed;
}
