#pragma once

#include "Graphics/OldMaterial.h"

namespace Corvath
{

class CCursorColour;
class IGraphics;
class IVertexBuffer;
class IVertexType;

// The arrow drawn for one pointer, its tip at the position (interface units): a half-transparent body and
// an outline in the inverse colour. Its buffers are made on the device of the first draw.
class CPointerCursor
{
public:
    CPointerCursor();
    ~CPointerCursor();
    CPointerCursor(const CPointerCursor&) = delete;
    CPointerCursor& operator=(const CPointerCursor&) = delete;

    void SetPosition(float x, float y);
    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }

    // Draws in the colour's present state, then steps it.
    void Draw(IGraphics& graphics, CCursorColour& colour);

private:
    bool MakeBuffers(IGraphics& graphics);
    void FillBuffers(const CCursorColour& colour);

    float m_X = 0.0f;
    float m_Y = 0.0f;
    COldMaterial m_Material;
    IVertexType* m_VertexType = nullptr;
    IVertexBuffer* m_Outline = nullptr; // 5 vertices
    IVertexBuffer* m_Body = nullptr;    // 4 vertices
};

} // namespace Corvath
