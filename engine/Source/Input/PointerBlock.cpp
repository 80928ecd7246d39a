/*
 * Moves a pointer within its bounds and keeps its pixel and normalized positions in step. Move
 * applies a relative step and records deltas; the setters place the pointer directly and leave the
 * deltas alone. All of them take the mapping from the current bounds, and without usable bounds
 * the side that would be calculated keeps its old value.
 */
#include "Input/PointerBlock.h"

#include <algorithm>
#include <optional>

namespace Corvath
{

namespace
{
// The bounds in whole pixels. The centre is (width / 2, height / 2) whatever the minimum corner, and one
// normalised unit is half the shorter side.
struct SPixelBounds
{
    int halfWidth;
    int halfHeight;
    int halfShortSide;
};

// Bounds without an area, or one pixel thin, give no mapping: half the shorter side would be 0.
std::optional<SPixelBounds> PixelBoundsOf(const SPointerBlock& block)
{
    // Fractions are cut off here and again when halving: a width of 801.5 becomes 801, and its
    // half 400.
    const int width = static_cast<int>(block.m_Maximum.x - block.m_Minimum.x);
    const int height = static_cast<int>(block.m_Maximum.y - block.m_Minimum.y);
    const int halfShortSide = std::min(width, height) / 2;
    if (width <= 0 || height <= 0 || halfShortSide <= 0)
    {
        return std::nullopt;
    }
    return SPixelBounds{width / 2, height / 2, halfShortSide};
}

// Flips y, so that up is positive. With bounds from 0 to 800 and 0 to 600 the unit is 300, and
// pixel (700, 0) gives ((700 - 400) / 300, (0 - 300) / -300) = (1, 1).
Vector3 UpdateMapping(const SPixelBounds& bounds, const Vector3& p)
{
    const auto unit = static_cast<float>(bounds.halfShortSide);
    return {(p.x - static_cast<float>(bounds.halfWidth)) / unit,
            (p.y - static_cast<float>(bounds.halfHeight)) / -unit, p.z};
}

Vector3 SetterMapping(const SPixelBounds& bounds, const Vector3& p)
{
    const auto unit = static_cast<float>(bounds.halfShortSide);
    return {(p.x - static_cast<float>(bounds.halfWidth)) / unit,
            (p.y - static_cast<float>(bounds.halfHeight)) / unit, p.z};
}

// Undoes SetterMapping, with y unflipped: in bounds of 800 by 600, (1, 1) gives pixel (700, 600).
Vector3 InverseSetterMapping(const SPixelBounds& bounds, const Vector3& n)
{
    const auto unit = static_cast<float>(bounds.halfShortSide);
    return {n.x * unit + static_cast<float>(bounds.halfWidth),
            n.y * unit + static_cast<float>(bounds.halfHeight), n.z};
}

// Raised to the minimum, then lowered to the maximum.
float Clamp(float value, float minimum, float maximum)
{
    return std::min(std::max(value, minimum), maximum);
}

Vector3 Difference(const Vector3& a, const Vector3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
} // namespace

void SPointerBlock::Move(const Vector3& delta)
{
    // Keeps the step as asked for, even where the clamp stops the pointer: from x = 799 with a
    // maximum of 800, a step of 5 ends at 800 but m_Delta.x stays 5.
    m_Delta = delta;
    m_PreviousPosition = m_Position;
    m_Position = {m_Position.x + delta.x, m_Position.y + delta.y, m_Position.z + delta.z};
    if (m_Clamped)
    {
        m_Position = {Clamp(m_Position.x, m_Minimum.x, m_Maximum.x),
                      Clamp(m_Position.y, m_Minimum.y, m_Maximum.y),
                      Clamp(m_Position.z, m_Minimum.z, m_Maximum.z)};
    }
    m_PreviousNormalized = m_Normalized;
    if (const std::optional<SPixelBounds> bounds = PixelBoundsOf(*this))
    {
        m_Normalized = UpdateMapping(*bounds, m_Position);
    }
    // Taken from the mapped positions, so unlike m_Delta it shows the movement after clamping;
    // without usable bounds it is 0.
    m_NormalizedDelta = Difference(m_Normalized, m_PreviousNormalized);
}

void SPointerBlock::ResetPixelPosition(const Vector3& p)
{
    m_Position = p;
    m_PreviousPosition = p;
    if (const std::optional<SPixelBounds> bounds = PixelBoundsOf(*this))
    {
        m_Normalized = SetterMapping(*bounds, p);
        m_PreviousNormalized = m_Normalized;
    }
}

void SPointerBlock::SetNormalizedPosition(const Vector3& n)
{
    m_Normalized = n;
    if (const std::optional<SPixelBounds> bounds = PixelBoundsOf(*this))
    {
        m_Position = InverseSetterMapping(*bounds, n);
    }
}

// Moves the previous values along, so the jump does not look like motion.
void SPointerBlock::ResetNormalizedPosition(const Vector3& n)
{
    m_Normalized = n;
    m_PreviousNormalized = n;
    if (const std::optional<SPixelBounds> bounds = PixelBoundsOf(*this))
    {
        m_Position = InverseSetterMapping(*bounds, n);
        m_PreviousPosition = m_Position;
    }
}

} // namespace Corvath
