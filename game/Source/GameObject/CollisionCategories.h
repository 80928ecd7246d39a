#pragma once

#include <cstdint>

// The collision category bits of the world's bodies. Bits 0-7 are the collide groups 1 to 8.
inline constexpr uint32_t kCollideGroupBits = 0xFF;
inline constexpr uint32_t kPlayersCategory = 256;
inline constexpr uint32_t kProjectilesCategory = 512;
inline constexpr uint32_t kItemsCategory = 1024;
inline constexpr uint32_t kTilesCategory = 2048;
// Every ghosted body has this category and collides with nothing.
inline constexpr uint32_t kGhostCategory = 4096;
inline constexpr uint32_t kSensorCategory = 8192;

inline constexpr uint32_t kDefaultCollideGroup = 1;
inline constexpr uint32_t kDefaultCollideTarget = 4095;
