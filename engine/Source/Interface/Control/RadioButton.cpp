/*
 * Runs the checked state of radio buttons and keeps the look that draws it up to date. Click and
 * confirm both end in the virtual SetChecked: the base class stores the value, unchecks the
 * sibling buttons and raises the event, then the derived class rebuilds its look from m_Checked.
 */
#include "Interface/Control/RadioButton.h"

#include "Interface/ControlCodes.h"
#include "MarkLooks.h"
#include <vector>

namespace Corvath
{

CRadioButton::CRadioButton(CInterface* interface, const SRadioButtonDesc* desc, float x, float y, float width,
                           float height)
    : CMarkedControl(interface, desc, x, y, width, height)
{
    // SetChecked casts a sibling to CRadioButton on the strength of this code alone, so no other
    // kind of frame may carry it.
    m_Type = kRadioButtonCode;
}

CRadioButton::~CRadioButton() = default;

void CRadioButton::SetChecked(int32_t checked)
{
    if (checked == m_Checked)
    {
        return;
    }
    m_Checked = checked;
    if (checked != 0 && m_Parent != nullptr)
    {
        // The children are copied first because unchecking a sibling raises its event, and a
        // handler that adds or removes children would shift the indices of a live loop.
        std::vector<IFrame*> siblings;
        for (size_t index = 0; index < m_Parent->GetChildCount(); ++index)
        {
            siblings.push_back(m_Parent->GetChild(index));
        }
        for (IFrame* const sibling : siblings)
        {
            if (sibling != this && sibling->GetType() == kRadioButtonCode)
            {
                // With A checked, B.SetChecked(1) stores 1 in B, unchecks A, raises A's event and
                // then B's. It goes no deeper, since a value of 0 skips this branch.
                static_cast<CRadioButton*>(sibling)->SetChecked(0);
            }
        }
    }
    FireEvent(kRadioButtonCode, 0);
}

void CRadioButton::OnClicked()
{
    if (m_Checked == 0)
    {
        SetChecked(1);
    }
}

void CRadioButton::OnConfirmed()
{
    // Unlike a click, confirm can also uncheck, which may leave the group with no checked button.
    SetChecked(m_Checked == 0 ? 1 : 0);
}

CWireframeRadioButton::CWireframeRadioButton(CInterface* interface, const SRadioButtonDesc* desc, float x,
                                             float y, float width, float height)
    : CRadioButton(interface, desc, x, y, width, height),
      m_Look(std::make_unique<CWireframeMarkLook>(EMarkShape::Diamond))
{
    m_Look->Rebuild(m_Width, m_Height, m_Checked);
}

CWireframeRadioButton::~CWireframeRadioButton() = default;

void CWireframeRadioButton::SetChecked(int32_t checked)
{
    CRadioButton::SetChecked(checked);
    // Uses m_Checked, not the argument, because a handler run by the base call may have changed it
    // again.
    m_Look->Rebuild(m_Width, m_Height, m_Checked);
}

void CWireframeRadioButton::Draw(IGraphics& graphics)
{
    m_Look->Draw(graphics, *this, m_Checked);
}

CTexturedRadioButton::CTexturedRadioButton(CInterface* interface, const STexturedRadioButtonDesc* desc,
                                           float x, float y, float width, float height)
    : CRadioButton(interface, desc, x, y, width, height), m_Look(std::make_unique<CTexturedMarkLook>(desc))
{
    // Inside a constructor this virtual call runs this class's version, even for a further derived
    // object.
    RebuildGeometry();
}

CTexturedRadioButton::~CTexturedRadioButton() = default;

void CTexturedRadioButton::RebuildGeometry()
{
    m_Look->Rebuild(m_Width, m_Height);
}

void CTexturedRadioButton::SetChecked(int32_t checked)
{
    CRadioButton::SetChecked(checked);
    RebuildGeometry();
}

void CTexturedRadioButton::Draw(IGraphics& graphics)
{
    m_Look->Draw(graphics, *this, m_Armed, m_Checked);
}

IFrame* CreateWireframeRadioButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                   float height, const SFrameDesc* desc)
{
    return CreateMarkedControl<CWireframeRadioButton, SRadioButtonDesc, true>(interface, parent, x, y, width,
                                                                              height, desc);
}

IFrame* CreateTexturedRadioButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc)
{
    return CreateMarkedControl<CTexturedRadioButton, STexturedRadioButtonDesc, false>(interface, parent, x, y,
                                                                                      width, height, desc);
}

} // namespace Corvath
