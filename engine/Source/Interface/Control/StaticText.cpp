/*
 * Holds the state of a text control: font, string, alignment, scale, height limit and alpha. The
 * setters here just store values; a drawing subclass overrides those that affect layout and calls
 * them before laying the text out again.
 */
#include "Interface/Control/StaticText.h"

#include "Interface/Control/ControlEvents.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"

namespace Corvath
{

CStaticText::CStaticText(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                         float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kStaticTextCode;
    m_HitTestable = 0;
    m_FocusMode = FOCUS_NONE;
    // A description without a font, or no description, falls back to the interface's default font.
    // The other text settings keep their initial values when there is no description.
    CFont* const font = desc != nullptr && desc->m_Font != nullptr ? desc->m_Font : GetDefaultFont(interface);
    m_Font = CountedPtr<CFont>::Share(font);
    if (desc != nullptr)
    {
        m_Text = desc->m_Text;
        m_AlignX = desc->m_AlignX;
        m_AlignY = desc->m_AlignY;
        m_TextScale = desc->m_TextScale;
    }
}

void CStaticText::SetFont(CFont* font)
{
    m_Font = CountedPtr<CFont>::Share(font);
}

void CStaticText::SetString(const std::string& text)
{
    m_Text = text;
}

void CStaticText::SetAlignX(int32_t alignment)
{
    m_AlignX = alignment;
}

void CStaticText::SetAlignY(int32_t alignment)
{
    m_AlignY = alignment;
}

void CStaticText::SetTextScale(float scale)
{
    m_TextScale = scale;
}

void CStaticText::SetHeightLimited(bool limited)
{
    m_HeightLimited = limited;
}

void CStaticText::SetAlpha(float alpha)
{
    m_Alpha = alpha;
}

} // namespace Corvath
