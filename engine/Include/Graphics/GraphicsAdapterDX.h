#pragma once

#include "Graphics/DisplayModeList.h"
#include "Graphics/GraphicsAdapter.h"

#include <string>
#include <vector>

namespace Corvath
{

// An adapter of the device layer, with its modes listed once at Initialize.
class CDXGraphicsAdapter : public IGraphicsAdapter
{
public:
    static constexpr size_t MaxDescriptionLength = 511;

    // False for an adapter the device layer does not have.
    bool Initialize(int32_t adapterIndex);
    // The same from a description and a mode listing, so that no display is needed.
    void Initialize(int32_t adapterIndex, const std::string& description, const DisplayModeLister& listModes);

    int32_t GetAdapterIndex() const { return m_AdapterIndex; }

    const char* GetDescription() const override { return m_Description.c_str(); }
    int32_t GetModeCount() const override { return static_cast<int32_t>(m_Modes.size()); }
    const DisplayMode* FindMode(int32_t width, int32_t height, int32_t kindRequest,
                                int32_t refreshRate) const override;
    const DisplayMode& GetMode(int32_t index) const override;

private:
    std::vector<DisplayMode> m_Modes;
    int32_t m_AdapterIndex = -1;
    std::string m_Description;
};

} // namespace Corvath
