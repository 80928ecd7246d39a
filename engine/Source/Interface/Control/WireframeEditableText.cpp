/*
 * Draws an editable text field as its text inside a white outline, adding an inner outline and a
 * caret line while it has focus. The outlines depend on the size alone and are refilled after the
 * constructor, SetSize or Grow has set it. The caret has its own buffer, which UpdateCaret
 * rewrites without touching the outlines.
 */
#include "Graphics/Graphics.h"
#include "Graphics/Text.h"
#include "Interface/Control/EditableText.h"
#include "Interface/Control/FactoryAccess.h"
#include "WireframePen.h"

#include <array>
#include <new>

namespace Corvath
{

namespace
{

constexpr float kInnerInset = 0.1f;

} // namespace

CWireframeEditableText::CWireframeEditableText(CInterface* interface, const SFrameDesc* desc, const float x,
                                               const float y, const float width, const float height)
    : CEditableText(interface, desc, x, y, width, height), m_Pen(std::make_unique<CWireframePen>())
{
    RebuildOutlines();
}

CWireframeEditableText::~CWireframeEditableText() = default;

void CWireframeEditableText::SetSize(const float width, const float height)
{
    CEditableText::SetSize(width, height);
    RebuildOutlines();
}

void CWireframeEditableText::Grow(const float dw, const float dh)
{
    CEditableText::Grow(dw, dh);
    RebuildOutlines();
}

void CWireframeEditableText::RebuildOutlines()
{
    m_Pen->Fill(m_Outer, RectOutline(m_Width, m_Height, kWireWhite));
    // The inset applies to both sides of an axis, so it is taken off twice: a 3 by 1 field gets an
    // inner outline of 2.8 by 0.8.
    m_Pen->Fill(m_Inner,
                RectOutline(m_Width - 2.0f * kInnerInset, m_Height - 2.0f * kInnerInset, kWireWhite));
}

void CWireframeEditableText::UpdateCaret()
{
    float x = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
    // Without a caret place the buffer keeps its former line.
    if (!GetCaretPlace(x, top, height))
    {
        return;
    }
    // The caret hangs down from its top: top 0.4 and height 0.8 give a line ending at y = -0.4.
    const std::array<SColourVertex, 2> caret{
        {{x, top, 0.0f, kWireWhite}, {x, top - height, 0.0f, kWireWhite}}};
    m_Pen->Fill(m_CaretLine, caret);
}

void CWireframeEditableText::Draw(IGraphics& graphics)
{
    if (m_TextObject != nullptr && m_TextObject->GetFont() != nullptr)
    {
        // The text is drawn with its font's material, so the pen's Begin has to come after it to
        // set the material for the lines.
        graphics.SetOldMaterial(&m_TextObject->GetFont()->GetMaterial(), false);
        graphics.DrawRenderable(*m_TextObject);
    }
    m_Pen->Begin(graphics);
    CWireframePen::Draw(graphics, m_Outer.Get(), kLineStrip, 4);
    if (m_Focused)
    {
        CWireframePen::Draw(graphics, m_Inner.Get(), kLineStrip, 4);
        CWireframePen::Draw(graphics, m_CaretLine.Get(), kLineList, 1);
    }
}

IFrame* CreateWireframeEditableText(CInterface* interface, IFrame* parent, const float x, const float y,
                                    const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const field = new (std::nothrow) CWireframeEditableText(interface, desc, x, y, width, height);
    if (field != nullptr)
    {
        // The constructor fills just the outlines; this gives the caret line its first vertices
        // before the field is placed in the parent.
        field->UpdateCaret();
    }
    return PlaceInClientFrame(field, parent);
}

} // namespace Corvath
