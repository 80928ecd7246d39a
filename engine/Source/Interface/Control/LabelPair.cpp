/*
 * Gives a control two static-text labels in the same place and shows one of them at a time. Create
 * makes both and hooks focus and pointer events on the owner that swap their visibility. Either
 * both pointers are set or both are null, so the setters need to test just one.
 */
#include "Interface/Control/LabelPair.h"

#include "Interface/Control/ControlEvents.h"
#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/FrameDesc.h"
#include "Interface/GuiCodes.h"

namespace Corvath
{
namespace
{

CStaticText* MakeLabel(IFrame& owner, const SFrameDesc* desc)
{
    // Stands in for a null desc, so the slot gets a description either way.
    const SFrameDesc defaults;
    IFrame* const frame =
        CreateInSlot(owner.GetInterface(), SLOT_STATIC_TEXT, &owner, 0.0f, 0.0f, owner.GetWidth(),
                     owner.GetHeight(), desc != nullptr ? desc : &defaults);
    if (frame == nullptr || frame->GetType() != kStaticTextCode)
    {
        return nullptr;
    }
    return static_cast<CStaticText*>(frame);
}

bool OnHighlight(IFrame*, SEvent, void*, void* user)
{
    static_cast<CLabelPair*>(user)->GetNormal()->SetVisible(false);
    static_cast<CLabelPair*>(user)->GetHighlight()->SetVisible(true);
    return false;
}

bool OnUnhighlight(IFrame*, SEvent, void*, void* user)
{
    static_cast<CLabelPair*>(user)->GetNormal()->SetVisible(true);
    static_cast<CLabelPair*>(user)->GetHighlight()->SetVisible(false);
    return false;
}

} // namespace

void CLabelPair::Create(IFrame& owner, const SFrameDesc* normalDesc, const SFrameDesc* highlightDesc)
{
    m_Normal = MakeLabel(owner, normalDesc);
    m_Highlight = MakeLabel(owner, highlightDesc);
    if (m_Normal == nullptr || m_Highlight == nullptr)
    {
        m_Normal = nullptr;
        m_Highlight = nullptr;
        return;
    }
    m_Highlight->SetVisible(false);
    // The handlers get this pair as user data, so it must keep its address while the owner can
    // still fire them. They are added after both labels are known to exist, which is why
    // OnHighlight and OnUnhighlight use them untested.
    owner.AddHandler(kFocusCode, FOCUS_GAINED, OnHighlight, this);
    owner.AddHandler(kPointerCode, POINTER_ENTERED, OnHighlight, this);
    owner.AddHandler(kFocusCode, FOCUS_LOST, OnUnhighlight, this);
    owner.AddHandler(kPointerCode, POINTER_LEFT, OnUnhighlight, this);
}

void CLabelPair::SetFontAndText(CFont* font, const std::string& text)
{
    if (m_Normal == nullptr)
    {
        return;
    }
    // A null font means the interface's default one; both labels then get the same font and text.
    CFont* const shown = font != nullptr ? font : GetDefaultFont(m_Normal->GetInterface());
    for (CStaticText* const label : {m_Normal, m_Highlight})
    {
        label->SetFont(shown);
        label->SetString(text);
    }
}

void CLabelPair::SetSize(float width, float height)
{
    if (m_Normal == nullptr)
    {
        return;
    }
    m_Normal->SetSize(width, height);
    m_Highlight->SetSize(width, height);
}

void CLabelPair::SetNormalText(const std::string& text)
{
    if (m_Normal != nullptr)
    {
        m_Normal->SetString(text);
    }
}

void CLabelPair::SetHighlightText(const std::string& text)
{
    if (m_Highlight != nullptr)
    {
        m_Highlight->SetString(text);
    }
}

} // namespace Corvath
