/*
 * Describes one display adapter by its index, a shortened description and its mode list. The
 * public Initialize checks the index and supplies the platform's queries; the other overload takes
 * them as arguments and fills the fields.
 */
#include "Graphics/GraphicsAdapterDX.h"

#include "Graphics/DisplayModeSearch.h"

#include <cassert>

namespace Corvath
{

bool CDXGraphicsAdapter::Initialize(const int32_t adapterIndex)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. A refused index
    // leaves the fields as they were.
    if (adapterIndex < 0 || static_cast<uint32_t>(adapterIndex) >= platform::gpu::GetAdapterCount())
        return false;
    const auto adapter = static_cast<uint32_t>(adapterIndex);
    Initialize(adapterIndex, platform::gpu::GetAdapterDescription(adapter),
               [adapter](const platform::gpu::Format format)
               { return platform::gpu::GetAdapterModes(adapter, format); });
    return true;
}

void CDXGraphicsAdapter::Initialize(const int32_t adapterIndex, const std::string& description,
                                    const DisplayModeLister& listModes)
{
    m_AdapterIndex = adapterIndex;
    m_Description = description.substr(0, MaxDescriptionLength);
    m_Modes = CollectDisplayModes(listModes);
}

const DisplayMode* CDXGraphicsAdapter::FindMode(const int32_t width, const int32_t height,
                                                const int32_t kindRequest, const int32_t refreshRate) const
{
    // The result points into m_Modes, so it must not be used after another Initialize.
    return FindDisplayMode(m_Modes, width, height, kindRequest, refreshRate);
}

const DisplayMode& CDXGraphicsAdapter::GetMode(const int32_t index) const
{
    // Builds with NDEBUG drop this check, so callers must keep the index in range.
    assert(index >= 0 && index < GetModeCount());
    return m_Modes[static_cast<size_t>(index)];
}

} // namespace Corvath
