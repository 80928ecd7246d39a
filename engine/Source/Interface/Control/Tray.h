#pragma once

#include "Graphics/VertexBuffer.h"
#include "Interface/Window.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CWireframePen;

// A drawer on one edge of its parent (side 1 top, 2 bottom, 3 left, 4 right). Retracted it lies inside
// the parent, closed it shows a one-unit lip beyond the edge, open it lies entirely beyond it; only the
// part beyond the edge is drawn and hit. Its title bar is the handle: a click toggles open and closed with
// a slide, a drag pulls it between the two.
class CTray : public IWindow
{
public:
    // Side, draggable and state from a tray description.
    CTray(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // As a dialog's: the tray takes the client's height plus the title bar's, the client below the bar.
    void SetTitleBarSize(float width, float height) override;
    virtual void SetSide(int32_t side);
    virtual void SetDraggable(bool draggable);
    // Without animation the tray moves there at once; with it Update slides it there.
    virtual void SetState(int32_t state, bool animate);
    // The time a slide of the tray's own size takes; 0 or less becomes 0.01.
    virtual void SetSlideTime(float seconds);

    // Inside only in the part beyond the parent's edge; never passes to the children alone.
    EHitResult HitTest(float x, float y) const override;
    // Cut at the parent's clip edge so that only the part beyond it shows.
    void GetClipRect(SFrameRect& out, const SFrameRect& parentClip) const override;
    void Update() override;
    // Moves to the position of the state.
    void SetParent(IFrame* parent) override;

    int32_t GetSide() const { return m_Side; }
    int32_t GetState() const { return m_State; }
    bool IsAnimating() const { return m_Animating; }
    bool IsDraggable() const { return m_Draggable; }
    float GetSlideTime() const { return m_SlideTime; }
    // Where the tray's centre lies across its edge in a state; the current place without a parent.
    void GetStatePosition(int32_t state, float& x, float& y) const;

    // Registered on the handle with the tray as user pointer. Both consume the event.
    static bool OnHandleClick(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnHandleDrag(IFrame* sender, SEvent event, void* parameter, void* user);

private:
    void PlaceAtState();
    // Cuts a rectangle to the part beyond an edge at the given coordinate.
    void CutAtEdge(SFrameRect& rect, float left, float bottom, float right, float top) const;

    int32_t m_Side = 3;
    bool m_Draggable = true;
    int32_t m_State = 0;
    bool m_Animating = false;
    float m_SlideTime = 1.0f;
};

// A flat panel in a random opaque colour; a white outline while it is on the focus chain.
class CWireframeTray : public CTray
{
public:
    CWireframeTray(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                   float height);
    ~CWireframeTray() override;

    void Update() override;
    void Draw(IGraphics& graphics) override;

private:
    void Rebuild();

    std::unique_ptr<CWireframePen> m_Pen;
    CountedPtr<IVertexBuffer> m_Outline;
    CountedPtr<IVertexBuffer> m_Panel;
    uint32_t m_PanelColour;
};

// The default creator of the tray slot: the tray goes onto the parent itself, not into its client frame.
IFrame* CreateWireframeTray(CInterface* interface, IFrame* parent, float x, float y, float width,
                            float height, const SFrameDesc* desc);

} // namespace Corvath
