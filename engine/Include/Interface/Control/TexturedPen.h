#pragma once

#include "Graphics/RenderOptionSet.h"
#include "Graphics/TextVertex.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "Toolbox/CountedPtr.h"

#include "platform/gpu/Colors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Corvath
{

class CROTexture;
class CROTextureFactor;
class IGraphics;

// The part of a texture a quad shows: (0, 0) is the texture's top left.
struct STexCoords
{
    float m_LeftU = 0.0f;
    float m_TopV = 0.0f;
    float m_RightU = 1.0f;
    float m_BottomV = 1.0f;
};

// Textures a control holds one reference to each.
template <size_t Count> using TextureSlots = std::array<CountedPtr<ITexture>, Count>;

// Takes a reference to each of the given textures (null stays empty).
template <size_t Count> TextureSlots<Count> ShareTextures(const std::array<ITexture*, Count>& textures)
{
    TextureSlots<Count> slots;
    for (size_t index = 0; index < Count; ++index)
    {
        slots[index] = CountedPtr<ITexture>::Share(textures[index]);
    }
    return slots;
}

// The state whose texture and colour a textured look shows: disabled, else pressed, else hover, else
// focused, else normal.
uint32_t LookState(bool enabled, bool pressed, bool hovered, bool focused);

// What the textured looks of the controls draw with: a render-option set that shows the texture multiplied,
// colour and alpha, by a colour given as the texture factor, without lighting, depth or culling, and the
// position, colour and texture-coordinate vertex type. Without a graphics device nothing is made and
// nothing is drawn.
class CTexturedPen
{
public:
    CTexturedPen();

    // Texture addressing clamped in u and v, so that the texels of one edge never bleed into the other.
    void ClampTextures();
    // Mipmap levels blended linearly.
    void FilterMipsLinearly();

    // Writes the vertices into the buffer, making it of that many vertices first when it is empty.
    static void Fill(CountedPtr<IVertexBuffer>& buffer, std::span<const STextVertex> vertices);
    // Writes a w x h quad centred on the origin showing that part of the texture, making the buffer first
    // when it is empty.
    static void FillQuad(CountedPtr<IVertexBuffer>& buffer, float width, float height,
                         const STexCoords& texCoords = {});
    // Draws the quad with the texture and colour; nothing for a null texture.
    void Draw(IGraphics& graphics, IVertexBuffer* quad, ITexture* texture, platform::gpu::Color colour);
    // Draws lines of the textured vertex type under the options as the last Draw left them.
    void DrawLines(IGraphics& graphics, IVertexBuffer* lines, int32_t primitiveType, int32_t count) const;

    const CRenderOptionSet& GetOptions() const { return m_Options; }

private:
    CRenderOptionSet m_Options;
    CROTexture* m_Texture = nullptr;
    CROTextureFactor* m_TextureFactor = nullptr;
    CountedPtr<IVertexType> m_VertexType;
};

} // namespace Corvath
