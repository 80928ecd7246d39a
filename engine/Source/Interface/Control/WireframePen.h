#pragma once

#include "Toolbox/CountedPtr.h"
#include "Graphics/OldMaterial.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/Colors.h"

#include <array>
#include <cstdint>
#include <span>

namespace Corvath
{

class IGraphics;

inline constexpr platform::gpu::Color kWireWhite = 0xFFFFFFFF;
inline constexpr platform::gpu::Color kWireBlue = 0xFF0000FF;
inline constexpr platform::gpu::Color kWireGreen = 0xFF00FF00;
inline constexpr platform::gpu::Color kWireDimGreen = 0x80008000;

// A vertex of the position-and-colour layout.
struct SColourVertex
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Z = 0.0f;
    platform::gpu::Color m_Colour = kWireWhite;
};
static_assert(sizeof(SColourVertex) == kPositionColorVertexSize);

// Direct3D primitive types as DrawPrimitives takes them.
inline constexpr int32_t kLineList = 2;
inline constexpr int32_t kLineStrip = 3;
inline constexpr int32_t kTriangleStrip = 5;

// What the wireframe looks of the controls draw with: the plain material without depth or culling and the
// position-and-colour vertex type. Without a graphics device nothing is made and nothing is drawn.
class CWireframePen
{
public:
    CWireframePen();

    // Writes the vertices into the buffer, making it of that many vertices first when it is empty.
    void Fill(CountedPtr<IVertexBuffer>& buffer, std::span<const SColourVertex> vertices) const;
    // Sets the material and the vertex type; then Draw the buffers.
    void Begin(IGraphics& graphics) const;
    static void Draw(IGraphics& graphics, IVertexBuffer* buffer, int32_t primitiveType, int32_t count);

private:
    COldMaterial m_Material;
    CountedPtr<IVertexType> m_VertexType;
};

// A closed line strip around a w x h rectangle centred on the origin.
std::array<SColourVertex, 5> RectOutline(float width, float height, platform::gpu::Color colour);
// The same rectangle filled: a triangle strip of four vertices.
std::array<SColourVertex, 4> RectFill(float width, float height, platform::gpu::Color colour);

} // namespace Corvath
