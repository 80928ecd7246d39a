/*
 * Turns controller and pointer input into button events. A press sets m_Pressed, a release while
 * it is set fires BUTTON_CLICKED, and a trigger while it is set fires BUTTON_TRIGGERED. Leaving
 * the button or losing the focus drops the press, so a later release does nothing. The handlers
 * are static and reach their button through the user pointer given at registration.
 */
#include "Interface/Control/Button.h"

#include "EventParameters.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

namespace Corvath
{
namespace
{

// The user pointer has to be registered as a CButton pointer, as RegisterHandlers does, since a
// cast from void* checks nothing.
CButton& ButtonOf(void* user)
{
    return *static_cast<CButton*>(user);
}

} // namespace

bool CButton::OnPress(IFrame*, SEvent event, void* parameter, void* user)
{
    // One handler serves both sources. The event type decides how the untyped parameter is read,
    // so the two checks must not be swapped.
    const bool ours =
        event.m_Type == kControlCode ? IsConfirmEvent(parameter) : IsPrimaryButtonEvent(parameter);
    if (ours)
    {
        ButtonOf(user).m_Pressed = true;
    }
    return ours;
}

bool CButton::OnRelease(IFrame*, SEvent event, void* parameter, void* user)
{
    CButton& button = ButtonOf(user);
    const bool ours =
        event.m_Type == kControlCode ? IsConfirmEvent(parameter) : IsPrimaryButtonEvent(parameter);
    // A release counts only if the press began on this button and was not dropped since.
    if (!ours || !button.m_Pressed)
    {
        return false;
    }
    // Cleared before the event, so a click handler already sees the button up, and one press gives
    // one click.
    button.m_Pressed = false;
    button.FireEvent(kButtonCode, BUTTON_CLICKED);
    return true;
}

bool CButton::OnTrigger(IFrame*, SEvent event, void* parameter, void* user)
{
    CButton& button = ButtonOf(user);
    const bool ours =
        event.m_Type == kControlCode ? IsConfirmEvent(parameter) : IsPrimaryButtonEvent(parameter);
    if (!ours || !button.m_Pressed)
    {
        return false;
    }
    // Leaves m_Pressed set, so a held button can fire this again and still be clicked on release.
    button.FireEvent(kButtonCode, BUTTON_TRIGGERED);
    return true;
}

// Claims primary clicks but fires nothing: BUTTON_CLICKED has already come from OnRelease or
// Click.
bool CButton::OnClick(IFrame*, SEvent, void* parameter, void*)
{
    return IsPrimaryButtonEvent(parameter);
}

bool CButton::OnLeave(IFrame*, SEvent, void*, void* user)
{
    // Returns false, so leaving is noted here without being claimed.
    ButtonOf(user).m_Pressed = false;
    return false;
}

CButton::CButton(CInterface* interface, const SButtonDesc* desc, float x, float y, float width, float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kButtonCode;
    m_Labels.Create(*this, desc != nullptr ? &desc->m_Label : nullptr,
                    desc != nullptr ? &desc->m_HighlightLabel : nullptr);
    RegisterHandlers();
}

// For buttons without the standard labels: it takes a plain frame description and skips
// m_Labels.Create, but reacts to input in the same way.
CButton::CButton(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height,
                 SNoLabels)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kButtonCode;
    RegisterHandlers();
}

CButton::~CButton() = default;

void CButton::RegisterHandlers()
{
    AddHandler(kControlCode, CONTROLLER_PRESSED, OnPress, this);
    AddHandler(kControlCode, CONTROLLER_RELEASED, OnRelease, this);
    AddHandler(kControlCode, CONTROLLER_TRIGGERED, OnTrigger, this);
    AddHandler(kPointerCode, POINTER_PRESSED, OnPress, this);
    AddHandler(kPointerCode, POINTER_RELEASED, OnRelease, this);
    AddHandler(kPointerCode, POINTER_TRIGGERED, OnTrigger, this);
    AddHandler(kPointerCode, POINTER_CLICKED, OnClick, this);
    // Last, so that they run before the label swap.
    AddHandler(kPointerCode, POINTER_LEFT, OnLeave, this);
    AddHandler(kFocusCode, FOCUS_LOST, OnLeave, this);
}

void CButton::SetSize(float width, float height)
{
    IControl::SetSize(width, height);
    // Uses the size the base class stored rather than the arguments, so the labels match the
    // frame's actual size.
    m_Labels.SetSize(m_Width, m_Height);
}

void CButton::Grow(float dw, float dh)
{
    IControl::Grow(dw, dh);
    m_Labels.SetSize(m_Width, m_Height);
}

void CButton::SetText(const std::string& text)
{
    m_Labels.SetNormalText(text);
}

void CButton::SetHighlightText(const std::string& text)
{
    m_Labels.SetHighlightText(text);
}

// Fires the click directly, without a press and without touching m_Pressed.
void CButton::Click()
{
    FireEvent(kButtonCode, BUTTON_CLICKED);
}

} // namespace Corvath
