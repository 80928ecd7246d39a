/*
 * These tests put wrong things where the game expects its own files: pipes, folders, device links,
 * loose permissions, absurd numbers and folders that cannot be made. Each case must end quickly
 * with a refusal or a corrected value, and where the player should know, with a message. Messages
 * are checked by capturing standard error, to which the log echoes its warnings. Files are reached
 * by relative names, so each test runs inside its own temporary folder.
 */
#include "Vandek/ConfigFile.h"
#include "Vandek/GameConfig.h"
#include "Vandek/PlayerFolders.h"
#include "Vandek/StoredPassword.h"

#include "../../engine/File/TempFolder.h"
#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace
{

namespace fs = std::filesystem;

// A pipe nobody writes to stalls a blocking open for ever; the alarm ends such a test instead of the run.
class HangGuard
{
public:
    // After 20 seconds SIGALRM ends the whole process unless it is handled. A process has just one
    // such timer, so two guards must not be alive at once.
    HangGuard() { alarm(20); }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// What can stand where a file of the player's is expected.
struct Impostor
{
    const char* name;
    // The path must be free when this is called, so each loop removes the impostor before planting
    // the next.
    void (*plant)(const std::string& path);
};

// The lambdas capture nothing, which lets them convert to plain function pointers. The pipe blocks
// an ordinary open for reading, the folder has no bytes to read, and /dev/zero never reaches an
// end, so reading it whole would not finish.
const Impostor kImpostors[] = {
    {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"a folder", [](const std::string& path) { fs::create_directory(path); }},
    {"a link to a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
};

// What the log said at warning level and above while the step ran, as it echoes that on standard error.
template <typename Step> std::string LoggedBy(Step step)
{
    Corvath::Log2& log = Corvath::Log2::Instance();
    // The echo level has to be lowered before the step runs, or warnings would not reach the
    // captured stream. Afterwards it is left at LOG_FATAL, whatever it was before. Captures of
    // standard error cannot be nested, so the step must not start one.
    log.SetEchoLevel(Corvath::LOG_WARN);
    testing::internal::CaptureStderr();
    step();
    const std::string said = testing::internal::GetCapturedStderr();
    log.SetEchoLevel(Corvath::LOG_FATAL);
    return said;
}

class HostileConfigFilesTest : public ::testing::Test
{
protected:
    TempFolder m_Folder;
    // Must stay below m_Folder: it uses that folder's path and has to be destroyed first.
    ScopedWorkingDirectory m_InFolder{m_Folder.Root()};
};

TEST_F(HostileConfigFilesTest, AConfigurationThatIsNoFileIsRefusedAtOnceAndLogged)
{
    for (const Impostor& impostor : kImpostors)
    {
        SCOPED_TRACE(impostor.name);
        const HangGuard guard;
        impostor.plant(kConfigFileName);
        SGameConfig config;
        config.m_Name = "kept";
        // Starts as true so that the false checked below can only be the reader's answer.
        bool read = true;
        const std::string said = LoggedBy([&] { read = ReadConfigFile(config); });
        EXPECT_FALSE(read);
        EXPECT_EQ(config.m_Name, "kept");
        // The text stops before the reason, which may differ between the kinds of impostor.
        EXPECT_NE(said.find("The configuration file 'quarntessel.cfg' is "), std::string::npos) << said;
        // Removing a symbolic link takes away the link and not the device behind it; the folder
        // goes too because it is empty.
        fs::remove(kConfigFileName);
    }
}

TEST_F(HostileConfigFilesTest, AMissingConfigurationIsTheFirstStartAndSaysNothing)
{
    SGameConfig config;
    bool read = true;
    // The result is false just as for an impostor, so the log is what tells a first start from a
    // broken file.
    const std::string said = LoggedBy([&] { read = ReadConfigFile(config); });
    EXPECT_FALSE(read);
    EXPECT_EQ(said.find("configuration"), std::string::npos) << said;
}

TEST_F(HostileConfigFilesTest, AKeyThatIsNoFileIsNeverReadAndDoesNotStallTheStart)
{
    SGameConfig sealed;
    sealed.m_Password = "secret";
    for (const Impostor& impostor : kImpostors)
    {
        SCOPED_TRACE(impostor.name);
        const HangGuard guard;
        impostor.plant(kPasswordKeyFileName);
        // A value that is neither empty nor a password, so the empty result below must come from
        // Open.
        std::string opened = "not yet";
        LoggedBy([&]
                 { opened = CStoredPassword(kPasswordKeyFileName).Open("aesgcm:" + std::string(64, '0')); });
        EXPECT_EQ(opened, "");
        fs::remove(kPasswordKeyFileName);
    }
}

TEST_F(HostileConfigFilesTest, AKeyOthersCanReadIsMadeTheOwnersAloneWithAWarning)
{
    const CStoredPassword store(kPasswordKeyFileName);
    // Sealing also creates the key file, whose mode the next step loosens.
    const std::string sealed = store.Seal("secret");
    ASSERT_FALSE(sealed.empty());
    ASSERT_EQ(chmod(kPasswordKeyFileName, 0644), 0);

    std::string opened;
    // Open does two things here: it still recovers the password and it tightens the mode from 0644
    // back to 0600.
    const std::string said = LoggedBy([&] { opened = store.Open(sealed); });
    EXPECT_EQ(opened, "secret") << "the key itself is still good";
    struct stat status = {};
    ASSERT_EQ(stat(kPasswordKeyFileName, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_NE(said.find("could be read by others"), std::string::npos) << said;
}

TEST_F(HostileConfigFilesTest, VolumesAreCutToPercentagesAndWhatIsNoNumberIsTheDefault)
{
    // Numbers are limited to 0 through 100, so 10000% gives 100, -20% gives 0, and the infinities
    // go to the nearer end. A NaN compares false with every bound, so limiting alone would not
    // catch it; it becomes the default of 100.
    const struct
    {
        const char* text;
        float volume;
    } rows[] = {
        {"55%", 55.0f},   {"10000%", 100.0f}, {"-20%", 0.0f}, {"nan", 100.0f},
        {"-nan", 100.0f}, {"inf", 100.0f},    {"-inf", 0.0f}, {"1e30", 100.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        m_Folder.WriteFile(kConfigFileName,
                           "<quarntessel>\r\n\t<sound>\r\n\t\tvolume.master = " + std::string(row.text) +
                               "\r\n\t\tvolume.sfx = " + row.text + "\r\n\t</sound>\r\n</quarntessel>");
        // A new record for each row keeps one row's volumes from hiding a failure in the next.
        SGameConfig config;
        ASSERT_TRUE(ReadConfigFile(config));
        EXPECT_EQ(config.m_Volumes[VOLUME_MASTER].m_Volume, row.volume);
        EXPECT_EQ(config.m_Volumes[VOLUME_SFX].m_Volume, row.volume);
    }
}

// Points the player's data folder into the test's folder for the life of the object.
class ScopedDataHome
{
public:
    explicit ScopedDataHome(const std::string& folder)
    {
        const char* const old = std::getenv("XDG_DATA_HOME");
        // Remembers whether the variable existed at all, because unset and set to empty text are
        // different states to restore.
        m_Had = old != nullptr;
        // The text is copied before setenv runs, as the pointer from getenv may no longer be valid
        // after the variable changes.
        m_Old = m_Had ? old : "";
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~ScopedDataHome() { m_Had ? setenv("XDG_DATA_HOME", m_Old.c_str(), 1) : unsetenv("XDG_DATA_HOME"); }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

private:
    bool m_Had = false;
    std::string m_Old;
};

std::string MessageOfEnteringThePlayerFolder()
{
    testing::internal::CaptureStderr();
    // Callers must first arrange that entering fails; the message is then taken from standard
    // error.
    EXPECT_FALSE(EnterPlayerDataFolder());
    return testing::internal::GetCapturedStderr();
}

TEST_F(HostileConfigFilesTest, APlayerFolderThatCannotBeMadeIsNamedClearly)
{
    // A plain file stands where the parent folder should be, so no folder can be created beneath
    // it.
    m_Folder.WriteFile("home", "a file where the data folders go");
    const ScopedDataHome home(m_Folder.Path("home"));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The system's own reason after the last colon is left open.
    EXPECT_EQ(MessageOfEnteringThePlayerFolder().rfind(
                  "QuarnTessel: cannot create " + m_Folder.Path("home") + "/quarntessel: ", 0),
              0u);
}

TEST_F(HostileConfigFilesTest, AReadOnlyPlayerFolderThatExistsGetsTheSameMessage)
{
    if (geteuid() == 0)
    {
        GTEST_SKIP() << "permissions do not bind root";
    }
    m_Folder.MakeFolder("home/quarntessel");
    // The folder can still be listed and entered but not written to, so its mere existence must
    // not count as success.
    fs::permissions(m_Folder.Path("home/quarntessel"), fs::perms::owner_read | fs::perms::owner_exec);
    const ScopedDataHome home(m_Folder.Path("home"));
    const std::string said = MessageOfEnteringThePlayerFolder();
    // Permissions are restored before the comparison so that the folder can be cleaned up whatever
    // the outcome.
    fs::permissions(m_Folder.Path("home/quarntessel"), fs::perms::owner_all);
    EXPECT_EQ(said,
              "QuarnTessel: cannot create " + m_Folder.Path("home/quarntessel") + ": Permission denied\n");
}

} // namespace
