/*
 * Converts a profile to and from its fixed-size byte image. Each field is copied separately to or
 * from a fixed offset, so the layout depends neither on the compiler's padding nor on the
 * machine's byte order. WriteImage and ReadImage share the offset table and the 32-bit helpers,
 * and a change to one has to be matched in the other. Only the size check at the start of
 * ReadImage guards the reads that follow it.
 */
#include "ProfileManager/PlayerProfile.h"

#include <algorithm>
#include <cstring>

namespace
{

// Where the image keeps each field.
constexpr size_t kIdAt = 0;
constexpr size_t kNameAt = 16;
constexpr size_t kNameBytes = 64;
// Flags take a single byte. The bytes left between a flag and the next aligned field belong to no
// field and are written as 0.
constexpr size_t kInUseAt = 80;
constexpr size_t kColour1At = 84;
constexpr size_t kColour2At = 88;
constexpr size_t kGlowSet1At = 92;
constexpr size_t kGlowSet2At = 96;
constexpr size_t kRelativeAimAt = 100;
constexpr size_t kAimSensitivityAt = 104;
constexpr size_t kRelativeMoveAt = 108;
constexpr size_t kLockAttackAt = 109;
constexpr size_t kDockAt = 112;
// The blocks follow each other without a gap: ten dock entries from 112 end at 152, 26 records of
// 32 bytes end at 984, and 36 counters of 4 bytes end at 1128. Changing one of these counts would
// therefore move everything after it.
constexpr size_t kStatisticsAt = 152;
constexpr size_t kStatisticBytes = 32;
constexpr size_t kAwardsAt = 984;
// The three newer flags begin exactly where the older image ends.
constexpr size_t kFreeCursorAt = 1128;
constexpr size_t kAutoHotkeysAt = 1129;
constexpr size_t kLockGravityAt = 1130;

// Offsets within a statistic record.
constexpr size_t kStatisticIntegerAt = 8;
constexpr size_t kStatisticRealAt = 12;
constexpr size_t kStatisticFlagAt = 16;

// Stores the lowest byte first, so 0x01020304 becomes 04 03 02 01. The caller must leave room for
// four bytes at the offset.
void Put32(SPlayerProfile::Image& image, const size_t at, const uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
    {
        image[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint32_t Get32(std::span<const uint8_t> bytes, const size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        // The byte is widened to unsigned before the shift, so the top byte does not pass through
        // a signed int.
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

uint32_t FloatBits(const float value)
{
    uint32_t bits = 0;
    // Copies the bit pattern without converting the number: 1.0f becomes 0x3F800000.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(const uint32_t bits)
{
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PutStatistics(SPlayerProfile::Image& image, const SPlayerProfile& profile)
{
    for (size_t i = 0; i < SPlayerProfile::kStatisticCount; ++i)
    {
        const SProfileStatistic& statistic = profile.m_Statistics[i];
        // Record 2 starts at 152 + 64 = 216, with its integer at 224, its real value at 228 and
        // its flag at 232. The rest of the 32 bytes stays 0.
        const size_t at = kStatisticsAt + i * kStatisticBytes;
        Put32(image, at, static_cast<uint32_t>(statistic.m_Index));
        Put32(image, at + 4, static_cast<uint32_t>(statistic.m_Kind));
        Put32(image, at + kStatisticIntegerAt, static_cast<uint32_t>(statistic.m_Integer));
        Put32(image, at + kStatisticRealAt, FloatBits(statistic.m_Real));
        image[at + kStatisticFlagAt] = statistic.m_Flag;
    }
}

// Each record's index and kind are fixed by its place, so only the values are taken.
void GetStatistics(std::span<const uint8_t> bytes, SPlayerProfile& profile)
{
    // Starting from the defaults restores index and kind and drops any text held before.
    profile.m_Statistics = DefaultStatistics();
    for (size_t i = 0; i < SPlayerProfile::kStatisticCount; ++i)
    {
        SProfileStatistic& statistic = profile.m_Statistics[i];
        const size_t at = kStatisticsAt + i * kStatisticBytes;
        statistic.m_Integer = static_cast<int32_t>(Get32(bytes, at + kStatisticIntegerAt));
        statistic.m_Real = BitsFloat(Get32(bytes, at + kStatisticRealAt));
        statistic.m_Flag = bytes[at + kStatisticFlagAt];
    }
}

} // namespace

SPlayerProfile::Image SPlayerProfile::WriteImage() const
{
    // Zeroed first, so unused bytes have a fixed value and equal fields give equal images.
    Image image{};
    std::copy(m_Id.begin(), m_Id.end(), image.begin() + kIdAt);
    // At most 63 of the 64 name bytes are filled, which leaves a zero byte as the end of the name.
    std::copy_n(m_Name.begin(), std::min(m_Name.size(), kMaxNameLength), image.begin() + kNameAt);
    image[kInUseAt] = m_InUse ? 1 : 0;
    Put32(image, kColour1At, m_Colour1);
    Put32(image, kColour2At, m_Colour2);
    Put32(image, kGlowSet1At, static_cast<uint32_t>(m_GlowSet1));
    Put32(image, kGlowSet2At, static_cast<uint32_t>(m_GlowSet2));
    image[kRelativeAimAt] = m_RelativeAim ? 1 : 0;
    Put32(image, kAimSensitivityAt, FloatBits(m_AimSensitivity));
    image[kRelativeMoveAt] = m_RelativeMove ? 1 : 0;
    image[kLockAttackAt] = m_LockAttack ? 1 : 0;
    for (size_t i = 0; i < kDockEntries; ++i)
    {
        Put32(image, kDockAt + 4 * i, static_cast<uint32_t>(m_Dock[i]));
    }
    PutStatistics(image, *this);
    for (size_t i = 0; i < kAwardCount; ++i)
    {
        Put32(image, kAwardsAt + 4 * i, static_cast<uint32_t>(m_Awards[i]));
    }
    image[kFreeCursorAt] = m_FreeCursor ? 1 : 0;
    image[kAutoHotkeysAt] = m_AutoHotkeys ? 1 : 0;
    image[kLockGravityAt] = m_LockGravity ? 1 : 0;
    return image;
}

bool SPlayerProfile::ReadImage(std::span<const uint8_t> bytes)
{
    // Checked before any field is touched, so a refused image leaves the profile as it was. Every
    // offset outside the three newer flags lies below the smaller size.
    if (bytes.size() != kImageSize && bytes.size() != kOldImageSize)
    {
        return false;
    }
    std::copy_n(bytes.begin() + kIdAt, m_Id.size(), m_Id.begin());
    // The last name byte counts as its end, so a name without one keeps 63 characters.
    const auto name = bytes.subspan(kNameAt, kNameBytes - 1);
    m_Name.assign(name.begin(), std::find(name.begin(), name.end(), uint8_t{0}));
    m_InUse = bytes[kInUseAt] != 0;
    m_Colour1 = Get32(bytes, kColour1At);
    m_Colour2 = Get32(bytes, kColour2At);
    m_GlowSet1 = static_cast<int32_t>(Get32(bytes, kGlowSet1At));
    m_GlowSet2 = static_cast<int32_t>(Get32(bytes, kGlowSet2At));
    m_RelativeAim = bytes[kRelativeAimAt] != 0;
    m_AimSensitivity = BitsFloat(Get32(bytes, kAimSensitivityAt));
    m_RelativeMove = bytes[kRelativeMoveAt] != 0;
    m_LockAttack = bytes[kLockAttackAt] != 0;
    for (size_t i = 0; i < kDockEntries; ++i)
    {
        // The profile holds only known action numbers after this; any other number becomes 0.
        m_Dock[i] = CheckedDockAction(static_cast<int32_t>(Get32(bytes, kDockAt + 4 * i)));
    }
    GetStatistics(bytes, *this);
    for (size_t i = 0; i < kAwardCount; ++i)
    {
        m_Awards[i] = static_cast<int32_t>(Get32(bytes, kAwardsAt + 4 * i));
    }
    // The older image has no bytes at these offsets, so the flags keep the values the profile
    // already had.
    if (bytes.size() == kImageSize)
    {
        m_FreeCursor = bytes[kFreeCursorAt] != 0;
        m_AutoHotkeys = bytes[kAutoHotkeysAt] != 0;
        m_LockGravity = bytes[kLockGravityAt] != 0;
    }
    return true;
}
