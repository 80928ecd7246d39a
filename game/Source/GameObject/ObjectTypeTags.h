#pragma once

#include <cstdint>

// The kind of a game object. The top nibble tells a matter object (with a physics body) from a support
// object; a class test is a bit test, an exact kind a comparison of the whole tag.
inline constexpr uint32_t kTagMatterObject = 0x10000000;
inline constexpr uint32_t kTagMapTile = 0x10100000;
inline constexpr uint32_t kTagProjectile = 0x10200000;
inline constexpr uint32_t kTagItem = 0x10400000;
// Ships, player ships and doors.
inline constexpr uint32_t kTagShip = 0x10800000;
inline constexpr uint32_t kTagSupportObject = 0x20000000;
inline constexpr uint32_t kTagConnector = 0x20100000;
inline constexpr uint32_t kTagSpringConnector = 0x20101000;
inline constexpr uint32_t kTagHingeConnector = 0x20102000;
inline constexpr uint32_t kTagBasicHingeConnector = 0x20104000;

constexpr bool IsMatterTag(const uint32_t tag)
{
    return (tag & kTagMatterObject) != 0;
}

constexpr bool IsSupportTag(const uint32_t tag)
{
    return (tag & kTagSupportObject) != 0;
}
