/*
 * Gives the title bar a look of one textured quad chosen by state. Placement stays with CTitleBar,
 * whose Layout calls the virtual SetSize; that call arrives here and resizes the look, so the quad
 * follows the parent's size.
 */
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/ControlCodes.h"
#include "Interface/TitleBarDesc.h"

#include <new>

namespace Corvath
{

CTexturedTitleBar::CTexturedTitleBar(CInterface* interface, const STexturedTitleBarDesc* desc,
                                     const float width, const float height)
    : CTitleBar(interface, desc, width, height)
{
    // The creator casts the description unchecked, so its kind is tested here before the textures
    // and colours are read.
    if (desc != nullptr && desc->m_Kind == kTitleBarCode)
    {
        m_Look.Describe(desc->m_Textures, desc->m_Colours);
    }
    Rebuild();
}

CTexturedTitleBar::~CTexturedTitleBar() = default;

void CTexturedTitleBar::SetSize(const float width, const float height)
{
    CTitleBar::SetSize(width, height);
    Rebuild();
}

void CTexturedTitleBar::Grow(const float dw, const float dh)
{
    CTitleBar::Grow(dw, dh);
    Rebuild();
}

void CTexturedTitleBar::SetSide(const int32_t side)
{
    // The base class resizes the bar only with a parent and a known side; the Rebuild after it
    // covers the other cases too.
    CTitleBar::SetSide(side);
    Rebuild();
}

void CTexturedTitleBar::Rebuild()
{
    m_Look.Resize(m_Width, m_Height);
}

void CTexturedTitleBar::Draw(IGraphics& graphics)
{
    m_Look.Draw(graphics, LookState(m_Enabled, false, m_Hovered, m_Focused));
}

IFrame* CreateTexturedTitleBar(CInterface* interface, IFrame* parent, float /*x*/, float /*y*/,
                               const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const barDesc = static_cast<const STexturedTitleBarDesc*>(desc);
    return PlaceInClientFrame(new (std::nothrow) CTexturedTitleBar(interface, barDesc, width, height),
                              parent);
}

} // namespace Corvath
