/*
 * Pins down the two stored forms of a player profile. A profile file has a version and a table of
 * section offsets and carries no statistics; a bare image is a fixed layout that does carry them,
 * in a full and a shorter older size. LoadFrom takes either form, ReadImage the image alone. The
 * tests write GoldenProfile, alter bytes at known offsets, load the result into NewProfile and
 * check which values come through and which fall back to defaults.
 */
#include "ProfileBytes.h"

#include "ProfileManager/PlayerProfile.h"

#include "Toolbox/RandGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

using namespace ProfileTesting;

namespace
{

// A profile whose every field differs from a new profile's.
SPlayerProfile GoldenProfile()
{
    SPlayerProfile profile;
    // Reset draws a random colour from the global generator. Colours and glow sets are overwritten
    // below, so the written bytes are the same on every run.
    profile.Reset(0);
    for (uint8_t i = 0; i < 16; ++i)
    {
        profile.m_Id[i] = i;
    }
    profile.SetName("Golden");
    profile.m_Colour1 = 0xFF112233u;
    profile.m_Colour2 = 0x80FFFFFFu;
    profile.m_GlowSet1 = 3;
    profile.m_GlowSet2 = -1;
    profile.m_RelativeAim = true;
    profile.m_LockAttack = false;
    profile.m_AutoHotkeys = true;
    profile.m_LockGravity = false;
    profile.m_AimSensitivity = 1.25f;
    profile.m_Dock = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11};
    return profile;
}

// The header with its five section offsets, then Info, Appearance and Settings; Stats and Awards are
// empty at the end.
const std::string kGoldenFile = FromHex(R"(
58503031 00000000 02000000 20000000 37000000 47000000 8b000000 8b000000
000102030405060708090a0b0c0d0e0f 476f6c64656e00
332211ff ffffff80 03000000 ffffffff
01000000 00000000 00000000 00000000 01000000 00000000 0000a03f
00000000 01000000 02000000 03000000 04000000 05000000 06000000 07000000 08000000 0b000000
)");

// Leaves out statistics, awards and m_InUse, which a profile file does not carry. Floats are
// compared exactly because their bits travel unchanged.
void ExpectSameSettings(const SPlayerProfile& read, const SPlayerProfile& written)
{
    EXPECT_EQ(read.m_Id, written.m_Id);
    EXPECT_EQ(read.m_Name, written.m_Name);
    EXPECT_EQ(read.m_Colour1, written.m_Colour1);
    EXPECT_EQ(read.m_Colour2, written.m_Colour2);
    EXPECT_EQ(read.m_GlowSet1, written.m_GlowSet1);
    EXPECT_EQ(read.m_GlowSet2, written.m_GlowSet2);
    EXPECT_EQ(read.m_RelativeAim, written.m_RelativeAim);
    EXPECT_EQ(read.m_RelativeMove, written.m_RelativeMove);
    EXPECT_EQ(read.m_LockAttack, written.m_LockAttack);
    EXPECT_EQ(read.m_FreeCursor, written.m_FreeCursor);
    EXPECT_EQ(read.m_AutoHotkeys, written.m_AutoHotkeys);
    EXPECT_EQ(read.m_LockGravity, written.m_LockGravity);
    EXPECT_EQ(read.m_AimSensitivity, written.m_AimSensitivity);
    EXPECT_EQ(read.m_Dock, written.m_Dock);
}

SPlayerProfile NewProfile()
{
    SPlayerProfile profile;
    profile.Reset(0);
    profile.m_FileName = "test.xprof";
    return profile;
}

} // namespace

TEST(PlayerProfileRecord, AProfileFileIsWrittenAsItsGoldenBytesAndReadsBackWhole)
{
    const SPlayerProfile golden = GoldenProfile();
    EXPECT_EQ(Written(golden), kGoldenFile);

    SPlayerProfile read = NewProfile();
    // Set beforehand so that the check at the end proves that loading clears it.
    read.m_InUse = true;
    ASSERT_TRUE(LoadFrom(kGoldenFile, read));
    ExpectSameSettings(read, golden);
    EXPECT_FALSE(read.m_InUse);
}

