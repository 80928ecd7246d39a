#pragma once

#include <cstdint>

namespace Corvath
{

// What a callback is told about the event it receives. Data that belongs to the event travels beside it,
// as a parameter of the callback.
struct SEvent
{
    uint32_t m_Type = 0;    // a four-character code, see MakeFourCC
    uint32_t m_SubCode = 0; // its meaning depends on the type
};

} // namespace Corvath
