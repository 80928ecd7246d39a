/*
 * Reaches the interface's factory for controls that create child frames or need a default font.
 * Both functions return null when the interface or its factory is missing, so callers must check
 * the result.
 */
#include "Interface/Control/FactoryAccess.h"

#include "Interface/Interface.h"

namespace Corvath
{

IFrame* CreateInSlot(CInterface* interface, size_t slot, IFrame* parent, float x, float y, float width,
                     float height, const SFrameDesc* desc)
{
    if (interface == nullptr || interface->GetFactory() == nullptr)
    {
        return nullptr;
    }
    const FrameCreator creator = interface->GetFactory()->GetCreator(slot);
    // A slot with no creator also gives null.
    return creator != nullptr ? creator(interface, parent, x, y, width, height, desc) : nullptr;
}

CFont* GetDefaultFont(const CInterface* interface)
{
    return interface != nullptr && interface->GetFactory() != nullptr
               ? interface->GetFactory()->GetDefaultFont()
               : nullptr;
}

} // namespace Corvath
