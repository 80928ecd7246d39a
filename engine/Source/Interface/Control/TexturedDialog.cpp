/*
 * Draws a dialog as a framed panel with a centre and edges. The constructor gives the panel its
 * textures and colours, has the dialog's parts made, and then builds the panel geometry. Resizing
 * updates the base class, then the client frame, then the panel, all from the stored size and edge
 * width.
 */
#include "FramedPanel.h"
#include "Interface/Control/ControlTint.h"
#include "Interface/Control/Dialog.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/ControlCodes.h"
#include "Interface/DialogDesc.h"

#include <new>

namespace Corvath
{

namespace
{

// Gives null unless the kind code shows that the description really is a dialog's, so callers need
// just a null check.
const SDialogDesc* DialogDescOf(const SFrameDesc* desc)
{
    return desc != nullptr && desc->m_Kind == kDialogCode ? static_cast<const SDialogDesc*>(desc) : nullptr;
}

} // namespace

CTexturedDialog::CTexturedDialog(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                                 const float width, const float height)
    : CDialog(interface, desc, x, y, width, height), m_Panel(std::make_unique<CFramedPanel>())
{
    // Has to be set before Rebuild, which passes the edge width to the panel.
    m_Edge = kDefaultEdge;
    m_Panel->GetPen().ClampTextures();
    const SDialogDesc* const dialogDesc = DialogDescOf(desc);
    if (dialogDesc != nullptr)
    {
        m_Panel->SetTextures(dialogDesc->m_Textures, dialogDesc->m_EdgeTextures);
        m_Panel->SetColours(dialogDesc->m_Colours);
    }
    MakeParts(dialogDesc != nullptr ? &dialogDesc->m_TitleBar : nullptr);
    Rebuild();
}

// Defined here, where CFramedPanel is a complete type, as the unique_ptr needs that to delete the
// panel.
CTexturedDialog::~CTexturedDialog() = default;

void CTexturedDialog::SetSize(const float width, const float height)
{
    CDialog::SetSize(width, height);
    if (m_ClientFrame != nullptr)
    {
        // The client frame loses the edge on both sides: a 300 by 200 dialog with an edge of 10
        // leaves 280 by 180.
        m_ClientFrame->SetSize(m_Width - 2.0f * m_Edge, m_Height - 2.0f * m_Edge);
    }
    Rebuild();
}

void CTexturedDialog::Grow(const float dw, const float dh)
{
    CDialog::Grow(dw, dh);
    if (m_ClientFrame != nullptr)
    {
        m_ClientFrame->SetSize(m_Width - 2.0f * m_Edge, m_Height - 2.0f * m_Edge);
    }
    Rebuild();
}

void CTexturedDialog::SetEdge(const float edge)
{
    m_Edge = edge;
    Rebuild();
}

void CTexturedDialog::Rebuild()
{
    m_Panel->Build(m_Width, m_Height, m_Edge);
}

void CTexturedDialog::SetColor(const uint32_t colour)
{
    m_Panel->SetAllColours(colour);
}

void CTexturedDialog::SetTint(const uint32_t colour)
{
    m_Panel->SetAllColours(colour);
    // Normal, focused and hover go back to untinted, so the tint stays on the panel's other
    // colours. The loop must follow SetAllColours, which would overwrite it.
    for (const size_t state : {STATE_NORMAL, STATE_FOCUSED, STATE_HOVER})
    {
        m_Panel->SetColour(state, kUntinted);
    }
}

void CTexturedDialog::Draw(IGraphics& graphics)
{
    m_Panel->Draw(graphics, LookState(m_Enabled, false, m_Hovered, m_Focused));
}

IFrame* CreateTexturedDialog(CInterface* interface, IFrame* parent, const float x, const float y,
                             const float width, const float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    return PlaceInClientFrame(new (std::nothrow) CTexturedDialog(interface, desc, x, y, width, height),
                              parent);
}

} // namespace Corvath
