#pragma once

#include "Menu/MainMenu/MenuViewport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The player's quarter of the window: slots 0 to 3 are top left, top right, bottom left, bottom right;
// a window taller than 4:3 is shared out within its centred 4:3 band.
SMenuViewport HudViewport(uint32_t slot, int32_t width, int32_t height);

// The part of a bar a value fills: value over maximum within 0..1, and empty without a maximum.
float BarFill(float value, float maximum);
// Red through yellow to green along a logistic step centred at half fill; white while highlighted.
uint32_t ShieldBarColour(float fill, bool highlighted);
// Near yellow when empty, pink at half, near blue when full; white while highlighted.
uint32_t BatteryBarColour(float fill, bool highlighted);
// The number beside a bar in the bar's colour: the shield rounds up and stops at its maximum, the battery
// rounds down and may pass it; neither shows more than 999.
std::string ShieldLabel(float value, float maximum, uint32_t colour);
std::string BatteryLabel(float value, uint32_t colour);

inline constexpr size_t kMoneyDigits = 7;
// The seven lowest decimal digits of the amount, millions first, each behind its colour tag: olive once the
// campaign's maximum is reached, grey below it or when no campaign sets one.
std::array<std::string, kMoneyDigits> MoneyDigitTexts(uint32_t amount, std::optional<uint32_t> maximum);

// The images by dock action 0 to 11, by power kind 0 to 19 and by component kind 0 to 6; empty names for
// numbers past each table and for the powers without an icon.
std::string DockActionImage(int32_t action);
std::string PowerIconImage(int32_t kind);
std::string ComponentCircleImage(int32_t kind);
inline constexpr int32_t kDockActionCount = 12;
inline constexpr int32_t kPowerKindCount = 20;
inline constexpr int32_t kComponentKindCount = 7;
inline constexpr int32_t kGravityBeamAction = 7;
inline constexpr int32_t kAbilityAction = 8;
