#pragma once

#include "Interface/Frame.h"

namespace Corvath
{

class CGamePointer;

// The base of pop-up menus: overlay frames that open on a frame at a point.
class IMenu : public IFrame
{
public:
    IMenu(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);

    // Adds the menu to the frame at the point (the frame's child coordinates) and focuses it.
    virtual void OpenAt(IFrame* frame, float x, float y, CGamePointer* pointer) = 0;
};

} // namespace Corvath
