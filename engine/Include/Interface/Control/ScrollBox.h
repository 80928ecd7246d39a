#pragma once

#include "Interface/Frame.h"
#include "Interface/ScrollBoxDesc.h"

#include <cstdint>

namespace Corvath
{

class CContainer;
class CScrollbar;

// Shows part of a larger content: children given to the box go into its content container, and a vertical
// bar at its right edge and a sideways bar at its bottom edge move the content. It scrolls with the bars,
// the wheel, pointer drags, controller directions and, when a child of the content gains the focus, to
// bring that child into view. The box draws nothing itself.
class CScrollBox : public IControl
{
public:
    // A bar mode: shown or hidden whatever the content; any other value shows a bar only when needed.
    static constexpr int32_t kBarAlwaysShown = 2;
    static constexpr int32_t kBarAlwaysHidden = 3;

    ~CScrollBox() override;

    // The frame's, and both bars show their focused look while the box has the focus.
    void SetFocused(bool focused) override;
    // The content's client frame; the box itself without content.
    IFrame* GetClientFrame() override;

    // A margin takes effect at the next RefreshBounds.
    virtual void SetLeftMargin(float margin);
    virtual void SetTopMargin(float margin);
    virtual void SetRightMargin(float margin);
    virtual void SetBottomMargin(float margin);
    virtual void SetMargins(float left, float top, float right, float bottom);
    // The region of content coordinates that can be scrolled through.
    virtual void SetExtents(float left, float bottom, float right, float top);
    virtual void SetRightBarMode(int32_t mode);
    virtual void SetBottomBarMode(int32_t mode);
    virtual void SetRightBarStep(float step);
    virtual void SetBottomBarStep(float step);

    // The extents become the content's bounds (recomputed when they changed) widened by the margins.
    void RefreshBounds();
    // Shows or hides the bars, arranges them and the content, and sets the bars' ranges.
    void Layout();
    // Moves the content to the bars' positions.
    void Reposition();
    // Scrolls so that a direct child of the content is in view.
    void EnsureVisible(const IFrame& child);
    // How far the view is scrolled down from the top of the extents; 0 without a vertical bar.
    float GetScrollPosition() const;
    // Scrolls the view that far down, as far as the content reaches; nothing without a vertical bar.
    void ScrollTo(float position);

    CContainer* GetContent() const { return m_Content; }
    CScrollbar* GetRightBar() const { return m_RightBar; }
    CScrollbar* GetBottomBar() const { return m_BottomBar; }
    const SFrameRect& GetExtents() const { return m_Extents; }
    float GetLeftMargin() const { return m_LeftMargin; }
    float GetTopMargin() const { return m_TopMargin; }
    float GetRightMargin() const { return m_RightMargin; }
    float GetBottomMargin() const { return m_BottomMargin; }
    int32_t GetRightBarMode() const { return m_RightBarMode; }
    int32_t GetBottomBarMode() const { return m_BottomBarMode; }
    bool IsScrollMode() const { return m_ScrollMode; }
    bool IsAlwaysScroll() const { return m_AlwaysScroll; }

protected:
    CScrollBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);
    // The variants' last step: the content, then the handlers.
    void AttachParts(IFrame* rightBar, IFrame* bottomBar);

private:
    static bool OnControllerPress(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnControllerTrigger(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnContentFocus(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnBarScrolled(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnWheel(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnDrag(IFrame* sender, SEvent event, void* parameter, void* user);

    CContainer* m_Content = nullptr;
    CScrollbar* m_RightBar = nullptr;
    CScrollbar* m_BottomBar = nullptr;
    float m_LeftMargin = 0.0f;
    float m_TopMargin = 0.0f;
    float m_RightMargin = 0.0f;
    float m_BottomMargin = 0.0f;
    SFrameRect m_Extents;
    int32_t m_RightBarMode = 0;
    int32_t m_BottomBarMode = 0;
    bool m_ScrollMode = false;
    bool m_AlwaysScroll = false;
};

// Takes its bars from the factory's scroll-bar slot.
class CStandardScrollBox : public CScrollBox
{
public:
    CStandardScrollBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                       float height);
};

// Makes textured bars from the scroll-bar record of its description.
class CTexturedScrollBox : public CScrollBox
{
public:
    CTexturedScrollBox(CInterface* interface, const STexturedScrollBoxDesc* desc, float x, float y,
                       float width, float height);
};

// The creators of the factory's scroll-box slot; a textured box's description, when given, is an
// STexturedScrollBoxDesc.
IFrame* CreateStandardScrollBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc);
IFrame* CreateTexturedScrollBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                                float height, const SFrameDesc* desc);

} // namespace Corvath
