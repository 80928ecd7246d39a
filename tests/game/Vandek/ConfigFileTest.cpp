/*
 * These tests check that a game configuration survives being written to text and read back, and
 * that the file on disk is whole at every moment. Most build a record from fixed defaults, change
 * some fields, and compare text or fields after a trip through the writer, the reader or both.
 * Partial texts are parsed over the same defaults, so what a key leaves alone shows as an
 * unchanged field. The file tests run inside a temporary folder made the working directory,
 * because configuration and key are reached by relative names.
 */
#include "Vandek/ConfigFile.h"
#include "Vandek/GameConfig.h"
#include "Vandek/StoredPassword.h"

#include "../../engine/File/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace
{

// The record the golden file was written from: defaults, with the machine's facts fixed.
SGameConfig GoldenConfig()
{
    SGameConfig config;
    config.m_Width = 1280;
    config.m_Height = 1024;
    config.m_ColorDepth = 32;
    config.m_RefreshRate = 60;
    config.m_Fullscreen = true;
    // A fresh record takes the host name of the machine, which would make the golden text differ
    // from one machine to the next.
    config.m_ComputerName = "golden-host";
    return config;
}

std::string GoldenText()
{
    std::ifstream in(std::string(QT_TEST_DATA_DIR) + "/quarntessel.golden.cfg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a configuration text over the given record.
SGameConfig ReadText(const std::string& text, SGameConfig config = GoldenConfig())
{
    // The sections are registered on the local copy of the record, so parsing fills that copy and
    // the caller's record stays as it was. Registration has to come before ParseText.
    Corvath::CTagFile reader;
    RegisterConfigSections(reader, config);
    EXPECT_TRUE(reader.ParseText(text));
    return config;
}

std::string Section(const std::string& name, const std::string& lines)
{
    // The lines passed in must bring their own indentation and line end, since the closing tag
    // follows them directly.
    return "<quarntessel>\r\n\t<" + name + ">\r\n" + lines + "\t</" + name + ">\r\n</quarntessel>";
}

class ConfigFileTest : public ::testing::Test
{
protected:
    TempFolder m_Folder;
    // Declared after m_Folder because it needs the folder's path, and so destroyed before it:
    // members are built in order of declaration and torn down in reverse.
    ScopedWorkingDirectory m_InFolder{m_Folder.Root()};
};

TEST_F(ConfigFileTest, WritesTheWholeRecordInItsGoldenForm)
{
    const std::string golden = GoldenText();
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ConfigFileText(GoldenConfig(), ""), golden);

    ASSERT_TRUE(WriteConfigFile(GoldenConfig()));
    EXPECT_EQ(m_Folder.ReadFile(kConfigFileName), golden);
    // The text goes to this second name first, and a successful write must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("quarntessel.cfg.new")));
}

// The fields set here are moved off their usual values where possible, so a field that is lost on
// the way comes back as the default and shows up in the comparison.
TEST_F(ConfigFileTest, ReadingTheWrittenFileGivesBackEveryFieldButQuality)
{
    SGameConfig written = GoldenConfig();
    written.m_Name = "Party";
    written.m_Difficulty = 4;
    written.m_Networked = false;
    written.m_Adapter = 1;
    written.m_Width = 1024;
    written.m_Height = 768;
    written.m_ColorDepth = 16;
    written.m_RefreshRate = 75;
    written.m_Quality = 3;
    written.m_Fullscreen = false;
    written.m_OnlineGravity = false;
    written.m_DrawItemPickups = false;
    written.m_Volumes[VOLUME_MUSIC] = {40.0f, true};
    written.m_TalkDevice = 0;
    written.m_TalkKey = 57;
    written.m_PreviousJoin = "192.168.1.7";
    written.m_ReportCrash = -1;
    written.m_BanList = "10.0.0.*,172.16.*.*";
    // The arguments are action 8, binding slot 0, device 2 and code 512.
    written.m_Controllers[2].SetBinding(8, 0, 2, 512);
    written.m_ScrollSpeed = 3.0f;
    written.m_EditorView[5] = 7;
    written.m_PlacementSnap = 4;
    written.m_BackupEnable = true;
    written.m_BackupSave = ".OLD";
    written.m_ControlRight = false;
    ASSERT_TRUE(WriteConfigFile(written));

    SGameConfig read = GoldenConfig();
    ASSERT_TRUE(ReadConfigFile(read));
    EXPECT_EQ(read.m_Quality, 1) << "quality is written but never read back";
    // Quality was written as 3 and read as 1. Copying it over takes out that one expected
    // difference, so the texts can be compared as a whole.
    read.m_Quality = written.m_Quality;
    EXPECT_EQ(ConfigFileText(read, ""), ConfigFileText(written, ""));
}

TEST_F(ConfigFileTest, ReaderTakesWhatEachKeyHoldsAndKeepsTheRest)
{
    const SGameConfig defaults = GoldenConfig();

    const SGameConfig noRefresh = ReadText(Section("video", "\t\tresolution = 1024x768x32\r\n"));
    EXPECT_EQ(noRefresh.m_Width, 1024u);
    EXPECT_EQ(noRefresh.m_Height, 768u);
    EXPECT_EQ(noRefresh.m_ColorDepth, 32u);
    EXPECT_EQ(noRefresh.m_RefreshRate, 60u) << "a resolution without '@' keeps the refresh rate";

    // With a single 'x' nothing is taken, not even the two numbers that are there: the size stays
    // 1280 by 1024.
    const SGameConfig oneX = ReadText(Section("video", "\t\tresolution = 1024x768\r\n"));
    EXPECT_EQ(oneX.m_Width, defaults.m_Width);
    EXPECT_EQ(oneX.m_Height, defaults.m_Height);

    // Controller ids in the file count from 1, so id 1 fills m_Controllers[0]. Ids 0 and 5 lie
    // just outside the range and their maps must reach no controller.
    for (const char* id : {"0", "5"})
    {
        const SGameConfig other =
            ReadText(Section("input", std::string("\t\t<controller>\r\n\t\t\tid = ") + id +
                                          "\r\n\t\t\tmap = 9,9,9,9\n\t\t</controller>\r\n"));
        for (int controller = 0; controller < SGameConfig::kControllers; ++controller)
        {
            EXPECT_EQ(other.m_Controllers[controller].m_Values, defaults.m_Controllers[controller].m_Values)
                << "controller id " << id;
        }
    }

    // Each value equals its position, so finding 399 at index 399 proves the order as well as the
    // count. Values beyond the end of the map must be dropped and not run on into the next
    // controller, which is compared with its defaults below.
    std::string longMap;
    for (int i = 0; i < 2000; ++i)
    {
        if (i != 0)
        {
            longMap += ',';
        }
        longMap += std::to_string(i);
    }
    const SGameConfig many = ReadText(Section(
        "input", "\t\t<controller>\r\n\t\t\tid = 2\r\n\t\t\tmap = " + longMap + "\n\t\t</controller>\r\n"));
    EXPECT_EQ(many.m_Controllers[1].m_Values[0], 0);
    EXPECT_EQ(many.m_Controllers[1].m_Values[399], 399);
    EXPECT_EQ(many.m_Controllers[2].m_Values, defaults.m_Controllers[2].m_Values);

    // A map lists device and code in turn: 5 and 6 fill slot 0 of action 0, and a third value
    // would have been the device of slot 1.
    const SGameConfig shortMap = ReadText(
        Section("input", "\t\t<controller>\r\n\t\t\tid = 1\r\n\t\t\tmap = 5,6\n\t\t</controller>\r\n"));
    EXPECT_EQ(shortMap.m_Controllers[0].Device(0, 0), 5);
    EXPECT_EQ(shortMap.m_Controllers[0].Code(0, 0), 6);
    EXPECT_EQ(shortMap.m_Controllers[0].Device(0, 1), defaults.m_Controllers[0].Device(0, 1))
        << "values past the list keep their content";

    // A section that is present but lacks a key does not always keep the old value: the talk key
    // and the master volume fall to 0 here, while the optional flag below keeps its default.
    const SGameConfig noTalkKey = ReadText(Section("sound", "\t\ttalk.device = -1\r\n"));
    EXPECT_EQ(noTalkKey.m_TalkKey, 0) << "an integer key missing from a present section reads 0";
    EXPECT_EQ(noTalkKey.m_TalkDevice, -1);
    EXPECT_EQ(noTalkKey.m_Volumes[VOLUME_MASTER].m_Volume, 0.0f);

    const SGameConfig onlyFlags = ReadText(Section("video", "\t\tonline.cursors = 0\r\n"));
    EXPECT_FALSE(onlyFlags.m_OnlineCursors);
    EXPECT_TRUE(onlyFlags.m_OnlineGravity) << "a missing optional flag keeps its default";

    // Inside quotes the leading blanks count and \" stands for a plain quote; whatever follows the
    // closing quote, here the word tail, is dropped. Without quotes the blanks before the value
    // are skipped.
    const SGameConfig quoted = ReadText(Section("host", "\t\tname =    \"  Spaced \\\"Crew\\\"\" tail\r\n"));
    EXPECT_EQ(quoted.m_Name, "  Spaced \"Crew\"");
    const SGameConfig blanks = ReadText(Section("host", "\t\tname =    Crew\r\n"));
    EXPECT_EQ(blanks.m_Name, "Crew");
}

TEST_F(ConfigFileTest, RoundedValuesComeBackRounded)
{
    SGameConfig config = GoldenConfig();
    // Both values are written as whole numbers, so 1.5 returns as 2 and 37.6 as 38. The tie at 1.5
    // gives 2 whether halves go up or to the even number, so this does not settle which rule
    // applies.
    config.m_ScrollSpeed = 1.5f;
    config.m_Volumes[VOLUME_SFX].m_Volume = 37.6f;
    const SGameConfig read = ReadText(ConfigFileText(config, ""));
    EXPECT_EQ(read.m_ScrollSpeed, 2.0f);
    EXPECT_EQ(read.m_Volumes[VOLUME_SFX].m_Volume, 38.0f);
}

TEST(GameConfigTest, DefaultMapOfTheFirstControllerBindsTheKeyboardAndMouse)
{
    // K and P are device numbers; each pair below is a device followed by a code on that device.
    constexpr int32_t K = 0;
    constexpr int32_t P = 1;
    // The outer index is the action and the inner one the binding slot. Every action needs a row,
    // even an empty one like the last, because the loop below indexes this list without a bounds
    // check.
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> expected = {
        {{K, 200}, {K, 17}},
        {{K, 208}, {K, 31}},
        {{K, 203}, {K, 30}},
        {{K, 205}, {K, 32}},
        {{P, 7}, {K, 23}},
        {{P, 6}, {K, 37}},
        {{P, 5}, {K, 36}},
        {{P, 4}, {K, 38}},
        {{P, 0}, {K, 42}},
        {{P, 1}, {K, 29}},
        {{P, 2}, {K, 28}, {K, 1}},
        {{K, 2}},
        {{K, 3}},
        {{K, 4}},
        {{K, 5}},
        {{K, 6}},
        {{K, 7}},
        {{K, 18}},
        {{K, 16}},
        {},
    };
    SGameConfig config;
    // Emptying the map first makes sure the bindings checked below come from
    // SetDefaultControllerMap and not from the constructor.
    config.m_Controllers[0].Clear();
    // This binding must outlive the call for controller 1, which shows that the call neither fills
    // nor clears any other controller's map.
    config.m_Controllers[1].SetBinding(0, 0, 0, 1);
    config.SetDefaultControllerMap(0);
    config.SetDefaultControllerMap(1);
    for (int action = 0; action < SControllerMap::kActions; ++action)
    {
        for (int binding = 0; binding < SControllerMap::kBindings; ++binding)
        {
            // Slots past the listed ones must read -1 for both device and code. Action 10, for
            // example, lists three bindings, so its slots from 3 on have to be unbound.
            const auto wanted = binding < static_cast<int>(expected[action].size())
                                    ? expected[action][binding]
                                    : std::pair<int32_t, int32_t>{-1, -1};
            EXPECT_EQ(config.m_Controllers[0].Device(action, binding), wanted.first)
                << action << "/" << binding;
            EXPECT_EQ(config.m_Controllers[0].Code(action, binding), wanted.second)
                << action << "/" << binding;
        }
    }
    EXPECT_EQ(config.m_Controllers[1].Device(0, 0), 0) << "only the first controller has a default map";
    EXPECT_EQ(config.m_Controllers[3].Device(8, 0), -1);
}

TEST(GameConfigTest, ComputerNameIsTheHostNameCutTo63Characters)
{
    char host[256] = {};
    // One byte is held back because gethostname need not end a cut name with a zero; the array
    // starts zeroed, so its last byte does that.
    ASSERT_EQ(gethostname(host, sizeof(host) - 1), 0);
    const std::string name = ReadComputerName();
    EXPECT_EQ(name, std::string(host).substr(0, 63));
    EXPECT_EQ(SGameConfig().m_ComputerName, name);
}

TEST_F(ConfigFileTest, PasswordIsStoredSealedAndReadBack)
{
    SGameConfig config = GoldenConfig();
    config.m_Password = "swordfish-77";
    ASSERT_TRUE(WriteConfigFile(config));
    const std::string file = *m_Folder.ReadFile(kConfigFileName);
    EXPECT_EQ(file.find("swordfish"), std::string::npos);
    EXPECT_NE(file.find("password = aesgcm:"), std::string::npos);
    // Only the owner may read and write the key, mode 0600. The mask keeps just the nine
    // permission bits.
    EXPECT_EQ(std::filesystem::status(m_Folder.Path(kPasswordKeyFileName)).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    SGameConfig read = GoldenConfig();
    ASSERT_TRUE(ReadConfigFile(read));
    EXPECT_EQ(read.m_Password, "swordfish-77");

    // Two writes seal under fresh nonces, so equal passwords do not give equal texts.
    ASSERT_TRUE(WriteConfigFile(config));
    EXPECT_NE(*m_Folder.ReadFile(kConfigFileName), file);
}

TEST_F(ConfigFileTest, PlainPasswordOfAnOlderFileIsSealedAtTheNextWrite)
{
    // A value without the aesgcm: mark is taken as the password itself, so files from before
    // sealing still load.
    m_Folder.WriteFile(kConfigFileName, Section("host", "\t\tpassword = letmein\r\n"));
    SGameConfig config = GoldenConfig();
    ASSERT_TRUE(ReadConfigFile(config));
    EXPECT_EQ(config.m_Password, "letmein");
    ASSERT_TRUE(WriteConfigFile(config));
    EXPECT_EQ(m_Folder.ReadFile(kConfigFileName)->find("letmein"), std::string::npos);
    SGameConfig again = GoldenConfig();
    ASSERT_TRUE(ReadConfigFile(again));
    EXPECT_EQ(again.m_Password, "letmein");
}

TEST_F(ConfigFileTest, PasswordSealedUnderAnotherKeyReadsEmpty)
{
    SGameConfig config = GoldenConfig();
    config.m_Password = "secret";
    ASSERT_TRUE(WriteConfigFile(config));
    std::filesystem::remove(m_Folder.Path(kPasswordKeyFileName));
    // Sealing anything creates the missing key file again, so the read below meets a wrong key and
    // not an absent one.
    ASSERT_EQ(CStoredPassword(kPasswordKeyFileName).Seal("other").substr(0, 7), "aesgcm:"); // a new key

    SGameConfig read = GoldenConfig();
    // A password that cannot be opened comes back empty but does not make reading the file fail;
    // the other settings remain usable.
    ASSERT_TRUE(ReadConfigFile(read));
    EXPECT_EQ(read.m_Password, "");

    // In turn: nothing after the mark, characters that are not hex, a very short tail, and 36
    // well-formed hex digits that still hold no password.
    for (const char* damaged :
         {"aesgcm:", "aesgcm:zz", "aesgcm:0123", "aesgcm:00112233445566778899aabbccddeeff0011"})
    {
        EXPECT_EQ(CStoredPassword(kPasswordKeyFileName).Open(damaged), "") << damaged;
    }
    // An empty password stays empty text and gets no mark, although a key exists by now.
    EXPECT_EQ(CStoredPassword(kPasswordKeyFileName).Seal(""), "");
}

TEST_F(ConfigFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    m_Folder.WriteFile(kConfigFileName, "old settings");
    // The new file cannot be made where a folder takes its name (this holds for root too).
    m_Folder.MakeFolder("quarntessel.cfg.new");
    // The writer must report the failure and not fall back to writing over the old file in place.
    EXPECT_FALSE(WriteConfigFile(GoldenConfig()));
    EXPECT_EQ(m_Folder.ReadFile(kConfigFileName), "old settings");
}

TEST_F(ConfigFileTest, WritingIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    if (geteuid() == 0)
    {
        GTEST_SKIP() << "permissions do not bind root; the blocked-file case covers the same path";
    }
    m_Folder.WriteFile(kConfigFileName, "old settings");
    // Without write permission on the folder no new entry can be made, yet the old file itself
    // could still be opened for writing. The failure below therefore shows that the writer goes
    // through a new file.
    std::filesystem::permissions(m_Folder.Root(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(WriteConfigFile(GoldenConfig()));
    // Write permission returns before the test ends, so the folder's contents can be removed
    // again. The check above is an EXPECT, which lets this line run even when it fails.
    std::filesystem::permissions(m_Folder.Root(), std::filesystem::perms::owner_all);
    EXPECT_EQ(m_Folder.ReadFile(kConfigFileName), "old settings");
}

TEST_F(ConfigFileTest, AKillDuringWritingLeavesTheOldFileOrTheNewOneWhole)
{
    SGameConfig big = GoldenConfig();
    big.m_BanList.assign(4 << 20, '1'); // slow enough to be killed in the middle
    const std::string oldText = ConfigFileText(GoldenConfig(), "");
    const std::string newText = ConfigFileText(big, "");
    m_Folder.WriteFile(kConfigFileName, oldText);

    // Nothing is reset between attempts: each child starts from whatever file the previous one
    // left when it was killed.
    for (int attempt = 0; attempt < 12; ++attempt)
    {
        const pid_t child = fork();
        // This must stop the test when fork fails, since kill with a pid of -1 would signal every
        // process the user may signal.
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The child never leaves this loop, so it cannot return into the test runner and run
            // the remaining tests a second time; only the kill ends it.
            for (;;)
            {
                // Even attempts write the large record and odd ones the small one, so the file is
                // replaced in both directions.
                WriteConfigFile(attempt % 2 == 0 ? big : GoldenConfig());
            }
        }
        // The delays run from 5 to 82 milliseconds, which spreads the kills over different points
        // of the write.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * attempt));
        kill(child, SIGKILL);
        // Waiting until the child is gone ensures nothing changes the file while it is read, and
        // leaves no zombie process.
        waitpid(child, nullptr, 0);
        const std::string now = *m_Folder.ReadFile(kConfigFileName);
        EXPECT_TRUE(now == oldText || now == newText)
            << "attempt " << attempt << ": " << now.size() << " bytes";
    }
}

} // namespace

TEST_F(ConfigFileTest, TheHostPortIsInTheFileOnlyWhenChangedAndAPortOutOfRangeIsIgnored)
{
    SGameConfig changed = GoldenConfig();
    changed.m_HostPort = 20001;
    const std::string text = ConfigFileText(changed, "");
    EXPECT_NE(text.find("\t\tport = 20001\r\n"), std::string::npos);
    EXPECT_EQ(ReadText(text).m_HostPort, 20001);
    // A port still at its default is left out of the file altogether.
    EXPECT_EQ(ConfigFileText(GoldenConfig(), "").find("port ="), std::string::npos);

    const struct
    {
        const char* value;
        uint16_t port;
    } cases[] = {{"1", 1}, {"65535", 65535}, {"0", 11334}, {"65536", 11334}, {"-5", 11334}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ReadText(Section("host", std::string("\t\tport = ") + c.value + "\r\n")).m_HostPort, c.port)
            << c.value;
    }
    EXPECT_EQ(ReadText(Section("host", "\t\tname = Crew\r\n")).m_HostPort, 11334)
        << "a missing port keeps its own";
}
