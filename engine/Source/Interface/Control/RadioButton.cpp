#include "Interface/Control/RadioButton.h"

#include "EventParameters.h"
#include "FactoryAccess.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "MarkLooks.h"

#include <new>
#include <vector>

namespace Corvath
{
namespace
{

CRadioButton& RadioOf(void* user)
{
    return *static_cast<CRadioButton*>(user);
}

} // namespace

CRadioButton::CRadioButton(CInterface* interface, const SRadioButtonDesc* desc, float x, float y, float width,
                           float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kRadioButtonCode;
    m_Labels.Create(*this, desc != nullptr ? &desc->m_Label : nullptr,
                    desc != nullptr ? &desc->m_HighlightLabel : nullptr);
    AddHandler(kPointerCode, POINTER_CLICKED, OnClick, this);
    AddHandler(kPointerCode, kPointerClickedAlternative, OnClick, this);
    AddHandler(kControlCode, CONTROLLER_PRESSED, OnConfirmPressed, this);
    AddHandler(kControlCode, CONTROLLER_RELEASED, OnConfirmReleased, this);
    AddHandler(kFocusCode, FOCUS_LOST, OnFocusLost, this);
}

CRadioButton::~CRadioButton() = default;

void CRadioButton::SetText(const std::string& text)
{
    m_Labels.SetNormalText(text);
}

void CRadioButton::SetHighlightText(const std::string& text)
{
    m_Labels.SetHighlightText(text);
}

void CRadioButton::SetChecked(int32_t checked)
{
    if (checked == m_Checked)
    {
        return;
    }
    m_Checked = checked;
    if (checked != 0 && m_Parent != nullptr)
    {
        std::vector<IFrame*> siblings;
        for (size_t index = 0; index < m_Parent->GetChildCount(); ++index)
        {
            siblings.push_back(m_Parent->GetChild(index));
        }
        for (IFrame* const sibling : siblings)
        {
            if (sibling != this && sibling->GetType() == kRadioButtonCode)
            {
                static_cast<CRadioButton*>(sibling)->SetChecked(0);
            }
        }
    }
    FireEvent(kRadioButtonCode, 0);
}

bool CRadioButton::OnClick(IFrame*, SEvent, void* parameter, void* user)
{
    if (!IsPrimaryButtonEvent(parameter))
    {
        return false;
    }
    CRadioButton& radio = RadioOf(user);
    if (radio.m_Checked == 0)
    {
        radio.SetChecked(1);
    }
    return true;
}

bool CRadioButton::OnConfirmPressed(IFrame*, SEvent, void* parameter, void* user)
{
    if (!IsConfirmEvent(parameter))
    {
        return false;
    }
    RadioOf(user).m_Armed = true;
    return true;
}

bool CRadioButton::OnConfirmReleased(IFrame*, SEvent, void* parameter, void* user)
{
    CRadioButton& radio = RadioOf(user);
    if (!IsConfirmEvent(parameter) || !radio.m_Armed)
    {
        return false;
    }
    radio.m_Armed = false;
    radio.SetChecked(radio.m_Checked == 0 ? 1 : 0);
    return true;
}

bool CRadioButton::OnFocusLost(IFrame*, SEvent, void*, void* user)
{
    RadioOf(user).m_Armed = false;
    return false;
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
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const radioDesc = static_cast<const SRadioButtonDesc*>(desc);
    auto* const radio = new (std::nothrow) CWireframeRadioButton(interface, radioDesc, x, y, width, height);
    if (radio == nullptr)
    {
        return nullptr;
    }
    PlaceInClientFrame(radio, parent);
    radio->GetLabels().SetFontAndText(desc != nullptr ? desc->m_Font : nullptr,
                                      desc != nullptr ? desc->m_Text : std::string());
    return radio;
}

IFrame* CreateTexturedRadioButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                  float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const radioDesc = static_cast<const STexturedRadioButtonDesc*>(desc);
    auto* const radio = new (std::nothrow) CTexturedRadioButton(interface, radioDesc, x, y, width, height);
    PlaceInClientFrame(radio, parent);
    return radio;
}

} // namespace Corvath
