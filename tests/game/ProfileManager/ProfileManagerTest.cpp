/*
 * Runs the profile manager against real files. The tests on profiles each start in a temporary
 * working folder with an empty Save/Profiles, let the manager create, save, load or delete there,
 * then compare what it lists with what lies on disk. A second manager over the same folder shows
 * what is kept from one run to the next. The last tests, on glow sets and awards, need no such
 * folder: they check the list a manager reads and the table it holds when new.
 */
#include "ProfileBytes.h"
#include "TempFolder.h"

#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"
#include "File/SafeName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace ProfileTesting;

namespace
{

// A working folder with the profile folder the start-up makes.
class ProfileManagerTest : public testing::Test
{
protected:
    // The manager does not make this folder itself; without it CreateProfile returns null, as a
    // later test checks.
    void SetUp() override { m_Files.MakeFolder("Save/Profiles"); }
    // The mount table is global and outlives the fixture, so it is destroyed here to keep one
    // test's state from reaching the next.
    void TearDown() override { Corvath::FsMountTable::Global().Destroy(); }

    // Keeps the manager's own order and does not sort, because that order is what the tests check.
    std::vector<std::string> Names(const CProfileManager& manager) const
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < manager.GetProfileCount(); ++i)
        {
            names.push_back(manager.GetProfile(i)->m_Name);
        }
        return names;
    }
    std::vector<std::string> FilesOnDisk() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_Files.Path("Save/Profiles")))
        {
            files.push_back(entry.path().filename().string());
        }
        // A directory iterator gives its entries in no fixed order. The sort compares bytes, so
        // capitals come first: B is 0x42 and a is 0x61, which puts Bob.xprof before alice.xprof.
        std::sort(files.begin(), files.end());
        return files;
    }

    TempFolder m_Files;

private:
    // Must stay below m_Files: members are built in the order they are declared, and this one
    // needs the folder's root. It is also destroyed first, while the folder object still exists.
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
};

} // namespace

TEST_F(ProfileManagerTest, NewProfilesTakeTheirPlaceByNameIgnoringCaseAndANameIsTakenOnce)
{
    CProfileManager manager;
    manager.LoadAll();
    ASSERT_NE(manager.CreateProfile("Bob"), nullptr);
    ASSERT_NE(manager.CreateProfile("carol"), nullptr);
    SPlayerProfile* const alice = manager.CreateProfile("alice");
    ASSERT_NE(alice, nullptr);
    // The names were created as Bob, carol, alice. A comparison by bytes would have put Bob first.
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"alice", "Bob", "carol"}));
    EXPECT_EQ(manager.CreateProfile("Bob"), nullptr);
    EXPECT_EQ(manager.GetProfileCount(), 3u);
    EXPECT_EQ(manager.FindProfile("alice"), alice);
    // Case is ignored for the order but not for the lookup, so Alice finds nothing although alice
    // is there.
    EXPECT_EQ(manager.FindProfile("Alice"), nullptr);
    EXPECT_EQ(FilesOnDisk(), (std::vector<std::string>{"Bob.xprof", "alice.xprof", "carol.xprof"}));
    EXPECT_NE(alice->m_Id, manager.FindProfile("Bob")->m_Id);
}

// The name is cut from 70 to 63 characters before it is compared with those already taken.
// Compared uncut, the second call would find no equal name and make a twin.
TEST_F(ProfileManagerTest, ALongNameKeepsItsFirstSixtyThreeCharacters)
{
    CProfileManager manager;
    const std::string name(70, 'a');
    SPlayerProfile* const profile = manager.CreateProfile(name);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->m_Name, name.substr(0, 63));
    // The same name again is the same stored name.
    EXPECT_EQ(manager.CreateProfile(name), nullptr);
}

TEST_F(ProfileManagerTest, ProfilesAreSavedAndReadBackInTheListingsOrderLeavingOutBrokenFiles)
{
    {
        // The inner block ends the first manager, so whatever the second one lists must have come
        // from the files.
        CProfileManager manager;
        SPlayerProfile* const zed = manager.CreateProfile("zed");
        ASSERT_NE(zed, nullptr);
        ASSERT_NE(manager.CreateProfile("Amy"), nullptr);
        zed->m_AimSensitivity = 4.0f;
        // Marks the profile as in use before saving, to show that the mark does not come back with
        // the load.
        zed->m_InUse = true;
        manager.SaveAll();
    }
    m_Files.WriteFile("Save/Profiles/broken.xprof", "XP01");
    // This file has the full size of a profile image, so its length cannot be what keeps it out of
    // the list.
    m_Files.WriteFile("Save/Profiles/other.txt", std::string(SPlayerProfile::kImageSize, '\0'));
    CProfileManager manager;
    manager.LoadAll();
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Amy", "zed"}));
    const SPlayerProfile* const zed = manager.FindProfile("zed");
    ASSERT_NE(zed, nullptr);
    EXPECT_EQ(zed->m_AimSensitivity, 4.0f);
    EXPECT_FALSE(zed->m_InUse);
    EXPECT_EQ(zed->m_FileName, "zed.xprof");
    // Loading passes over a file it cannot read and leaves its bytes as they were.
    EXPECT_EQ(m_Files.ReadFile("Save/Profiles/broken.xprof"), "XP01");
}

