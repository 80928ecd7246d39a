#pragma once

#include "Graphics/DisplayMode.h"

#include <cstdint>
#include <optional>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

struct SGameConfig;

// The adapter and display mode the device is made on.
struct SDisplayChoice
{
    int32_t adapter = 0;
    Corvath::DisplayMode mode;
};

// Whether a format kind is a 32-bit one: every kind but the three 16-bit ones (0 to 2).
bool IsTrueColourKind(int32_t formatKind);

// The configured adapter and mode, with the fallbacks a changed machine needs: a missing adapter gives
// adapter 0 at 800x600, 32 bits, 60 Hz; a mode the adapter does not offer gives 800x600 at 60 Hz in any
// format. The configuration is changed to what was chosen, its colour depth to 32 for a true-colour
// format and 16 for any other. Nothing when there is no adapter or not even that mode.
std::optional<SDisplayChoice> ChooseDisplay(const Corvath::IGraphics& graphics, SGameConfig& config);
