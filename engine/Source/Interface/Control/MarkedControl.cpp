/*
 * Shared input handling for controls that carry a mark and two labels. Static handlers receive the
 * control as user data and turn pointer, controller and focus events into calls of OnClicked and
 * OnConfirmed. A confirm needs a press and a release with no loss of focus between them, which
 * m_Armed records.
 */
#include "Interface/Control/MarkedControl.h"

#include "EventParameters.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/GuiCodes.h"

namespace Corvath
{
namespace
{

CMarkedControl& ControlOf(void* user)
{
    return *static_cast<CMarkedControl*>(user);
}

} // namespace

CMarkedControl::CMarkedControl(CInterface* interface, const SLabelledDesc* desc, float x, float y,
                               float width, float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Labels.Create(*this, desc != nullptr ? &desc->m_Label : nullptr,
                    desc != nullptr ? &desc->m_HighlightLabel : nullptr);
    AddHandler(kPointerCode, POINTER_CLICKED, OnClick, this);
    // Both click codes lead to the same handler, so either one triggers OnClicked.
    AddHandler(kPointerCode, kPointerClickedAlternative, OnClick, this);
    AddHandler(kControlCode, CONTROLLER_PRESSED, OnConfirmPressed, this);
    AddHandler(kControlCode, CONTROLLER_RELEASED, OnConfirmReleased, this);
    AddHandler(kFocusCode, FOCUS_LOST, OnFocusLost, this);
}

CMarkedControl::~CMarkedControl() = default;

void CMarkedControl::SetText(const std::string& text)
{
    m_Labels.SetNormalText(text);
}

void CMarkedControl::SetHighlightText(const std::string& text)
{
    m_Labels.SetHighlightText(text);
}

bool CMarkedControl::OnClick(IFrame*, SEvent, void* parameter, void* user)
{
    if (!IsPrimaryButtonEvent(parameter))
    {
        return false;
    }
    ControlOf(user).OnClicked();
    return true;
}

bool CMarkedControl::OnConfirmPressed(IFrame*, SEvent, void* parameter, void* user)
{
    if (!IsConfirmEvent(parameter))
    {
        return false;
    }
    ControlOf(user).m_Armed = true;
    return true;
}

bool CMarkedControl::OnConfirmReleased(IFrame*, SEvent, void* parameter, void* user)
{
    CMarkedControl& control = ControlOf(user);
    // A release whose press went to another control finds m_Armed false and is left alone.
    if (!IsConfirmEvent(parameter) || !control.m_Armed)
    {
        return false;
    }
    // Cleared before the call, so code in OnConfirmed sees the control no longer armed.
    control.m_Armed = false;
    control.OnConfirmed();
    return true;
}

bool CMarkedControl::OnFocusLost(IFrame*, SEvent, void*, void* user)
{
    ControlOf(user).m_Armed = false;
    return false;
}

} // namespace Corvath
