#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Menu.h"
#include "System/FourCC.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvath
{

class CRadialMenuNode;
class CStaticText;
class CTexturedPen;

// Raised on a radial menu node with sub-code 1 when it is chosen.
constexpr uint32_t kNodeCode = MakeFourCC('n', 'o', 'd', 'e');
constexpr uint32_t kNodeSelected = 1;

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
    // On a radial parent the parent's nodes hide while this menu is open in their place.
    void OpenSubmenu(IMenu* parentMenu, float x, float y) override;
    // Shows a radial parent's nodes again.
    void Close() override;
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

    // Shows or hides every node.
    void ShowNodes(bool shown);

private:
    static bool OnRelease(IFrame* sender, SEvent event, void* parameter, void* user);

    std::array<IMenuNode*, kSlotCount> m_Slots{};
    float m_Radius = 1.0f;
    float m_NodeSize = 0.0f;
    bool m_KeepOnScreen = true;
    float m_Margin = 1.0f;
};

// One node of a radial menu: it shows its hover look while the pointer is on it, raises 'node' 1 when a
// button is released on it, then opens its submenu in the menu's place or closes the menu.
class CRadialMenuNode : public IMenuNode
{
public:
    explicit CRadialMenuNode(CInterface* interface, const SFrameDesc* desc);

    virtual void SetIndex(uint32_t slot);
    // The hover look's text; SetText sets the normal look's.
    virtual void SetHoverText(const std::string& text);
    virtual void SetCaptionWidth(float factor);
    void SetText(const std::string& text) override;

    uint32_t GetIndex() const { return m_Index; }
    float GetCaptionWidth() const { return m_CaptionWidth; }
    IFrame* GetNormalLook() const { return m_NormalLook; }
    IFrame* GetHoverLook() const { return m_HoverLook; }

protected:
    IFrame* m_NormalLook = nullptr;
    IFrame* m_HoverLook = nullptr;
    float m_CaptionWidth = 2.0f;

private:
    static bool OnHover(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnRelease(IFrame* sender, SEvent event, void* parameter, void* user);

    uint32_t m_Index = 0;
};

// A textured disc behind the nodes, hidden while a submenu is open.
class CTexturedRadialMenu : public CRadialMenu
{
public:
    explicit CTexturedRadialMenu(CInterface* interface);
    ~CTexturedRadialMenu() override;

    void SetRadius(float radius, bool resizeNodes) override;
    void SetTexture(ITexture* texture);
    void Draw(IGraphics& graphics) override;

private:
    std::unique_ptr<CTexturedPen> m_Pen;
    CountedPtr<ITexture> m_Texture;
    CountedPtr<IVertexBuffer> m_Quad;
};

// A textured node with its two captions (static texts) outside the circle, on the side of its slot.
class CTexturedRadialMenuNode : public CRadialMenuNode
{
public:
    CTexturedRadialMenuNode(CInterface* interface, const SFrameDesc* desc);
    ~CTexturedRadialMenuNode() override;

    void SetIndex(uint32_t slot) override;
    void SetCaptionWidth(float factor) override;
    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;
    void SetNormalTexture(ITexture* texture);
    void SetFocusTexture(ITexture* texture);
    void SetDisabledTexture(ITexture* texture);
    void SetHoverTexture(ITexture* texture);

private:
    void Rebuild();

    std::unique_ptr<CTexturedPen> m_Pen;
    std::array<CountedPtr<ITexture>, 5> m_Textures;
    CountedPtr<IVertexBuffer> m_Quad;
};

// The default creators of the radial-menu and radial-node slots.
IFrame* CreateTexturedRadialMenu(CInterface* interface, IFrame* parent, float x, float y, float width,
                                 float height, const SFrameDesc* desc);
IFrame* CreateTexturedRadialMenuNode(CInterface* interface, IFrame* parent, float x, float y, float width,
                                     float height, const SFrameDesc* desc);

} // namespace Corvath
