/*
 * Keeps a check box's state, reports its changes and forwards drawing to a look object. Clicks and
 * confirms go through OnClicked and Toggle to the virtual SetState, where the base part stores the
 * value and fires the event, and the wireframe or textured override then rebuilds its look. The
 * creators at the end only choose the control and description types for the shared
 * CreateMarkedControl template.
 */
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ControlTint.h"

#include "Interface/ControlCodes.h"
#include "MarkLooks.h"

namespace Corvath
{

CCheckBox::CCheckBox(CInterface* interface, const SCheckBoxDesc* desc, float x, float y, float width,
                     float height)
    : CMarkedControl(interface, desc, x, y, width, height)
{
    m_Type = kCheckBoxCode;
}

CCheckBox::~CCheckBox() = default;

void CCheckBox::SetState(int32_t state)
{
    if (state == m_State)
    {
        return;
    }
    m_State = state;
    // The flag is copied and cleared before the event fires, so a handler that calls SetState
    // again reports 0 for its own change. The byte is a local, so a handler must not keep the
    // pointer after it returns.
    uint8_t fromInput = m_ChangedByUser ? 1 : 0;
    m_ChangedByUser = false;
    FireEvent(kCheckBoxCode, 0, &fromInput);
}

void CCheckBox::Toggle()
{
    SetState(m_State == 0 ? 1 : 0);
}

void CCheckBox::OnClicked()
{
    // Must be set before Toggle, because SetState reads it while raising the event. Toggle changes
    // the state each time (0 to 1, 1 to 0, -1 to 0), so SetState gets past its early return and
    // clears the flag.
    m_ChangedByUser = true;
    Toggle();
}

void CCheckBox::OnConfirmed()
{
    OnClicked();
}

CWireframeCheckBox::CWireframeCheckBox(CInterface* interface, const SCheckBoxDesc* desc, float x, float y,
                                       float width, float height)
    : CCheckBox(interface, desc, x, y, width, height),
      m_Look(std::make_unique<CWireframeMarkLook>(EMarkShape::Square))
{
    m_Look->Rebuild(m_Width, m_Height, m_State);
}

CWireframeCheckBox::~CWireframeCheckBox() = default;

void CWireframeCheckBox::SetState(int32_t state)
{
    CCheckBox::SetState(state);
    // The base call comes first because the look is built from m_State. Event handlers therefore
    // run before this rebuild, and it picks up a state they set.
    m_Look->Rebuild(m_Width, m_Height, m_State);
}

void CWireframeCheckBox::Draw(IGraphics& graphics)
{
    m_Look->Draw(graphics, *this, m_State);
}

CTexturedCheckBox::CTexturedCheckBox(CInterface* interface, const STexturedCheckBoxDesc* desc, float x,
                                     float y, float width, float height)
    : CCheckBox(interface, desc, x, y, width, height), m_Look(std::make_unique<CTexturedMarkLook>(desc))
{
    RebuildGeometry();
}

CTexturedCheckBox::~CTexturedCheckBox() = default;

void CTexturedCheckBox::RebuildGeometry()
{
    m_Look->Rebuild(m_Width, m_Height);
}

void CTexturedCheckBox::SetState(int32_t state)
{
    CCheckBox::SetState(state);
    RebuildGeometry();
}

void CTexturedCheckBox::Draw(IGraphics& graphics)
{
    m_Look->Draw(graphics, *this, m_Armed, m_State);
}

void CTexturedCheckBox::SetColor(uint32_t colour)
{
    m_Look->SetColor(colour);
}

void CTexturedCheckBox::SetTint(const uint32_t colour)
{
    m_Look->SetColor(colour);
    // Must follow SetColor, which sets all the colours; these two calls then put marks 0 and 1
    // back to untinted.
    m_Look->SetMarkColour(0, kUntinted);
    m_Look->SetMarkColour(1, kUntinted);
}

IFrame* CreateWireframeCheckBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc)
{
    return CreateMarkedControl<CWireframeCheckBox, SCheckBoxDesc, true>(interface, parent, x, y, width,
                                                                        height, desc);
}

IFrame* CreateTexturedCheckBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                               float height, const SFrameDesc* desc)
{
    return CreateMarkedControl<CTexturedCheckBox, STexturedCheckBoxDesc, false>(interface, parent, x, y,
                                                                                width, height, desc);
}

} // namespace Corvath
