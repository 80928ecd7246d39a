/*
 * Picks one mode from a list in a single pass: modes of another size or a refused kind are
 * skipped, and the rest compete with the best so far.
 */
#include "Graphics/DisplayModeSearch.h"

namespace Corvath
{

namespace
{

bool KindPassesRequest(const int32_t kind, const int32_t request)
{
    switch (request)
    {
    case SixteenBitKindRequest:
        return kind >= 0 && kind <= 2;
    case ThirtyTwoBitKindRequest:
        return kind >= 3 && kind <= 5;
    case AnyKindRequest:
        return true;
    default:
        return kind == request;
    }
}

int32_t NormalisedRequest(const int32_t request)
{
    // Kind 6 can be listed but not asked for: a request of 6 counts as AnyKindRequest.
    const bool known = (request >= 0 && request <= 5) || request == AnyKindRequest ||
                       request == SixteenBitKindRequest || request == ThirtyTwoBitKindRequest;
    return known ? request : AnyKindRequest;
}

} // namespace

const DisplayMode* FindDisplayMode(const std::span<const DisplayMode> modes, const int32_t width,
                                   const int32_t height, const int32_t kindRequest, const int32_t refreshRate)
{
    const int32_t request = NormalisedRequest(kindRequest);
    const DisplayMode* best = nullptr;
    for (const DisplayMode& mode : modes)
    {
        if (mode.width != width || mode.height != height || !KindPassesRequest(mode.formatKind, request))
            continue;
        if (best == nullptr)
        {
            best = &mode;
            continue;
        }
        const bool modeAtRate = mode.refreshRate == refreshRate;
        const bool bestAtRate = best->refreshRate == refreshRate;
        // The rate outweighs the kind. For 60 Hz, kind 3 at 60 beats kind 5 at 75, and kind 4 at
        // 60 then beats kind 3. A full tie keeps the earlier mode.
        if ((modeAtRate && !bestAtRate) || (modeAtRate == bestAtRate && mode.formatKind > best->formatKind))
            best = &mode;
    }
    return best;
}

} // namespace Corvath