TEST(PlayerProfileRecord, AProfileFileKeepsNeitherStatisticsNorAwardCounters)
{
    SPlayerProfile played = GoldenProfile();
    played.m_Statistics[STAT_SHOTS_HIT].m_Integer = 30;
    played.m_Awards[5] = 2;
    SPlayerProfile read = NewProfile();
    ASSERT_TRUE(LoadFrom(Written(played), read));
    EXPECT_EQ(read.m_Statistics[STAT_SHOTS_HIT].m_Integer, 0);
    EXPECT_EQ(read.m_Awards[5], 0);
}

TEST(PlayerProfileRecord, AVersionOneFileGivesLockGravityTheValueOfLockAttack)
{
    for (const bool lockAttack : {false, true})
    {
        SCOPED_TRACE(lockAttack ? "Lock Attack 1" : "Lock Attack 0");
        // Version 1: five flags in Settings, so the float and the dock come four bytes earlier.
        SPlayerProfile profile = GoldenProfile();
        profile.m_LockAttack = lockAttack;
        // The opposite value makes sure the result cannot come from this flag as it was written.
        profile.m_LockGravity = !lockAttack;
        std::string file = Written(profile);
        // Settings begin at 0x47 with six flags of four bytes each, and this one is the sixth:
        // 0x47 + 20 = 0x5b.
        const size_t lockGravityAt = 0x47 + 5 * 4;
        file.erase(lockGravityAt, 4);
        Put32(file, 8, 1);
        for (const size_t section : {3, 4})
        {
            // Stats and Awards start behind the cut, so their offsets, at bytes 24 and 28, drop
            // from 0x8b to 0x87. The first three sections begin before it and stay.
            Put32(file, 12 + 4 * section, 0x8b - 4);
        }
        SPlayerProfile read = NewProfile();
        ASSERT_TRUE(LoadFrom(file, read));
        EXPECT_EQ(read.m_LockAttack, lockAttack);
        EXPECT_EQ(read.m_LockGravity, lockAttack);
        EXPECT_EQ(read.m_AimSensitivity, 1.25f);
        EXPECT_EQ(read.m_Dock, profile.m_Dock);
    }
}

TEST(PlayerProfileRecord, ABareImageKeepsStatisticsAndTheShorterOneLeavesTheNewerFlagsAtTheirDefaults)
{
    SPlayerProfile played = GoldenProfile();
    played.m_Statistics[STAT_PLAY_TIME].m_Real = 60.5f;
    played.m_Statistics[STAT_ENEMIES_KILLED].m_Integer = 12;
    played.m_Awards[35] = 7;
    // Each of these three is the opposite of its default, so the short image below can give the
    // defaults only by not reading them.
    played.m_FreeCursor = true;
    played.m_AutoHotkeys = true;
    played.m_LockGravity = false;
    const SPlayerProfile::Image image = played.WriteImage();
    const std::string full(image.begin(), image.end());

    SPlayerProfile whole = NewProfile();
    ASSERT_TRUE(LoadFrom(full, whole));
    EXPECT_EQ(whole.m_Statistics[STAT_PLAY_TIME].m_Real, 60.5f);
    EXPECT_EQ(whole.m_Statistics[STAT_ENEMIES_KILLED].m_Integer, 12);
    EXPECT_EQ(whole.m_Awards[35], 7);
    ExpectSameSettings(whole, played);

    SPlayerProfile older = NewProfile();
    // The older size ends before the three flags but after the awards, so the name and the award
    // counters still come through.
    ASSERT_TRUE(LoadFrom(full.substr(0, SPlayerProfile::kOldImageSize), older));
    EXPECT_EQ(older.m_Name, "Golden");
    EXPECT_EQ(older.m_Awards[35], 7);
    EXPECT_TRUE(older.m_LockGravity);
    EXPECT_FALSE(older.m_FreeCursor);
    EXPECT_FALSE(older.m_AutoHotkeys);
}

