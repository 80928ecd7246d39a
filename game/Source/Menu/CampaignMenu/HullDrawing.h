#pragma once

#include <cstdint>

namespace Corvath
{
class CModel;
class IGraphics;
} // namespace Corvath

// How a hull's mesh is laid into a control: moved by the offset (interface units, from the control's
// centre), scaled by the scale, part 0 tinted with the primary colour, part 1 with the secondary and
// part 2 untinted. The colours are made opaque.
struct SHullDrawing
{
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;
    float m_Scale = 1.0f;
    uint32_t m_Primary = 0xFFFFFFFFu;
    uint32_t m_Secondary = 0xFFFFFFFFu;
    // Part 0 once more, untinted, before the tinted parts.
    bool m_UntintedBody = false;
};

void DrawHull(Corvath::IGraphics& graphics, Corvath::CModel& model, const SHullDrawing& drawing);
