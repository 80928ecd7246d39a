/*
 * Draws a group box as a framed panel and keeps the panel and the box's parts in step with its
 * size and edge width. After each such change the new values are stored first, then the parts are
 * laid out and the panel geometry is rebuilt. Draw picks the panel's look from the current state,
 * and colour changes go straight to the panel without a rebuild.
 */
#include "FramedPanel.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/GroupBox.h"
#include "Interface/ControlCodes.h"
#include "Interface/GroupBoxDesc.h"

#include <new>

namespace Corvath
{

CTexturedGroupBox::CTexturedGroupBox(CInterface* interface, const SFrameDesc* desc, const float x,
                                     const float y, const float width, const float height)
    : CGroupBox(interface, desc, x, y, width, height), m_Panel(std::make_unique<CFramedPanel>())
{
    m_Panel->GetPen().ClampTextures();
    m_Panel->GetPen().FilterMipsLinearly();
    // Just a description of the group box kind has the textures and colours read below; with
    // another kind the panel keeps its initial ones.
    if (desc != nullptr && desc->m_Kind == kGroupBoxCode)
    {
        const auto* const boxDesc = static_cast<const SGroupBoxDesc*>(desc);
        m_Panel->SetTextures(boxDesc->m_Textures, boxDesc->m_EdgeTextures);
        m_Panel->SetColours(boxDesc->m_Colours);
    }
    RebuildGeometry();
}

// Defined here because deleting the panel through its unique_ptr needs the complete CFramedPanel
// type.
CTexturedGroupBox::~CTexturedGroupBox() = default;

void CTexturedGroupBox::SetSize(const float width, const float height)
{
    CGroupBox::SetSize(width, height);
    LayoutParts();
    RebuildGeometry();
}

void CTexturedGroupBox::Grow(const float dw, const float dh)
{
    CGroupBox::Grow(dw, dh);
    LayoutParts();
    RebuildGeometry();
}

void CTexturedGroupBox::SetEdge(const float edge)
{
    m_Edge = edge;
    LayoutParts();
    RebuildGeometry();
}

void CTexturedGroupBox::RebuildGeometry()
{
    m_Panel->Build(m_Width, m_Height, m_Edge);
}

void CTexturedGroupBox::SetColor(const uint32_t colour)
{
    m_Panel->SetAllColours(colour);
}

void CTexturedGroupBox::SetTint(const uint32_t colour)
{
    m_Panel->SetAllColours(colour);
    // Takes the tint off the normal, focused and hover states again, leaving it on the panel's
    // other colours.
    for (const size_t state : {STATE_NORMAL, STATE_FOCUSED, STATE_HOVER})
    {
        m_Panel->SetColour(state, kUntinted);
    }
}

void CTexturedGroupBox::Draw(IGraphics& graphics)
{
    // A group box has no pressed look, so that flag is always false. Disabled wins over hover, and
    // hover over focus.
    m_Panel->Draw(graphics, LookState(m_Enabled, false, m_Hovered, m_Focused));
}

IFrame* CreateTexturedGroupBox(CInterface* interface, IFrame* parent, const float x, const float y,
                               const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CTexturedGroupBox(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
