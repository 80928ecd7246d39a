#pragma once

#include "Interface/InterfaceFactory.h"

#include <cstddef>

namespace Corvath
{

class CFont;
class CInterface;
class IFrame;
struct SFrameDesc;

// What the interface's factory gives the controls: the creator of a slot run with these arguments (null
// when the slot is empty or there is no interface), and the default font (may be null).
IFrame* CreateInSlot(CInterface* interface, size_t slot, IFrame* parent, float x, float y, float width,
                     float height, const SFrameDesc* desc);
CFont* GetDefaultFont(const CInterface* interface);

} // namespace Corvath