TEST(PlayerProfileRecord, DamagedFilesAreRefusedAndLeaveTheProfileAsItWas)
{
    const SPlayerProfile::Image image = GoldenProfile().WriteImage();
    const std::string bareImage(image.begin(), image.end());
    std::string infoWithoutNul = kGoldenFile;
    // Info starts at 0x20 with the 16-byte id, so the name and its zero are the 7 bytes at 0x30.
    // With 7 x and 60 y there are 67 characters in a row and no zero within 64.
    infoWithoutNul.replace(0x30, 7, std::string(7, 'x'));
    infoWithoutNul.insert(0x37, std::string(60, 'y'));
    // The cuts fall at 11 bytes, one short of the whole version; at 20, after two of the five
    // offsets; and at 0x87, where the last dock action is missing. Versions 1 and 2 load, so 0 and
    // 3 sit just outside.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"shorter than its header", kGoldenFile.substr(0, 11)},
        {"a second word other than 0",
         kGoldenFile.substr(0, 4) + FromHex("01000000") + kGoldenFile.substr(8)},
        {"version 0", kGoldenFile.substr(0, 8) + FromHex("00000000") + kGoldenFile.substr(12)},
        {"version 3", kGoldenFile.substr(0, 8) + FromHex("03000000") + kGoldenFile.substr(12)},
        {"an Info name without its NUL in 64 bytes", infoWithoutNul},
        {"cut in its Settings", kGoldenFile.substr(0, 0x8b - 4)},
        {"cut in its table of sections", kGoldenFile.substr(0, 20)},
        {"a bare image of neither size", bareImage.substr(0, 1130)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SPlayerProfile profile = NewProfile();
        // The name differs from the stored one, so a load that was only partly applied would show.
        profile.SetName("Kept");
        EXPECT_FALSE(LoadFrom(c.bytes, profile));
        EXPECT_EQ(profile.m_Name, "Kept");
    }
}

