/*
 * Turns the adapter's raw mode list into one list of choices per colour depth. It gathers the
 * distinct combinations of size and refresh rate, sorts them, then searches the adapter again for
 * each one, once per depth. A combination found in one depth alone enters only that list, so the
 * two lists can differ in length.
 */
#include "Menu/MainMenu/MenuDisplayModes.h"

#include "Graphics/GraphicsAdapter.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace
{
// The format kinds of 16-bit colour and of 32-bit colour.
constexpr int32_t kLastHighColourKind = 2;
constexpr int32_t kLastTrueColourKind = 5;

bool SameSize(const Corvath::DisplayMode& a, const Corvath::DisplayMode& b)
{
    return a.width == b.width && a.height == b.height && a.refreshRate == b.refreshRate;
}

int64_t Order(const Corvath::DisplayMode& mode)
{
    // The cast comes before the product, so the multiplication is done in 64 bits. 800 x 600 at 60
    // gives 480060, so the rate mainly orders modes of equal size.
    return static_cast<int64_t>(mode.width) * mode.height + mode.refreshRate;
}

// The adapter's mode of that size and rate in the kinds first to last, the highest kind preferred.
std::optional<Corvath::DisplayMode> InKinds(const Corvath::IGraphicsAdapter& adapter,
                                            const Corvath::DisplayMode& size, const int32_t first,
                                            const int32_t last)
{
    std::optional<Corvath::DisplayMode> found;
    for (int32_t index = 0; index < adapter.GetModeCount(); ++index)
    {
        const Corvath::DisplayMode& mode = adapter.GetMode(index);
        // The strict comparison keeps the adapter's first mode among those of equal kind.
        if (SameSize(mode, size) && mode.formatKind >= first && mode.formatKind <= last &&
            (!found || mode.formatKind > found->formatKind))
        {
            found = mode;
        }
    }
    return found;
}
} // namespace

SMenuDisplayModes MenuDisplayModes(const Corvath::IGraphicsAdapter* const adapter)
{
    SMenuDisplayModes modes;
    if (adapter == nullptr)
    {
        return modes;
    }
    std::vector<Corvath::DisplayMode> sizes;
    for (int32_t index = 0; index < adapter->GetModeCount(); ++index)
    {
        const Corvath::DisplayMode& mode = adapter->GetMode(index);
        if (std::none_of(sizes.begin(), sizes.end(),
                         [&](const Corvath::DisplayMode& seen) { return SameSize(seen, mode); }))
        {
            sizes.push_back(mode);
        }
    }
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](const Corvath::DisplayMode& a, const Corvath::DisplayMode& b)
                     { return Order(a) < Order(b); });
    for (const Corvath::DisplayMode& size : sizes)
    {
        // True colour takes kinds 3 to 5 and high colour 0 to 2; a mode of a higher kind reaches
        // neither list.
        if (const auto mode = InKinds(*adapter, size, kLastHighColourKind + 1, kLastTrueColourKind))
        {
            modes.trueColour.push_back(*mode);
        }
        if (const auto mode = InKinds(*adapter, size, 0, kLastHighColourKind))
        {
            modes.highColour.push_back(*mode);
        }
    }
    return modes;
}
