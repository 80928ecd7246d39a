#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Control/TexturedPen.h"
#include "Interface/FrameDesc.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>

namespace Corvath
{

class IGraphics;

// The textured look of a one-quad control: a texture and a colour for each of the five states (see
// LookState), white and without textures until told otherwise.
class CStateQuadLook
{
public:
    CStateQuadLook();

    // Takes a reference to each texture of a description and its colours.
    void Describe(const StateTextures& textures, const StateColours& colours);
    void SetTexture(uint32_t state, ITexture* texture);
    // Every state's colour.
    void SetColor(uint32_t colour);

    bool HasTexture(uint32_t state) const { return static_cast<bool>(m_Textures[state]); }
    ITexture* GetTexture(uint32_t state) const { return m_Textures[state].Get(); }
    uint32_t GetColour(uint32_t state) const { return m_Colours[state]; }
    // Makes the quad w x h, centred on the control's origin.
    void Resize(float width, float height);
    // Draws the quad with the state's texture and colour; nothing without a texture for that state.
    void Draw(IGraphics& graphics, uint32_t state);

    CTexturedPen& GetPen() { return m_Pen; }

private:
    TextureSlots<kControlStateCount> m_Textures;
    StateColours m_Colours;
    CTexturedPen m_Pen;
    CountedPtr<IVertexBuffer> m_Quad;
};

} // namespace Corvath
