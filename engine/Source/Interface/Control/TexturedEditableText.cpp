/*
 * Draws an editable text field in layers: background, caret line, outline and finally the text.
 * The background depends on the control state, while caret and outline are line buffers filled
 * ahead of time. RebuildGeometry refills background and outline whenever the size changes, and
 * UpdateCaret refills the caret from the place the base class reports.
 */
#include "Graphics/Text.h"
#include "Graphics/Graphics.h"
#include "Interface/Control/EditableText.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/TexturedPen.h"
#include "Interface/ControlCodes.h"
#include "Interface/EditableTextDesc.h"
#include "WireframePen.h"

#include <array>
#include <new>

namespace Corvath
{

CTexturedEditableText::CTexturedEditableText(CInterface* interface, const SFrameDesc* desc, const float x,
                                             const float y, const float width, const float height)
    : CEditableText(interface, desc, x, y, width, height), m_Pen(std::make_unique<CTexturedPen>())
{
    // Textures are taken from any description, but colours need the editable text kind, because
    // they are read through the derived type.
    if (desc != nullptr)
    {
        m_Textures = ShareTextures(desc->m_Textures);
    }
    if (desc != nullptr && desc->m_Kind == kEditableTextCode)
    {
        m_Colours = static_cast<const SEditableTextDesc*>(desc)->m_Colours;
    }
    RebuildGeometry();
    UpdateCaret();
}

CTexturedEditableText::~CTexturedEditableText() = default;

void CTexturedEditableText::SetSize(const float width, const float height)
{
    CEditableText::SetSize(width, height);
    RebuildGeometry();
}

void CTexturedEditableText::Grow(const float dw, const float dh)
{
    CEditableText::Grow(dw, dh);
    RebuildGeometry();
}

void CTexturedEditableText::RebuildGeometry()
{
    CTexturedPen::FillQuad(m_Background, m_Width, m_Height);
    const float hw = m_Width / 2.0f;
    const float hh = m_Height / 2.0f;
    // Five points make a closed loop of four lines, the last repeating the first. A field 200 by
    // 30 has its corners at x of -100 and 100 and y of -15 and 15.
    const std::array<STextVertex, 5> outline{{{-hw, hh, 0.0f, kWireWhite, 0.0f, 0.0f},
                                              {hw, hh, 0.0f, kWireWhite, 1.0f, 0.0f},
                                              {hw, -hh, 0.0f, kWireWhite, 1.0f, 1.0f},
                                              {-hw, -hh, 0.0f, kWireWhite, 0.0f, 1.0f},
                                              {-hw, hh, 0.0f, kWireWhite, 0.0f, 0.0f}}};
    CTexturedPen::Fill(m_Outline, outline);
}

void CTexturedEditableText::UpdateCaret()
{
    float x = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
    // With no caret place to show, the buffer keeps its former contents.
    if (!GetCaretPlace(x, top, height))
    {
        return;
    }
    // The y axis points up, so the lower end is top minus height: a top of 8 and a height of 16
    // run from 8 down to -8.
    const std::array<STextVertex, 2> caret{
        {{x, top, 0.0f, kWireWhite, 0.0f, 0.0f}, {x, top - height, 0.0f, kWireWhite, 0.0f, 1.0f}}};
    CTexturedPen::Fill(m_CaretLine, caret);
}

uint32_t CTexturedEditableText::GetDrawnState() const
{
    return LookState(m_Enabled, false, m_Hovered, m_Focused);
}

void CTexturedEditableText::Draw(IGraphics& graphics)
{
    const uint32_t state = GetDrawnState();
    ITexture* const texture = m_Textures[state].Get();
    // A state without a texture hides the whole field, including its outline and text.
    if (texture == nullptr)
    {
        return;
    }
    m_Pen->Draw(graphics, m_Background.Get(), texture, m_Colours[state]);
    // DrawLines applies no options of its own, so the settings of the background draw stay in
    // force. Unbinding the texture keeps the background image off the lines.
    graphics.SetTexture(0, nullptr);
    m_Pen->DrawLines(graphics, m_CaretLine.Get(), kLineList, 1);
    m_Pen->DrawLines(graphics, m_Outline.Get(), kLineStrip, 4);
    // Drawn last so that the text lies over the background. The font must exist, as its material
    // is used here.
    if (m_TextObject != nullptr && m_TextObject->GetFont() != nullptr)
    {
        graphics.SetOldMaterial(&m_TextObject->GetFont()->GetMaterial(), false);
        graphics.DrawRenderable(*m_TextObject);
    }
}

IFrame* CreateTexturedEditableText(CInterface* interface, IFrame* parent, const float x, const float y,
                                   const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CTexturedEditableText(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
