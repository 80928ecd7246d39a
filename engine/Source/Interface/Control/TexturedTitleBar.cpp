#include "FactoryAccess.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/ControlCodes.h"
#include "Interface/TitleBarDesc.h"
#include "TexturedPen.h"

#include <new>

namespace Corvath
{

CTexturedTitleBar::CTexturedTitleBar(CInterface* interface, const STexturedTitleBarDesc* desc,
                                     const float width, const float height)
    : CTitleBar(interface, desc, width, height), m_Pen(std::make_unique<CTexturedPen>())
{
    if (desc != nullptr && desc->m_Kind == kTitleBarCode)
    {
        m_Textures = ShareTextures(desc->m_Textures);
        m_Colours = desc->m_Colours;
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
    CTitleBar::SetSide(side);
    Rebuild();
}

void CTexturedTitleBar::Rebuild()
{
    CTexturedPen::FillQuad(m_Quad, m_Width, m_Height);
}

void CTexturedTitleBar::Draw(IGraphics& graphics)
{
    const uint32_t state = LookState(m_Enabled, false, m_Hovered, m_Focused);
    m_Pen->Draw(graphics, m_Quad.Get(), m_Textures[state].Get(), m_Colours[state]);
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
