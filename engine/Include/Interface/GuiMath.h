#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvath
{

// True when |a - b| <= max(|a|, |b|) * 2^-18: two zeros are nearly equal, and only 0 is nearly equal to 0.
bool NearlyEqual(float a, float b);

// Packs channels of 0..1 as alpha << 24 | red << 16 | green << 8 | blue, each channel times 255 truncated
// towards zero with its low 8 bits kept. A channel that is not a number or lies beyond the 32-bit range
// counts as 0.
uint32_t ColorToARGB(float red, float green, float blue, float alpha);

// A matrix of floats stored column by column: value (row, column) sits at row + column * rows.
struct SFloatMatrix
{
    std::vector<float> m_Values;
    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;

    float& At(uint32_t row, uint32_t column) { return m_Values[row + static_cast<size_t>(column) * m_Rows]; }
    float At(uint32_t row, uint32_t column) const
    {
        return m_Values[row + static_cast<size_t>(column) * m_Rows];
    }
};

// Every value zero; nothing for more than 2^30 values.
std::optional<SFloatMatrix> MakeFloatMatrix(uint32_t rows, uint32_t columns);

} // namespace Corvath
