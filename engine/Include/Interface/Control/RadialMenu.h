#pragma once

#include "Interface/Menu.h"

#include <array>
#include <cstdint>

namespace Corvath
{

class CRadialMenuNode;

// A menu of up to eight nodes on a circle around the point it opens at. Slot i lies i x 45 degrees
// counterclockwise from east. While it keeps on screen, the point it opens at is moved so that the whole
// disc (times the margin factor) stays inside the interface.
class CRadialMenu : public IMenu
{
public:
    static constexpr uint32_t kSlotCount = 8;

    // Radius 1 with nodes sized to it.
    CRadialMenu(CInterface* interface, const SFrameDesc* desc);

    void OpenAt(IFrame* frame, float x, float y, CGamePointer* pointer) override;
    // Puts the node into that slot.
    void AddNode(IMenuNode* node, uint32_t slot) override;
    // Into the first empty slot; false for null or when all eight are taken.
    bool AddNode(IMenuNode* node);

    // The size becomes 2r by 2r; with resizeNodes the nodes take the size that fits between neighbours.
    virtual void SetRadius(float radius, bool resizeNodes);
    // Every node becomes 2n by 2n.
    virtual void SetNodeSize(float halfSize);
    // A node already in the slot leaves the menu; a new one is placed on the circle.
    virtual void SetNode(IMenuNode* node, uint32_t slot);
    virtual void SetKeepOnScreen(bool keep);
    bool GetKeepOnScreen() const { return m_KeepOnScreen; }
    virtual void SetMargin(float factor);
    float GetMargin() const { return m_Margin; }

    IMenuNode* GetNode(uint32_t slot) const { return slot < kSlotCount ? m_Slots[slot] : nullptr; }
    float GetRadius() const { return m_Radius; }
    float GetNodeSize() const { return m_NodeSize; }
    // The point (in the frame's child coordinates) moved so that the disc stays on screen.
    void KeepPointOnScreen(const IFrame* frame, float& x, float& y) const;

private:
    std::array<IMenuNode*, kSlotCount> m_Slots{};
    float m_Radius = 1.0f;
    float m_NodeSize = 0.0f;
    bool m_KeepOnScreen = true;
    float m_Margin = 1.0f;
};

// One node of a radial menu; knows the slot it sits in.
class CRadialMenuNode : public IMenuNode
{
public:
    explicit CRadialMenuNode(CInterface* interface, const SFrameDesc* desc);

    virtual void SetIndex(uint32_t slot);
    uint32_t GetIndex() const { return m_Index; }

private:
    uint32_t m_Index = 0;
};

} // namespace Corvath
