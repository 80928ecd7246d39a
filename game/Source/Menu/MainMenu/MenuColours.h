#pragma once

// The colour tags that begin every caption of the menus.
namespace MenuColours
{
inline constexpr const char* kNormal = "<0xFFAAAAAA>";
inline constexpr const char* kHighlighted = "<0xFFFFFFFF>"; // focus and hover captions, values
inline constexpr const char* kDisabled = "<0xFF606060>";
inline constexpr const char* kActive = "<0xFFFF0000>"; // the active mode, warnings, the Overwrite button
inline constexpr const char* kSaveRow = "<0xFF0080FF>";
inline constexpr const char* kLimit = "<0xFFAAAA00>"; // an amount at its limit
} // namespace MenuColours
