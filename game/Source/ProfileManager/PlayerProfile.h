#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Corvath
{
class FsFile;
}

// One statistic of a profile: a count in the integer value, or a real number, time in seconds, distance,
// speed or angle in degrees in the real value, or a text, as its kind says.
struct SProfileStatistic
{
    // The kind of a statistic whose value is its text.
    static constexpr int32_t kTextKind = 6;

    int32_t m_Index = 0;
    int32_t m_Kind = 0;
    int32_t m_Integer = 0;
    float m_Real = 0.0f;
    uint8_t m_Flag = 0;
    // The value of a text statistic. The image has no room for it, so it lives in memory only; and as the
    // kinds are fixed by the record's place, no statistic read from outside is a text.
    std::string m_Text;
};

// Record numbers of a profile's statistics: 0 to 18 are counted per mission, 19 to 25 derived from them.
enum EProfileStatistic : size_t
{
    STAT_ENEMIES_KILLED = 0,
    STAT_DAMAGE_DEALT = 1,
    STAT_SHIP_DEATHS = 2,
    STAT_DAMAGE_RECEIVED = 3,
    STAT_HEALING_DEALT = 4,
    STAT_HEALING_RECEIVED = 5,
    STAT_BATTERY_SPENT = 6,
    STAT_BATTERY_RECOVERED = 7,
    STAT_SHOTS_HIT = 8,
    STAT_SHOTS_MISSED = 9,
    STAT_MISSIONS_PASSED = 10,
    STAT_MISSIONS_FAILED = 11,
    STAT_DISTANCE_TRAVELLED = 12,
    STAT_DEGREES_TURNED = 13,
    STAT_PLAY_TIME = 14,
    STAT_MONEY_GATHERED = 15,
    STAT_GRAVITY_BEAM_USES = 16,
    STAT_GRAVITY_BEAM_TIME = 17,
    STAT_ABILITY_USES = 18,
    STAT_AVERAGE_DAMAGE_DEALT = 19,
    STAT_TOTAL_SHOTS = 20,
    STAT_ACCURACY = 21,
    STAT_AVERAGE_SPEED = 22,
    STAT_AVERAGE_TURN_RATE = 23,
    STAT_TOTAL_MISSIONS = 24,
    STAT_MISSION_SUCCESS = 25,
};

// What belongs to a person rather than to a game: id, name, colours, glow sets, control preferences, the
// action dock, statistics and award counters. Its image of kImageSize bytes is what goes to the other
// computers and what the oldest profile files hold; the profile file (XP01) holds everything but the
// statistics and award counters. Whatever is read, the name is at most 63 characters and every dock entry
// an action 0 to 11.
struct SPlayerProfile
{
    static constexpr size_t kImageSize = 1132;
    // The image before Free Cursor, Auto Hotkeys and Lock Gravity.
    static constexpr size_t kOldImageSize = 1128;
    static constexpr size_t kMaxNameLength = 63;
    static constexpr size_t kStatisticCount = 26;
    static constexpr size_t kBasicStatisticCount = 19;
    static constexpr size_t kAwardCount = 36;
    static constexpr size_t kDockEntries = 10;
    static constexpr int32_t kDockActionCount = 12;
    static constexpr const char* kExtension = ".xprof";

    using Image = std::array<uint8_t, kImageSize>;

    // The fields of a new profile; glowRange is how many glow sets a random one is drawn from (0 and
    // below take the first). Draws the colour, then the glow set, from the global random generator.
    void Reset(int32_t glowRange);
    // The name as stored: its first 63 characters.
    void SetName(const std::string& name);

    Image WriteImage() const;
    // An image of kImageSize bytes, or of kOldImageSize that leaves the three newer flags alone; false for
    // any other size.
    bool ReadImage(std::span<const uint8_t> bytes);

    // The profile file, version 2; false when a write fell short.
    bool Write(Corvath::FsFile& file) const;
    // A profile file of version 1 or 2, or a bare image; false, with the profile unchanged, when it is
    // neither or damaged. The in-use flag is clear after it.
    bool Load(Corvath::FsFile& file);

    std::array<uint8_t, 16> m_Id{};
    std::string m_Name;
    bool m_InUse = false;
    uint32_t m_Colour1 = 0xFFFF0000u;
    uint32_t m_Colour2 = 0xFFFFFFFFu;
    int32_t m_GlowSet1 = 0;
    int32_t m_GlowSet2 = 0;
    bool m_RelativeAim = false;
    float m_AimSensitivity = 2.5f;
    bool m_RelativeMove = false;
    bool m_LockAttack = true;
    // Entry 0 is kept but used by no dock slot; entries 1 to 9 are the dock slots 0 to 8.
    std::array<int32_t, kDockEntries> m_Dock{7, 9, 7, 3, 2, 1, 8, 6, 5, 4};
    std::array<SProfileStatistic, kStatisticCount> m_Statistics{};
    std::array<int32_t, kAwardCount> m_Awards{};
    bool m_FreeCursor = false;
    bool m_AutoHotkeys = false;
    bool m_LockGravity = true;

    // The file's leaf name in the profile folder; not part of the image.
    std::string m_FileName;
};

// Records 0 to 18 of the mission's statistics are added to the profile's totals, and the derived records
// computed again from them. Averages over a play time of 0 are 0.
void AccumulateStatistics(const std::array<SProfileStatistic, SPlayerProfile::kStatisticCount>& mission,
                          SPlayerProfile& profile);

// The statistics of a new profile: each record's index and kind, values 0.
std::array<SProfileStatistic, SPlayerProfile::kStatisticCount> DefaultStatistics();

// An action number read from outside: one of the twelve dock actions, else 0 (empty).
int32_t CheckedDockAction(int32_t action);
