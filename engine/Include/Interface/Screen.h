#pragma once

#include "Interface/Container.h"

namespace Corvath
{

// Sub-codes of 'scrn'.
enum EScreenEvent : uint32_t
{
    SCREEN_SHOWN = 0,
    SCREEN_HIDDEN = 1,
};

// A page of a menu: a container that fills its interface, of which one at a time shows. Screens are made
// hidden, as children of the interface, by the factory.
class CScreen : public CContainer
{
public:
    // At (0, 0) with the interface's size whatever is asked, hidden.
    CScreen(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // Hides the interface's other screens, shows this one and focuses in it: with restore the frame that
    // had the focus when it was last hidden, else the default focus frame, else the first focusable child.
    void Show(bool restore);
    // Remembers the interface's focused frame, then hides the screen.
    void Hide();

    // The frame focused when the screen shows without restoring; null: its first focusable child.
    void SetDefaultFocus(IFrame* frame) { m_DefaultFocus = frame; }
    IFrame* GetDefaultFocus() const { return m_DefaultFocus; }
    IFrame* GetRememberedFocus() const { return m_RememberedFocus; }

private:
    // The frame when it is still one of this screen's subtree, else null. Compares addresses only, so a
    // frame deleted since it was stored is never touched.
    IFrame* InSubtree(IFrame* frame) const;

    IFrame* m_DefaultFocus = nullptr;
    IFrame* m_RememberedFocus = nullptr;
};

// Creates a screen as a child of the interface, whatever parent is given: the default creator of the
// screen slot.
IFrame* CreateDefaultScreen(CInterface* interface, IFrame* parent, float x, float y, float width,
                            float height, const SFrameDesc* desc);

} // namespace Corvath
