#include "Interface/Menu.h"

#include "Interface/GuiCodes.h"

namespace Corvath
{

IMenu::IMenu(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height)
    : IFrame(interface, desc, x, y, width, height)
{
    m_Type = kMenuCode;
    m_Overlay = true;
}

} // namespace Corvath
