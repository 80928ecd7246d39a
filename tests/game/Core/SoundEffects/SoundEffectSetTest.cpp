/*
 * Builds sound effect sets from small soundset texts and checks which entries come out, how the
 * finders separate effects from music, and how weighted picks are shared out. Listing flattens a
 * loaded set into plain rows, which the table test compares with the expected rows by the
 * operator== below. The tests that load wave files run on the fixture, whose temporary folder is
 * the current one and so resolves names such as "beep.wav". The pick test uses music alone, which
 * is not opened while a set is read, and so needs neither the fixture nor real files.
 */
#include "SoundEffectTest.h"

#include "Core/SoundEffects/SoundEffectSet.h"

#include "Toolbox/RandGen.h"

#include <array>
#include <string>
#include <vector>

namespace
{

struct SEntryShown
{
    uint32_t id;
    bool music;
    uint32_t maxInstances;
    std::string name;
    size_t sounds;
};

// Tells music from effects by looking up the entry's id with FindMusic and comparing pointers, so
// an effect and a music piece that share an id, as 9 does in one case, still get the right flag.
std::vector<SEntryShown> Listing(const CSoundEffectSet& set)
{
    std::vector<SEntryShown> listing;
    for (size_t i = 0; i < set.GetCount(); ++i)
    {
        const CSoundEffect* const entry = set.GetEntry(i);
        const bool music = set.FindMusic(entry->GetId()) == entry;
        listing.push_back(
            {entry->GetId(), music, entry->GetMaxInstances(), entry->GetName(), entry->GetSounds().size()});
        // The finder of the entry's own kind must return this very entry. A second effect kept
        // under the same id would fail here, as FindEffect can return only one of the two.
        EXPECT_EQ(music ? static_cast<const CSoundEffect*>(set.FindMusic(entry->GetId()))
                        : set.FindEffect(entry->GetId()),
                  entry);
    }
    EXPECT_EQ(set.GetEntry(set.GetCount()), nullptr);
    return listing;
}

// Comparing two listings compares their rows with this operator, so a field added to the row must
// be added here too or a difference in it goes unseen.
bool operator==(const SEntryShown& a, const SEntryShown& b)
{
    return a.id == b.id && a.music == b.music && a.maxInstances == b.maxInstances && a.name == b.name &&
           a.sounds == b.sounds;
}

// Ids print in hex so that the set number in the top byte can be read. The switch back to decimal
// is needed because a stream keeps its base, and the counts after the id would otherwise print in
// hex as well.
std::ostream& operator<<(std::ostream& out, const SEntryShown& e)
{
    return out << "{" << std::hex << e.id << std::dec << (e.music ? " music" : " effect") << " max "
               << e.maxInstances << " '" << e.name << "' sounds " << e.sounds << "}";
}

TEST_F(SoundEffectTest, ASetFileBecomesItsEffectsAndMusic)
{
    const struct
    {
        const char* what;
        // Becomes the top byte of each id: set 2 turns 0x01000005 into 0x02000005, and set 0
        // leaves 5 as it is.
        uint32_t setNumber;
        const char* text;
        bool loads;
        // Rows in the set's own order. An entry whose text gives no maxinstances or name is
        // expected with 1 and an empty name.
        std::vector<SEntryShown> listing;
    } cases[] = {
        {"the set's number replaces the top byte of the file's id",
         2,
         "<soundset><effect>\nid = 0x01000005\n<sound>\nfile = beep.wav\n</sound></effect></soundset>",
         true,
         {{0x02000005, false, 1, "", 1}}},
        {"a second effect of an id is left out with its sounds",
         0,
         "<soundset><effect>\nid = 5\n<sound>\nfile = beep.wav\n</sound></effect>"
         "<effect>\nid = 5\nname = second\n<sound>\nfile = beep.wav\n</sound><sound>\nfile = "
         "long.wav\n</sound>"
         "</effect></soundset>",
         true,
         {{5, false, 1, "", 1}}},
        {"effects are listed before music whatever the file's order",
         1,
         "<soundset><music>\nid = 9\nname = Tune\n<sound>\nfile = tune.ogg\n</sound></music>"
         "<effect>\nid = 9\n<sound>\nfile = beep.wav\n</sound></effect></soundset>",
         true,
         {{0x01000009, false, 1, "", 1}, {0x01000009, true, 1, "Tune", 1}}},
        {"a sound file that does not load is left out",
         0,
         "<soundset><effect>\nid = 3\nmaxinstances = 4\nname = Click\n<sound>\nfile = missing.wav\n</sound>"
         "<sound>\nfile = beep.wav\n</sound></effect></soundset>",
         true,
         {{3, false, 4, "Click", 1}}},
        {"music is not opened while the set is read",
         0,
         "<soundset><music>\nid = 4\n<sound>\nfile = nowhere.ogg\n</sound></music></soundset>",
         true,
         {{4, true, 1, "", 1}}},
        {"a sound without a file fails the set",
         0,
         "<soundset><effect>\nid = 3\n<sound>\nrate = 2\n</sound></effect></soundset>",
         false,
         {}},
    };
    for (const auto& c : cases)
    {
        CSoundEffectSet set(c.setNumber);
        EXPECT_EQ(set.LoadText("set.txt", c.text), c.loads) << c.what;
        if (c.loads)
        {
            EXPECT_EQ(Listing(set), c.listing) << c.what;
        }
    }
}

TEST_F(SoundEffectTest, TheFindersTellEffectsFromMusic)
{
    CSoundEffectSet set(0);
    ASSERT_TRUE(set.LoadText("set.txt",
                             "<soundset><music>\nid = 9\n<sound>\nfile = tune.ogg\n</sound></music>"
                             "<effect>\nid = 8\n<sound>\nfile = beep.wav\n</sound></effect></soundset>"));
    EXPECT_EQ(set.FindEffect(9), nullptr);
    EXPECT_EQ(set.FindMusic(8), nullptr);
    EXPECT_EQ(set.FindSound(9), set.FindMusic(9));
    EXPECT_EQ(set.FindSound(8), set.FindEffect(8));
    // Two null results would also satisfy the comparison above, so the effect is checked to exist.
    EXPECT_NE(set.FindSound(8), nullptr);
    EXPECT_EQ(set.FindSound(10), nullptr);
}

// A sound's share is its rate over the sum of the rates. A missing rate counts as 1, so "" and
// "rate = 3" give 1/4 and 3/4, and a negative rate counts as 0.
TEST(SoundEffectPick, EachSoundIsPickedAsOftenAsItsWeightSays)
{
    const struct
    {
        const char* rates[2];
        double shares[2];
    } cases[] = {
        {{"", "rate = 3"}, {0.25, 0.75}},
        {{"rate = 0", ""}, {0.0, 1.0}},
        {{"rate = -2", "rate = 1"}, {0.0, 1.0}},
        {{"rate = 0.5", "rate = 0.5"}, {0.5, 0.5}},
    };
    // With 8000 picks the share of an even choice has a standard deviation of about 0.006, so the
    // tolerance of 0.03 leaves ample room for chance.
    constexpr int kPicks = 8000;
    // The fixed seed makes the picks repeatable. It is set once for the whole table, so reordering
    // the cases changes the numbers each one draws.
    GlobalRandGen().SetSeed(12345);
    for (const auto& c : cases)
    {
        CSoundEffectSet set(0);
        ASSERT_TRUE(
            set.LoadText("set.txt", std::string("<soundset><music>\nid = 1\n<sound>\nfile = a.ogg\n") +
                                        c.rates[0] + "\n</sound><sound>\nfile = b.ogg\n" + c.rates[1] +
                                        "\n</sound></music></soundset>"));
        const CMusicEffect* const music = set.FindMusic(1);
        ASSERT_NE(music, nullptr);
        std::array<int, 2> picked{};
        for (int i = 0; i < kPicks; ++i)
        {
            const int32_t index = music->PickSound();
            // Stops the test before a bad index is used: -1 cast to size_t would point far outside
            // the array.
            ASSERT_TRUE(index == 0 || index == 1) << index;
            ++picked[static_cast<size_t>(index)];
        }
        for (size_t i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(picked[i] / static_cast<double>(kPicks), c.shares[i], 0.03)
                << c.rates[0] << " / " << c.rates[1] << ": sound " << i;
        }
    }
}

} // namespace
