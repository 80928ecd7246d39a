#pragma once

#include "Toolbox/RandGen.h"

#include <cstdint>

// A generator whose n-th number depends only on n and a key, so that computers sharing the key draw the
// same sequence whatever they drew before. The network layer sets the counter and the key.
class StreamRandGen : public RandGen
{
public:
    uint32_t Next() override;

    void SetCounter(uint32_t counter) { m_Counter = counter; }
    uint32_t GetCounter() const { return m_Counter; }
    void SetKey(int32_t key) { m_Key = key; }
    int32_t GetKey() const { return m_Key; }

private:
    uint32_t m_Counter = 0;
    int32_t m_Key = 0;
};
