/*
 * Builds one list from an adapter's modes by asking the lister for each kind in turn, so entries
 * stand in rising kind order and carry the kind they were asked under, not the device format.
 */
#include "Graphics/DisplayModeList.h"

#include "Graphics/DisplayModeFormat.h"

namespace Corvath
{

std::vector<DisplayMode> CollectDisplayModes(const DisplayModeLister& listModes)
{
    std::vector<DisplayMode> modes;
    for (int32_t kind = 0; kind < ListedFormatKindCount; ++kind)
    {
        for (const platform::gpu::DisplayMode& listed : listModes(DisplayFormatOfKind(kind)))
        {
            modes.push_back(DisplayMode{.width = static_cast<int32_t>(listed.width),
                                        .height = static_cast<int32_t>(listed.height),
                                        .refreshRate = static_cast<int32_t>(listed.refreshRate),
                                        .formatKind = kind});
        }
    }
    return modes;
}

} // namespace Corvath
