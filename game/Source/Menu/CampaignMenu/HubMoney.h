#pragma once

#include <array>
#include <cstdint>
#include <string>

// The hub shows money as seven digits, millions down to units, with leading zeros.
inline constexpr size_t kMoneyDigits = 7;
// The most the seven digits can show; more is shown as this.
inline constexpr uint32_t kMoneyShown = 9'999'999;

// Each digit's text: its colour tag and the digit. The amount counts as at the limit from the campaign's
// maximum money on, and is shown in the limit colour then.
std::array<std::string, kMoneyDigits> MoneyDigitTexts(uint32_t amount, uint32_t maximum);
