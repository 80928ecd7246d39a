#pragma once

#include "Interface/Frame.h"

namespace Corvath
{

// The sub-code of 'cntr'.
constexpr uint32_t kContentChanged = 0;

// A frame that holds children, tracks the extent of their content and can move their origin: scroll
// boxes and list boxes scroll with it. A container is never hit itself; points inside it go on to its
// children.
class CContainer : public IFrame
{
public:
    // Takes the child origin and offset from a container description.
    CContainer(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);
    ~CContainer() override;

    // As a frame's, and watches the child's moves and resizes.
    void AddChild(IFrame* child) override;
    void RemoveChild(IFrame* child) override;
    // Inside (edges included): test the children; outside: missed.
    EHitResult HitTest(float x, float y) const override;

    // An anchor code: the point of this rectangle that is its children's origin.
    virtual void SetChildOrigin(uint32_t origin);
    virtual void SetChildOffset(float x, float y);

    // The first child's position, extended by the rectangle of every visible child; all 0 without children.
    void ComputeContentBounds();
    const SFrameRect& GetContentBounds() const { return m_ContentBounds; }
    // Set when a child moved or resized; the owner clears it.
    bool IsContentChanged() const { return m_ContentChanged; }
    void ClearContentChanged() { m_ContentChanged = false; }

    // Hooked on every child for 'frme' moved and resized: marks the content changed and raises 'cntr' 0 on
    // the container when the sender is one of its children. Never consumes the event.
    static bool OnChildChanged(IFrame* sender, SEvent event, void* parameter, void* user);

private:
    void Unhook(IFrame& child);

    bool m_ContentChanged = false;
    SFrameRect m_ContentBounds;
};

// Creates a container: the default creator of the container slot.
IFrame* CreateDefaultContainer(CInterface* interface, IFrame* parent, float x, float y, float width,
                               float height, const SFrameDesc* desc);

} // namespace Corvath
