/*
 * Builds a dialog from a title bar and a client frame, keeps the two stacked when the title bar is
 * resized, and opens the dialog under a parent. MakeParts has to run before SetTitleBarSize has an
 * effect, since without a title bar the stacking returns at once. Positions are centres measured
 * from the middle of the parent, with y growing upwards.
 */
#include "Interface/Control/Dialog.h"

#include "Interface/Control/FactoryAccess.h"
#include "Interface/ControlCodes.h"
#include "Interface/DialogDesc.h"
#include "Interface/GuiCodes.h"

namespace Corvath
{

CDialog::CDialog(CInterface* interface, const SFrameDesc* desc, const float x, const float y,
                 const float width, const float height)
    : IWindow(interface, desc, x, y, width, height)
{
    m_Type = kDialogCode;
    m_FocusMode = FOCUS_CHILDREN;
    // The kind is checked before the cast, since a plain SFrameDesc has no modal field to read.
    if (desc != nullptr && desc->m_Kind == kDialogCode)
    {
        m_Modal = static_cast<const SDialogDesc*>(desc)->m_Modal != 0;
    }
}

void CDialog::MakeParts(const SFrameDesc* titleBarDesc)
{
    // With a height of 10 the bar's centre is at 4.5, covering 4 to 5, and the client, 9 high and
    // centred at -0.5, covers -5 to 4, so they meet without overlap.
    m_TitleBar = CreateInSlot(m_Interface, SLOT_TITLE_BAR, this, 0.0f, m_Height / 2.0f - 0.5f, m_Width, 1.0f,
                              titleBarDesc);
    if (m_TitleBar != nullptr)
    {
        m_TitleBar->SetFocusMode(FOCUS_NONE);
        m_TitleBar->AddHandler(kPointerCode, POINTER_DRAGGING, &IWindow::OnTitleDrag, this);
    }
    m_ClientFrame =
        CreateInSlot(m_Interface, SLOT_CONTAINER, this, 0.0f, -0.5f, m_Width, m_Height - 1.0f, nullptr);
    if (m_ClientFrame != nullptr)
    {
        m_ClientFrame->SetFocusMode(FOCUS_CHILDREN);
    }
}

void StackClientBelowTitleBar(IFrame& window, IFrame* titleBar, IFrame* client, const float width,
                              const float height)
{
    if (titleBar == nullptr)
    {
        return;
    }
    titleBar->SetSize(width, height);
    const float clientHeight = client != nullptr ? client->GetHeight() : 0.0f;
    window.SetSize(window.GetWidth(), clientHeight + height);
    if (client != nullptr)
    {
        // Puts the client's top on the bar's bottom edge. A bar at 4.5 with height 2 and a client
        // of 9 give 4.5 - 1 - 4.5 = -1, so the client covers -5.5 to 3.5.
        client->SetPosition(client->GetX(), titleBar->GetY() - height / 2.0f - clientHeight / 2.0f);
    }
}

void CDialog::SetTitleBarSize(const float width, const float height)
{
    StackClientBelowTitleBar(*this, m_TitleBar, m_ClientFrame, width, height);
}

void CDialog::SetModal(const bool modal)
{
    m_Modal = modal;
}

void CDialog::SetEdge(float /*edge*/)
{
}

float CDialog::GetEdge() const
{
    return m_Edge;
}

void CDialog::Open(IFrame* parent, CDialog* dialog)
{
    if (parent == nullptr || dialog == nullptr)
    {
        return;
    }
    parent->AddChild(dialog);
    // The dialog is focused and announced only if it has a parent after AddChild.
    if (dialog->GetParent() != nullptr)
    {
        dialog->Focus();
        dialog->FireEvent(kDialogCode, kDialogOpened);
    }
}

} // namespace Corvath
