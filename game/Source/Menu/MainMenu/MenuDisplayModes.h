#pragma once

#include "Graphics/DisplayMode.h"

#include <vector>

namespace Corvath
{
class IGraphicsAdapter;
} // namespace Corvath

// The modes the Graphics page offers, one list per colour depth at the same steps where the adapter has
// both: each size and refresh rate once, ascending by width x height + refresh rate (ties in the adapter's
// order), each in the adapter's 32-bit or 16-bit colour where it has that.
struct SMenuDisplayModes
{
    std::vector<Corvath::DisplayMode> trueColour;
    std::vector<Corvath::DisplayMode> highColour;

    const std::vector<Corvath::DisplayMode>& OfDepth(bool thirtyTwoBits) const
    {
        return thirtyTwoBits ? trueColour : highColour;
    }
};

SMenuDisplayModes MenuDisplayModes(const Corvath::IGraphicsAdapter* adapter);
