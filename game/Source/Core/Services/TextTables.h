#pragma once

#include "Graphics/NamedColours.h"

#include <array>
#include <cstdint>

// The game's fixed texts, read by index: loading-screen tips, the step labels of the three loading
// screens, and the difficulty names. The named colours of colour tags are the engine's NamedColours.

inline constexpr int kLoadingTipCount = 84;
inline constexpr int kLoadingTextCount = 16;

// Tip i of the loading screens, i taken modulo the tip count.
const char* LoadingTip(uint32_t i);

enum class LoadingScreen
{
    StartUp,
    Campaign,
    Mission,
};

// Step label i (0 to 15) of a loading screen; empty outside that range.
const char* LoadingText(LoadingScreen screen, int i);

// The name of difficulty level bit + 1: bit 0 "Very Easy" to 3 "Hard", anything else "Very Hard".
const char* DifficultyName(int bit);
