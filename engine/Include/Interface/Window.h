#pragma once

#include "Interface/Frame.h"

namespace Corvath
{

// The base of dialogs, popups and trays: a frame with a title bar and a client area into which children
// given to the window are placed. Derived windows make both in their constructors.
class IWindow : public IFrame
{
public:
    IWindow(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // The client frame's own client frame; the window itself while it has none.
    IFrame* GetClientFrame() override;
    // Forgets the title bar or client frame when it leaves the window.
    void RemoveChild(IFrame* child) override;

    virtual IFrame* GetTitleBar();
    virtual void SetMovable(bool movable);
    // Resizes the title bar.
    virtual void SetTitleBarSize(float width, float height);

    bool IsMovable() const { return m_Movable; }

    // Registered on a title bar with the window as user pointer for 'pntr' dragging: a movable window
    // follows the pointer. Always consumed.
    static bool OnTitleDrag(IFrame* sender, SEvent event, void* parameter, void* user);
    // Registered on the window for 'ctrl' released: confirm on the focused frame focuses its first child
    // that takes the focus.
    static bool OnControllerReleased(IFrame* sender, SEvent event, void* parameter, void* user);

protected:
    IFrame* m_TitleBar = nullptr;
    IFrame* m_ClientFrame = nullptr;
    bool m_Movable = true;
};

} // namespace Corvath