TEST_F(ProfileManagerTest, FileNamesAreSafeLeavesThatWriteOverNoOtherFile)
{
    // This file does not load as a profile, but its name still counts as taken when a new file
    // name is chosen.
    m_Files.WriteFile("Save/Profiles/taken.xprof", "not a profile");
    CProfileManager manager;
    manager.LoadAll();
    // The order matters, since each case adds a file the later ones must avoid. In "../../escape"
    // the four dots and two slashes become six underscores. "taken" meets the file on disk and
    // gets _2; "TAKEN" meets both of these, ignoring case, and gets _3. An empty name falls back
    // to Profile. The byte E9 and the question mark both turn into an underscore, so the second of
    // the two gets _2 after it.
    const struct
    {
        const char* name;
        const char* fileName;
    } cases[] = {
        {"../../escape", "______escape.xprof"},
        {"a/b\\c:d", "a_b_c_d.xprof"},
        {"taken", "taken_2.xprof"},
        {"TAKEN", "TAKEN_3.xprof"},
        {"", "Profile.xprof"},
        {"caf\xE9", "caf_.xprof"},
        {"caf?", "caf__2.xprof"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SPlayerProfile* const profile = manager.CreateProfile(c.name);
        ASSERT_NE(profile, nullptr);
        // The player's name is stored unchanged; the replacements touch the file name and nothing
        // else.
        EXPECT_EQ(profile->m_Name, c.name);
        EXPECT_EQ(profile->m_FileName, c.fileName);
        EXPECT_TRUE(Corvath::IsSafeLeafName(profile->m_FileName));
        EXPECT_TRUE(std::filesystem::exists(m_Files.Path("Save/Profiles") + "/" + c.fileName));
    }
    EXPECT_EQ(m_Files.ReadFile("Save/Profiles/taken.xprof"), "not a profile");
    // Two levels up from Save/Profiles is the root of the temporary folder, where the raw name
    // would have put its file.
    EXPECT_FALSE(std::filesystem::exists(m_Files.Path("escape.xprof")));
}

TEST_F(ProfileManagerTest, DeletingAProfileRemovesItsFileAndAStrangerIsRefused)
{
    CProfileManager manager;
    SPlayerProfile* const profile = manager.CreateProfile("gone");
    ASSERT_NE(profile, nullptr);
    // A profile the manager did not create. It must be refused and leave the list as it is.
    SPlayerProfile stranger;
    EXPECT_FALSE(manager.DeleteProfile(&stranger));
    EXPECT_TRUE(manager.DeleteProfile(profile));
    EXPECT_EQ(manager.GetProfileCount(), 0u);
    EXPECT_TRUE(FilesOnDisk().empty());
}

TEST_F(ProfileManagerTest, WithoutTheProfileFolderNothingIsReadOrMade)
{
    // Takes away the folder SetUp made. Neither loading nor creating may bring it back.
    std::filesystem::remove_all(m_Files.Path("Save"));
    CProfileManager manager;
    manager.LoadAll();
    EXPECT_FALSE(manager.HasFolder());
    EXPECT_EQ(manager.CreateProfile("nobody"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_Files.Path("Save")));
}

TEST_F(ProfileManagerTest, AProfileThatCannotBeWrittenIsNotMadeAndASavedOneKeepsItsOldFile)
{
    CProfileManager manager;
    SPlayerProfile* const kept = manager.CreateProfile("kept");
    ASSERT_NE(kept, nullptr);
    const std::optional<std::string> before = m_Files.ReadFile("Save/Profiles/kept.xprof");
    // A folder where the new file would go makes every write fail.
    m_Files.MakeFolder("Save/Profiles/kept.xprof.new");
    m_Files.MakeFolder("Save/Profiles/blocked.xprof.new");
    // Changes the profile after its first save, so a write that went through would alter the file
    // and show in the comparison below.
    kept->m_AimSensitivity = 9.0f;
    EXPECT_FALSE(manager.SaveProfile(*kept));
    EXPECT_EQ(m_Files.ReadFile("Save/Profiles/kept.xprof"), before);
    // The failed write also keeps the profile out of the list, so the count stays at one.
    EXPECT_EQ(manager.CreateProfile("blocked"), nullptr);
    EXPECT_EQ(manager.GetProfileCount(), 1u);
}

TEST_F(ProfileManagerTest, ANewProfileWearsTheIdOfTheGlowSetItDrew)
{
    CProfileManager manager;
    ASSERT_TRUE(
        manager.ReadGlowSetsText("<glowset>\n<entry>\nid = 40\n<glow>\nfile = a.png\n</glow>\n</entry>\n"
                                 "<entry>\nid = 41\n</entry>\n</glowset>\n"));
    // The set is drawn anew for each profile, so twenty profiles are made and either id is
    // accepted. The list also ends with an entry of id -1, which must not be drawn. The number in
    // the name keeps the names apart, as a taken name gives null.
    for (int i = 0; i < 20; ++i)
    {
        std::string name = "p";
        name += std::to_string(i);
        const SPlayerProfile* const profile = manager.CreateProfile(name);
        ASSERT_NE(profile, nullptr);
        EXPECT_TRUE(profile->m_GlowSet1 == 40 || profile->m_GlowSet1 == 41) << profile->m_GlowSet1;
        EXPECT_EQ(profile->m_GlowSet2, profile->m_GlowSet1);
    }
}

TEST(ProfileGlowSets, TheListKeepsTheFirstEntryOfAnIdAndEndsWithTheEntryWithoutAGlow)
{
    CProfileManager manager;
    // The second entry of id 7 has a glow without a file, which fails the list in a new entry. As
    // a duplicate it is passed over, and the read succeeds.
    ASSERT_TRUE(manager.ReadGlowSetsText("<glowset>\n"
                                         "<entry>\nid = 7\n<glow>\nfile = a.png\n</glow>\n</entry>\n"
                                         "<entry>\nid = 3\n</entry>\n"
                                         "<entry>\nid = 7\n<glow>\n</glow>\n</entry>\n"
                                         "</glowset>\n"));
    ASSERT_EQ(manager.GetGlowSetCount(), 3u);
    EXPECT_EQ(manager.GetGlowSet(0)->m_Id, 7);
    EXPECT_EQ(manager.GetGlowSet(1)->m_Id, 3);
    // An entry of id -1 closes the list and is counted, so two kept entries give a count of 3.
    EXPECT_EQ(manager.GetGlowSet(2)->m_Id, -1);
    EXPECT_EQ(manager.GetGlowSet(3), nullptr);
    EXPECT_EQ(manager.GetGlowSetIndex(3), 1u);
    // An unknown id gives index 0 here, while FindGlowSet gives null for it.
    EXPECT_EQ(manager.GetGlowSetIndex(99), 0u);
    EXPECT_EQ(manager.FindGlowSet(99), nullptr);
    EXPECT_EQ(manager.FindGlowSet(-1), manager.GetGlowSet(2));
}

TEST(ProfileGlowSets, AGlowWithoutItsFileFailsTheListAndKeepsWhatWasRead)
{
    CProfileManager manager;
    EXPECT_FALSE(
        manager.ReadGlowSetsText("<glowset>\n<entry>\nid = 1\n</entry>\n<entry>\nid = 2\n<glow>\n</glow>\n"
                                 "</entry>\n<entry>\nid = 3\n</entry>\n</glowset>\n"));
    // Entry 2 stays although its glow is the faulty one, entry 3 is not reached, and the closing
    // entry is still added.
    ASSERT_EQ(manager.GetGlowSetCount(), 3u);
    EXPECT_EQ(manager.GetGlowSet(0)->m_Id, 1);
    EXPECT_EQ(manager.GetGlowSet(1)->m_Id, 2);
    EXPECT_EQ(manager.GetGlowSet(2)->m_Id, -1);

    CProfileManager missing;
    EXPECT_FALSE(missing.ReadGlowSets());
    ASSERT_EQ(missing.GetGlowSetCount(), 1u);
    EXPECT_EQ(missing.GetGlowSet(0)->m_Id, -1);
}

TEST(ProfileGlowSets, AListOfMoreGlowSetsThanTheLimitIsCut)
{
    std::string text = "<glowset>\n";
    // Runs one past the limit on purpose, giving kMaxGlowSets + 1 entries with ids of their own.
    for (size_t i = 0; i <= CProfileManager::kMaxGlowSets; ++i)
    {
        text += "<entry>\nid = ";
        text += std::to_string(i);
        text += "\n</entry>\n";
    }
    CProfileManager manager;
    EXPECT_FALSE(manager.ReadGlowSetsText(text + "</glowset>\n"));
    // The extra one is the closing entry; kMaxGlowSets of the entries read are kept.
    EXPECT_EQ(manager.GetGlowSetCount(), CProfileManager::kMaxGlowSets + 1);
}

TEST(ProfileAwards, TheThirtySixAwardsComeInCounterOrderUnshown)
{
    const CProfileManager manager;
    const ProfileAwardTable& awards = manager.GetAwards();
    // The expected text is a std::string so that the characters are compared and not two
    // addresses.
    EXPECT_EQ(awards[0].m_Name, std::string("Sniper"));
    EXPECT_EQ(awards[0].m_Threshold, 0.95f);
    EXPECT_EQ(awards[24].m_Threshold, -1.0f);
    EXPECT_EQ(awards[35].m_Name, std::string("Lousy Treasure Hunter"));
    EXPECT_EQ(awards[15].m_Description,
              std::string("Complete a mission with less than 5 damage recieved per minute."));
    EXPECT_TRUE(std::none_of(awards.begin(), awards.end(), [](const SProfileAward& a) { return a.m_Shown; }));
}
