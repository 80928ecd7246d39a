#pragma once

#include "Graphics/DisplayMode.h"

#include <cstdint>

struct SGameConfig;

// What the video options change: the display and the drawing switches.
struct SVideoSettings
{
    int32_t adapter = 0;
    Corvath::DisplayMode mode;
    int32_t quality = 1;
    bool fullscreen = false;
    bool fpsDisplay = false;
    bool onlineCursors = true;
    bool onlineGravity = true;
    bool drawEnemyDamage = true;
    bool drawEnemyHealing = true;
    bool drawPlayerDamage = true;
    bool drawPlayerHealing = true;
    bool drawMoneyPickups = true;
    bool drawItemPickups = true;
};

// Into the configuration record, the colour depth 32 for a 32-bit format kind and 16 for the others.
void StoreVideoSettings(const SVideoSettings& settings, SGameConfig& config);