TEST(PlayerProfileRecord, DockActionsOutsideTheTwelveReadAsEmptyFromEitherForm)
{
    const struct
    {
        const char* name;
        uint32_t stored;
        int32_t read;
    } cases[] = {
        {"the last action", 11, 11},
        {"one past it", 12, 0},
        {"negative", 0xFFFFFFFFu, 0},
        {"huge", 0x7FFFFFFFu, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string file = kGoldenFile;
        // Six flags and the sensitivity take 7 * 4 bytes, and dock slot 3 lies 12 further: 0x47 +
        // 28 + 12 = 0x6f.
        Put32(file, 0x47 + 7 * 4 + 4 * 3, c.stored);
        SPlayerProfile fromFile = NewProfile();
        ASSERT_TRUE(LoadFrom(file, fromFile));
        EXPECT_EQ(fromFile.m_Dock[3], c.read);

        SPlayerProfile::Image image = GoldenProfile().WriteImage();
        for (size_t i = 0; i < 4; ++i)
        {
            // The image keeps the dock at byte 112, so slot 3 is at 124, lowest byte first.
            image[112 + 4 * 3 + i] = static_cast<uint8_t>(c.stored >> (8 * i));
        }
        SPlayerProfile fromImage = NewProfile();
        ASSERT_TRUE(fromImage.ReadImage(image));
        EXPECT_EQ(fromImage.m_Dock[3], c.read);
    }
}

TEST(PlayerProfileRecord, AnImageNameWithoutItsEndKeepsSixtyThreeCharacters)
{
    SPlayerProfile::Image image = GoldenProfile().WriteImage();
    // The name field is bytes 16 to 79, filled here without a zero. Reading keeps 63 characters,
    // and writing puts the zero back in byte 79.
    std::fill(image.begin() + 16, image.begin() + 80, static_cast<uint8_t>('n'));
    SPlayerProfile profile = NewProfile();
    ASSERT_TRUE(profile.ReadImage(image));
    EXPECT_EQ(profile.m_Name, std::string(63, 'n'));
    EXPECT_EQ(profile.WriteImage()[79], 0);
}

TEST(PlayerProfileRecord, ANewProfileHasTheDefaultSettingsAndDrawsItsColourAndGlowSet)
{
    // The generator is shared by the whole process, so the seed is set right before Reset. The
    // colour is drawn first and the glow second; swapping the draws would change what is expected
    // below.
    GlobalRandGen().SetSeed(0);
    SPlayerProfile profile;
    profile.Reset(5);
    // Seed 0: the colour's draw gives a hue near 0 (red), the next number 505908858 gives glow 3 of 5.
    EXPECT_EQ(profile.m_Colour1, 0xFFFF0000u);
    EXPECT_EQ(profile.m_Colour2, 0xFFFFFFFFu);
    EXPECT_EQ(profile.m_GlowSet1, 3);
    // Both glow sets take the one draw.
    EXPECT_EQ(profile.m_GlowSet2, 3);
    EXPECT_EQ(profile.m_Dock, (std::array<int32_t, 10>{7, 9, 7, 3, 2, 1, 8, 6, 5, 4}));
    EXPECT_EQ(profile.m_AimSensitivity, 2.5f);
    EXPECT_FALSE(profile.m_RelativeAim);
    EXPECT_FALSE(profile.m_RelativeMove);
    EXPECT_TRUE(profile.m_LockAttack);
    EXPECT_FALSE(profile.m_FreeCursor);
    EXPECT_FALSE(profile.m_AutoHotkeys);
    EXPECT_TRUE(profile.m_LockGravity);
    EXPECT_EQ(profile.m_Statistics[STAT_PLAY_TIME].m_Kind, 2);
    EXPECT_EQ(profile.m_Statistics[STAT_MISSION_SUCCESS].m_Index, 6);
    EXPECT_EQ(profile.m_Statistics[STAT_DEGREES_TURNED].m_Kind, 5);

    // Without glow sets to draw from, the first entry is taken.
    SPlayerProfile withoutGlows;
    withoutGlows.Reset(0);
    EXPECT_EQ(withoutGlows.m_GlowSet1, 0);
}

TEST(PlayerProfileRecord, NewColoursAreFullySaturatedWhateverTheDraw)
{
    for (uint32_t seed = 0; seed < 200; ++seed)
    {
        // The trace shows the loop's number; multiply it by 7919 to get the seed that failed.
        GlobalRandGen().SetSeed(seed * 7919u);
        SPlayerProfile profile;
        profile.Reset(1);
        const uint32_t c = profile.m_Colour1;
        const uint32_t channels[] = {c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF};
        SCOPED_TRACE(seed);
        EXPECT_EQ(c >> 24, 0xFFu);
        // A highest channel of 0xFF with a lowest of 0 is full brightness and full saturation in
        // RGB; white or grey would fail the second check.
        EXPECT_EQ(*std::max_element(std::begin(channels), std::end(channels)), 0xFFu);
        EXPECT_EQ(*std::min_element(std::begin(channels), std::end(channels)), 0u);
    }
}

// A record's kind says how its value is read: one from outside that claims a text (or anything else) keeps
// the kind of its place, so its count or number is still shown, and its text stays in memory only.
TEST(PlayerProfileRecord, StatisticKindsAreFixedByTheirPlaceAndATextNeverTravels)
{
    SPlayerProfile sent = GoldenProfile();
    // In memory this statistic is a text, yet its count of 17 has to survive the trip.
    sent.m_Statistics[STAT_SHOTS_HIT].m_Kind = SProfileStatistic::kTextKind;
    sent.m_Statistics[STAT_SHOTS_HIT].m_Text = "Ace of the Maze";
    sent.m_Statistics[STAT_SHOTS_HIT].m_Integer = 17;
    SPlayerProfile::Image image = sent.WriteImage();
    // Every record's kind claims a text, and the reserved bytes hold letters.
    for (size_t record = 0; record < SPlayerProfile::kStatisticCount; ++record)
    {
        // Records start at byte 152, right behind the ten dock actions, and take 32 bytes each:
        // record 2 starts at 216, has its kind at 220 and its reserved bytes from 233 to 247.
        const size_t at = 152 + 32 * record;
        image[at + 4] = SProfileStatistic::kTextKind;
        std::fill(image.begin() + static_cast<std::ptrdiff_t>(at + 17),
                  image.begin() + static_cast<std::ptrdiff_t>(at + 32), static_cast<uint8_t>('A'));
    }
    SPlayerProfile read = NewProfile();
    ASSERT_TRUE(read.ReadImage(image));
    const auto kinds = DefaultStatistics();
    for (size_t record = 0; record < SPlayerProfile::kStatisticCount; ++record)
    {
        SCOPED_TRACE(record);
        EXPECT_EQ(read.m_Statistics[record].m_Kind, kinds[record].m_Kind);
        // Neither the sender's text nor the letters in the reserved bytes may turn up here.
        EXPECT_EQ(read.m_Statistics[record].m_Text, "");
    }
    EXPECT_EQ(read.m_Statistics[STAT_SHOTS_HIT].m_Integer, 17);
}
