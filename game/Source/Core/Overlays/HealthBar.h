#pragma once

#include "Core/ColouredVertex.h"

#include "Graphics/OldMaterial.h"

#include <cstdint>
#include <vector>

namespace Corvath
{
class IGraphics;
class IVertexType;
} // namespace Corvath

// A segmented bar that floats with an object and shows a value against its maximum: rows of 0.1 units,
// each holding capacity × width of the value, at most ten of them, coloured by how full the bar is. It
// fades in while its owner keeps it visible and out in the last half second.
class CHealthBar
{
public:
    static constexpr int kMaxRows = 10;
    static constexpr int kVerticesPerRow = 6;
    static constexpr float kRowHeight = 0.1f;

    CHealthBar(bool large, float value, float maximum, float width);
    ~CHealthBar();
    CHealthBar(const CHealthBar&) = delete;
    CHealthBar& operator=(const CHealthBar&) = delete;

    void SetValue(float value);
    void SetMaximum(float maximum);
    // How long the bar stays visible from now; counted down by Update.
    void SetVisibleTime(float seconds) { m_VisibleTime = seconds; }
    float GetVisibleTime() const { return m_VisibleTime; }
    void Update(float dt);
    // Drawn where the owner has placed the world matrix, turned with the view of the core's current mission.
    void Draw(Corvath::IGraphics& graphics);

    int GetRowCount() const { return m_RowCount; }
    float GetAlpha() const { return m_Alpha; }
    // Six vertices per row: two triangles, top-left, top-right, bottom-left and top-right, bottom-left,
    // bottom-right.
    const std::vector<SColouredVertex>& GetFrames() const { return m_Frames; }
    const std::vector<SColouredVertex>& GetFills() const { return m_Fills; }
    // The colour of the fills at this value and maximum.
    uint32_t FillColour() const;

private:
    void Rebuild();
    void ApplyAlpha();

    const bool m_Large;
    const float m_Capacity;
    const float m_Width;
    float m_Value;
    float m_Maximum;
    float m_VisibleTime = 0.0f;
    float m_Alpha = 0.0f;
    int m_RowCount = 0;
    std::vector<SColouredVertex> m_Frames;
    std::vector<SColouredVertex> m_Fills;
    Corvath::COldMaterial m_Material;
    Corvath::IVertexType* m_VertexType = nullptr;
};
