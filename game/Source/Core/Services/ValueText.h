#pragma once

#include <cstdint>
#include <string>

// The short texts in which property lists, trigger texts and menus show values. Masks are rows of labels,
// each after the colour tag that lights or dims it.

inline constexpr const char* kLitColourTag = "<0xFFFFFFFF>";
inline constexpr const char* kDimmedColourTag = "<0xFF606060>";

std::string FormatInt(int32_t value);
// Values of 2^31 and above appear negative, as the signed conversion shows them.
std::string FormatUnsigned(uint32_t value);
// "%.5f" cut after the first significant digit of the fraction, or the one after it when that is not 0;
// a whole number loses its point.
std::string FormatFloatTrimmed(float value);
// Appends the value with no decimals when it is whole, else with two.
void AppendFloatText(std::u16string& text, float value);
std::string FormatHex32(uint32_t value);
// h:mm:ss, mm:ss or 0:ss of the whole seconds.
std::string FormatDuration(float seconds);
// h:mm:ss.mmm
std::string FormatTimeWithMillis(float seconds);
// Whole turns and the degrees left over.
std::string FormatTurns(float degrees);
std::string FormatBlocksPerSecond(float speed);
// H E S B T Ab Ar for the seven component kinds.
std::string FormatComponentKindMask(uint32_t mask);
// 1 to 8 for the collide groups, then P, B, I, T; count is at most 12.
std::string FormatIndexMask(uint32_t mask, int count);
