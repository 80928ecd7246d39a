#include "Interface/Control/CheckBox.h"

#include "EventParameters.h"
#include "FactoryAccess.h"
#include "Interface/Control/ControlEvents.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "MarkLooks.h"

#include <new>

namespace Corvath
{
namespace
{

CCheckBox& CheckBoxOf(void* user)
{
    return *static_cast<CCheckBox*>(user);
}

} // namespace

CCheckBox::CCheckBox(CInterface* interface, const SCheckBoxDesc* desc, float x, float y, float width,
                     float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kCheckBoxCode;
    m_Labels.Create(*this, desc != nullptr ? &desc->m_Label : nullptr,
                    desc != nullptr ? &desc->m_HighlightLabel : nullptr);
    AddHandler(kPointerCode, POINTER_CLICKED, OnClick, this);
    AddHandler(kPointerCode, kPointerClickedAlternative, OnClick, this);
    AddHandler(kControlCode, CONTROLLER_PRESSED, OnConfirmPressed, this);
    AddHandler(kControlCode, CONTROLLER_RELEASED, OnConfirmReleased, this);
    AddHandler(kFocusCode, FOCUS_LOST, OnFocusLost, this);
}

CCheckBox::~CCheckBox() = default;

void CCheckBox::SetText(const std::string& text)
{
    m_Labels.SetNormalText(text);
}

void CCheckBox::SetHighlightText(const std::string& text)
{
    m_Labels.SetHighlightText(text);
}

void CCheckBox::SetState(int32_t state)
{
    if (state == m_State)
    {
        return;
    }
    m_State = state;
    uint8_t fromInput = m_ChangedByUser ? 1 : 0;
    m_ChangedByUser = false;
    FireEvent(kCheckBoxCode, 0, &fromInput);
}

void CCheckBox::Toggle()
{
    SetState(m_State == 0 ? 1 : 0);
}

void CCheckBox::ToggleByUser()
{
    m_ChangedByUser = true;
    SetState(m_State == 0 ? 1 : 0);
}

bool CCheckBox::OnClick(IFrame*, SEvent, void* parameter, void* user)
{
    if (!IsPrimaryButtonEvent(parameter))
    {
        return false;
    }
    CheckBoxOf(user).ToggleByUser();
    return true;
}

bool CCheckBox::OnConfirmPressed(IFrame*, SEvent, void* parameter, void* user)
{
    if (!IsConfirmEvent(parameter))
    {
        return false;
    }
    CheckBoxOf(user).m_Armed = true;
    return true;
}

bool CCheckBox::OnConfirmReleased(IFrame*, SEvent, void* parameter, void* user)
{
    CCheckBox& box = CheckBoxOf(user);
    if (!IsConfirmEvent(parameter) || !box.m_Armed)
    {
        return false;
    }
    box.m_Armed = false;
    box.ToggleByUser();
    return true;
}

bool CCheckBox::OnFocusLost(IFrame*, SEvent, void*, void* user)
{
    CheckBoxOf(user).m_Armed = false;
    return false;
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

IFrame* CreateWireframeCheckBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const boxDesc = static_cast<const SCheckBoxDesc*>(desc);
    auto* const box = new (std::nothrow) CWireframeCheckBox(interface, boxDesc, x, y, width, height);
    if (box == nullptr)
    {
        return nullptr;
    }
    PlaceInClientFrame(box, parent);
    box->GetLabels().SetFontAndText(desc != nullptr ? desc->m_Font : nullptr,
                                    desc != nullptr ? desc->m_Text : std::string());
    return box;
}

IFrame* CreateTexturedCheckBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                               float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    const auto* const boxDesc = static_cast<const STexturedCheckBoxDesc*>(desc);
    auto* const box = new (std::nothrow) CTexturedCheckBox(interface, boxDesc, x, y, width, height);
    PlaceInClientFrame(box, parent);
    return box;
}

} // namespace Corvath
