/*
 * Pairs a texture and a colour with each control state and draws one shared quad with the pair the
 * state selects. Until Resize has filled the quad, the pen draws nothing.
 */
#include "Interface/Control/StateQuadLook.h"

namespace Corvath
{

CStateQuadLook::CStateQuadLook()
{
    m_Colours.fill(kDescWhite);
}

void CStateQuadLook::Describe(const StateTextures& textures, const StateColours& colours)
{
    m_Textures = ShareTextures(textures);
    m_Colours = colours;
}

// The state indexes the array unchecked, so it must be a valid state value.
void CStateQuadLook::SetTexture(const uint32_t state, ITexture* texture)
{
    m_Textures[state] = CountedPtr<ITexture>::Share(texture);
}

void CStateQuadLook::SetColor(const uint32_t colour)
{
    m_Colours.fill(colour);
}

void CStateQuadLook::Resize(const float width, const float height)
{
    CTexturedPen::FillQuad(m_Quad, width, height);
}

void CStateQuadLook::Draw(IGraphics& graphics, const uint32_t state)
{
    m_Pen.Draw(graphics, m_Quad.Get(), m_Textures[state].Get(), m_Colours[state]);
}

} // namespace Corvath
