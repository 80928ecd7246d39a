#pragma once

#include <cstdint>

// The menus' music, which the main menu and the campaign's hub play from the start whenever they become
// current again.
inline constexpr uint32_t kMenuMusic = 1001;

// Nothing before the sound sets are loaded or when the fixed set has no such music.
void PlayMenuMusic();
