#include "Interface/Control/RadialMenu.h"

#include "Interface/ControlCodes.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvath
{

namespace
{

constexpr float kSlotAngle = std::numbers::pi_v<float> / 4.0f;

// The distance between neighbouring slot centres on a circle of the radius, times 0.45.
float FittingNodeSize(const float radius)
{
    return radius * std::sqrt(2.0f * (1.0f - std::cos(kSlotAngle))) * 0.45f;
}

} // namespace

CRadialMenu::CRadialMenu(CInterface* interface, const SFrameDesc* desc)
    : IMenu(interface, desc, 0.0f, 0.0f, 0.0f, 0.0f)
{
    m_Type = kRadialMenuCode;
    m_Overlay = true;
    SetRadius(1.0f, true);
}

void CRadialMenu::SetRadius(const float radius, const bool resizeNodes)
{
    m_Radius = radius;
    SetSize(2.0f * radius, 2.0f * radius);
    if (resizeNodes)
    {
        SetNodeSize(FittingNodeSize(radius));
    }
}

void CRadialMenu::SetNodeSize(const float halfSize)
{
    m_NodeSize = halfSize;
    for (IMenuNode* const node : m_Slots)
    {
        if (node != nullptr)
        {
            node->SetSize(2.0f * halfSize, 2.0f * halfSize);
        }
    }
}

void CRadialMenu::SetNode(IMenuNode* node, const uint32_t slot)
{
    if (slot >= kSlotCount)
    {
        return;
    }
    if (IMenuNode* const old = m_Slots[slot]; old != nullptr && old != node)
    {
        m_Slots[slot] = nullptr;
        RemoveChild(old);
    }
    if (node != nullptr)
    {
        AddChild(node);
        const float c = std::min(m_Width, m_Height) / 2.0f;
        const float angle = static_cast<float>(slot) * kSlotAngle;
        node->SetPosition(c * std::cos(angle), c * std::sin(angle));
        node->SetSize(2.0f * m_NodeSize, 2.0f * m_NodeSize);
        if (auto* const radialNode = dynamic_cast<CRadialMenuNode*>(node))
        {
            radialNode->SetIndex(slot);
        }
    }
    m_Slots[slot] = node;
}

void CRadialMenu::AddNode(IMenuNode* node, const uint32_t slot)
{
    SetNode(node, slot);
}

bool CRadialMenu::AddNode(IMenuNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    const auto empty = std::find(m_Slots.begin(), m_Slots.end(), nullptr);
    if (empty == m_Slots.end())
    {
        return false;
    }
    SetNode(node, static_cast<uint32_t>(empty - m_Slots.begin()));
    return true;
}

void CRadialMenu::SetKeepOnScreen(const bool keep)
{
    m_KeepOnScreen = keep;
}

void CRadialMenu::SetMargin(const float factor)
{
    m_Margin = factor;
}

void CRadialMenu::KeepPointOnScreen(const IFrame* frame, float& x, float& y) const
{
    if (frame == nullptr || m_Interface == nullptr)
    {
        return;
    }
    frame->ToRoot(x, y);
    const float s = m_Interface->GetScale();
    const float a = m_Interface->GetAspect() * s;
    const float m = m_Radius * m_Margin;
    // A screen narrower than the disc keeps it centred.
    x = m - a <= a - m ? std::clamp(x, m - a, a - m) : 0.0f;
    y = m - s <= s - m ? std::clamp(y, m - s, s - m) : 0.0f;
    frame->ToLocal(x, y);
}

void CRadialMenu::OpenAt(IFrame* frame, float x, float y, CGamePointer* pointer)
{
    if (m_KeepOnScreen)
    {
        KeepPointOnScreen(frame, x, y);
    }
    for (IMenuNode* const node : m_Slots)
    {
        if (node != nullptr)
        {
            node->SetVisible(true);
        }
    }
    IMenu::OpenAt(frame, x, y, pointer);
}

CRadialMenuNode::CRadialMenuNode(CInterface* interface, const SFrameDesc* desc)
    : IMenuNode(interface, desc, 0.0f, 0.0f, 0.0f, 0.0f)
{
    m_Type = kRadialMenuNodeCode;
    m_Overlay = true;
}

void CRadialMenuNode::SetIndex(const uint32_t slot)
{
    m_Index = slot;
}

} // namespace Corvath
