#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Control/TexturedPen.h"
#include "Toolbox/CountedPtr.h"
#include "WireframePen.h"

#include <array>
#include <cstdint>

namespace Corvath
{

class IFrame;
class IGraphics;

// The marked controls, check boxes and radio buttons, show a mark for a value: 0 unchecked, 1 checked, -1
// indeterminate.
enum class EMarkShape
{
    Square,  // a check box's box
    Diamond, // a radio button's
};

// The wireframe look of a marked control of size w x h, with s = min(w, h): a white frame outline when
// focused, a white square or diamond at the left end and a green mark inside it for a non-zero value (dim
// for -1).
class CWireframeMarkLook
{
public:
    explicit CWireframeMarkLook(EMarkShape shape);

    void Rebuild(float width, float height, int32_t value);
    void Draw(IGraphics& graphics, const IFrame& control, int32_t value) const;

private:
    const EMarkShape m_Shape;
    CWireframePen m_Pen;
    CountedPtr<IVertexBuffer> m_FrameOutline;
    CountedPtr<IVertexBuffer> m_ShapeOutline;
    CountedPtr<IVertexBuffer> m_Mark;
};

// The textured look: a full-size background quad by state, then a square mark quad of side s at the left
// end with the texture and colour of the value.
class CTexturedMarkLook
{
public:
    // The five state textures, the three mark textures and the eight colours of a description; without one
    // no textures and white.
    template <typename Desc> explicit CTexturedMarkLook(const Desc* desc)
    {
        m_Colours.fill(0xFFFFFFFFu);
        if (desc != nullptr)
        {
            m_Textures = ShareTextures(desc->m_Textures);
            m_MarkTextures = ShareTextures(desc->m_MarkTextures);
            m_Colours = desc->m_Colours;
        }
    }

    void Rebuild(float width, float height);
    // State: disabled, armed, hovered, focused, else normal.
    void Draw(IGraphics& graphics, const IFrame& control, bool armed, int32_t value);
    // All eight colours.
    void SetColor(uint32_t colour);
    // The colour of one mark (0 unchecked, 1 checked, 2 indeterminate); others are ignored.
    void SetMarkColour(size_t mark, uint32_t colour);

    // The state index (normal, focused, pressed, disabled, hover) the background draws for.
    static uint32_t StateOf(const IFrame& control, bool armed);

private:
    TextureSlots<5> m_Textures;
    TextureSlots<3> m_MarkTextures;
    std::array<uint32_t, 8> m_Colours{};
    CTexturedPen m_Pen;
    CountedPtr<IVertexBuffer> m_Background;
    CountedPtr<IVertexBuffer> m_MarkQuad;
};

} // namespace Corvath
