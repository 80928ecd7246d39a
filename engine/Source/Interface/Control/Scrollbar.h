#pragma once

#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/StateQuadLook.h"
#include "Interface/Frame.h"
#include "Interface/ScrollbarDesc.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Corvath
{

class CScrollbar;
class CTexturedPen;
class CWireframePen;

// An arrow button at one end of a scroll bar: a button without labels.
class CScrollbarButton : public CButton
{
public:
    CScrollbarButton(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                     float height);

    // 0 up, 1 down, 2 left, 3 right.
    virtual void SetDirection(int32_t direction);

    int32_t GetDirection() const { return m_Direction; }
    CScrollbar* GetOwner() const { return m_Owner; }
    void SetOwner(CScrollbar* owner) { m_Owner = owner; }

protected:
    CScrollbar* m_Owner = nullptr;
    int32_t m_Direction = 0;
};

// White outline and arrow triangle, the same in every state.
class CWireframeScrollbarButton : public CScrollbarButton
{
public:
    CWireframeScrollbarButton(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                              float height);
    ~CWireframeScrollbarButton() override;

    void SetDirection(int32_t direction) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Lines;
};

// One quad whose texture carries the arrow: disabled, pressed, hovered, bar highlighted or focused, else
// normal.
class CTexturedScrollbarButton : public CScrollbarButton
{
public:
    CTexturedScrollbarButton(CInterface* interface, const STexturedScrollbarButtonDesc* desc, float x,
                             float y, float width, float height);
    ~CTexturedScrollbarButton() override;

    void SetDirection(int32_t direction) override;
    void Draw(IGraphics& graphics) override;
    virtual void RebuildGeometry();
    // All five colours.
    void SetColor(uint32_t colour);
    uint32_t GetStateColour(uint32_t state) const { return m_Look.GetColour(state); }

    uint32_t GetDrawnState() const;

private:
    CStateQuadLook m_Look;
};

// The thumb that shows the page within the total.
class CScrollbarThumb : public IControl
{
public:
    CScrollbarThumb(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                    float height);

    CScrollbar* GetOwner() const { return m_Owner; }
    void SetOwner(CScrollbar* owner) { m_Owner = owner; }

protected:
    CScrollbar* m_Owner = nullptr;
};

class CWireframeScrollbarThumb : public CScrollbarThumb
{
public:
    CWireframeScrollbarThumb(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                             float height);
    ~CWireframeScrollbarThumb() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Fill;
};

// A body quad and two end caps one unit long, laid out for a vertical bar; each by disabled, hovered, bar
// highlighted or focused, else normal.
class CTexturedScrollbarThumb : public CScrollbarThumb
{
public:
    CTexturedScrollbarThumb(CInterface* interface, const STexturedScrollbarThumbDesc* desc, float x, float y,
                            float width, float height);
    ~CTexturedScrollbarThumb() override;

    void SetSize(float width, float height) override;
    void Grow(float dw, float dh) override;
    void Draw(IGraphics& graphics) override;
    virtual void RebuildGeometry();
    // All fifteen colours.
    void SetColor(uint32_t colour);
    // Of the body in the normal state.
    uint32_t GetBodyColour() const { return m_Colours[0]; }

    uint32_t GetDrawnState() const;

private:
    std::array<CountedPtr<ITexture>, 15> m_Textures; // body, bottom cap, top cap
    std::array<uint32_t, 15> m_Colours{};
    std::unique_ptr<CTexturedPen> m_Pen;
    CountedPtr<IVertexBuffer> m_Body;
    CountedPtr<IVertexBuffer> m_Cap;
};

// A scroll bar: a position within 0 .. max(0, total - page size), an arrow button at each end that steps it
// and a thumb between them. Clicks on the track page, drags of the thumb move it; every change raises
// 'sbar' 0. The position is the amount scrolled from the top (vertical) or the left (sideways); y grows
// upward, so a larger position puts the thumb lower. The bar itself draws nothing.
class CScrollbar : public IControl
{
public:
    CScrollbar(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    void SetSize(float width, float height) override;
    // 1 top, 2 bottom, 3 left, 4 right of the parent; any other side moves nothing.
    virtual void Dock(int32_t side);
    virtual void SetVertical(bool vertical);
    // Clamp the position without raising an event.
    virtual void SetPageSize(float pageSize);
    virtual void SetTotal(float total);
    // Clamps, raises 'sbar' 0 even when nothing changed, places the thumb.
    virtual void Scroll(float position);
    virtual void ScrollBy(float delta);
    virtual void SetStep(float step);

    // The position, then the children.
    bool Save(NetPacket& writer) override;
    // Scrolls to a saved position; false for a packet too short or a position that is not a number.
    bool Load(NetPacket& reader) override;

    void Layout();
    void PlaceThumb();

    int32_t GetDockSide() const { return m_DockSide; }
    bool IsVertical() const { return m_Vertical; }
    float GetPageSize() const { return m_PageSize; }
    float GetTotal() const { return m_Total; }
    float GetPosition() const { return m_Position; }
    float GetStep() const { return m_Step; }
    bool IsHighlighted() const { return m_Highlighted; }
    void SetHighlighted(bool highlighted) { m_Highlighted = highlighted; }
    int32_t GetRepeatDirection() const { return m_RepeatDirection; }
    CScrollbarButton* GetForwardButton() const { return m_ForwardButton; }
    CScrollbarButton* GetBackButton() const { return m_BackButton; }
    CScrollbarThumb* GetThumb() const { return m_Thumb; }
    // The track's length and the thumb's, along the bar's axis.
    float GetTrackLength() const;
    float GetThumbLength() const;

protected:
    // The variants' last step: the arrow and thumb handlers, then Layout.
    void AttachParts(CScrollbarButton* forward, CScrollbarButton* back, CScrollbarThumb* thumb);

    int32_t m_DockSide = 0;
    bool m_Vertical = true;
    float m_PageSize = 1.0f;
    float m_Total = 1.0f;
    float m_Position = 0.0f;
    float m_Step = 1.0f;
    CScrollbarButton* m_ForwardButton = nullptr;
    CScrollbarButton* m_BackButton = nullptr;
    CScrollbarThumb* m_Thumb = nullptr;
    bool m_Highlighted = false;
    int32_t m_RepeatDirection = 0; // 0 none, 1 forward, 2 back

private:
    void ClampPosition();
    float Length() const;
    float ButtonLength(const CScrollbarButton* button) const;
    // The thumb's centre along the axis in the bar's child coordinates.
    float ThumbCentre() const;
    static bool OnTrackPress(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnTrackLeft(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnTrackDrag(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnArrow(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnThumbDrag(IFrame* sender, SEvent event, void* parameter, void* user);
};

// Takes its arrow buttons and thumb from the factory's scroll-bar button and thumb slots.
class CStandardScrollbar : public CScrollbar
{
public:
    CStandardScrollbar(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                       float height);
};

// Makes textured arrow buttons (1.25 x 1.25) and a textured thumb from a textured scroll-bar description.
class CTexturedScrollbar : public CScrollbar
{
public:
    CTexturedScrollbar(CInterface* interface, const STexturedScrollbarDesc* desc, float x, float y,
                       float width, float height);
};

// The creators of the factory's scroll-bar, scroll-bar button and scroll-bar thumb slots. A textured bar's
// description, when given, is an STexturedScrollbarDesc; a textured button's an
// STexturedScrollbarButtonDesc; a textured thumb's an STexturedScrollbarThumbDesc.
IFrame* CreateStandardScrollbar(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc);
IFrame* CreateTexturedScrollbar(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc);
IFrame* CreateWireframeScrollbarButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                       float height, const SFrameDesc* desc);
IFrame* CreateTexturedScrollbarButton(CInterface* interface, IFrame* parent, float x, float y, float width,
                                      float height, const SFrameDesc* desc);
IFrame* CreateWireframeScrollbarThumb(CInterface* interface, IFrame* parent, float x, float y, float width,
                                      float height, const SFrameDesc* desc);
IFrame* CreateTexturedScrollbarThumb(CInterface* interface, IFrame* parent, float x, float y, float width,
                                     float height, const SFrameDesc* desc);

} // namespace Corvath
