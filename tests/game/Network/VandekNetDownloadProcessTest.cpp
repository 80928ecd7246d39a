/*
 * Runs the campaign copy between real processes: the test binary starts itself again for each
 * client, and an environment variable makes the new process act as a client instead of running
 * tests. The test process hosts and publishes the pack, hands each child the port and a folder,
 * and keeps updating the host until the children have exited. A child joins, downloads, leaves its
 * outcome in a file and tells through its exit code which stage failed. The parent then checks the
 * code, the copied bytes and that file.
 */
#include "../../engine/File/TempFolder.h"
#include "CampaignDownloadSupport.h"
#include "MemoryIoFile.h"
#include "VandekNetFixture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern char** environ;

namespace
{

using Corvath::test::MemoryIoFile;
using Corvath::test::PatternBytes;

constexpr const char* kClientVariable = "QT_VANDEK_DOWNLOAD_CLIENT";
constexpr char kCampaign[] = "Drift.game";
constexpr size_t kCampaignBytes = 600000;

// A client process in its own folder: joins, copies the host's campaign and writes how the copy ended to
// "result.txt": the campaign it was told to join, the last fraction shown and whether a rate was shown.
int RunClient(uint16_t port, const std::string& folder)
{
    // This comes first because the copy and result.txt go to paths relative to the working
    // directory; without it, clients running at once would write over each other's files.
    if (chdir(folder.c_str()) != 0)
    {
        return 4;
    }
    SNetMachine machine;
    DownloadMenu menu;
    VandekNet& net = machine.m_Net;
    net.SetMainMenu(&menu);
    net.SetJoinPassword("");
    net.SetDownloadLimits(PatientLimits());
    std::string joined;
    net.SetCampaignDownloaded([&joined](const std::string& name, const CampaignDigest&) { joined = name; });
    const auto update = [&](auto condition)
    {
        return Eventually(
            [&]
            {
                // The clock moves only when told to, so without this step no time would pass
                // during the copy and no rate could be shown.
                machine.m_Time.Advance(0.01);
                machine.m_Clock.Update();
                net.Update();
                return condition();
            });
    };
    // The chain stops at the first failure, so Join needs a successful Init and the wait needs a
    // connection under way. Code 5 stands for a failure of any of the three.
    if (!net.Init("") ||
        net.Join(Corvath::test::LoopbackAddress(port)) != Corvath::NetCore::kConnectStarted ||
        !update([&] { return net.GetServerJoinState() == kJoinJoined; }))
    {
        return 5;
    }
    if (!net.DownloadCampaign(kCampaign, DigestOf(PatternBytes(kCampaignBytes))) ||
        !update([&] { return !net.IsDownloading(); }))
    {
        return 6;
    }
    std::ofstream out("result.txt");
    out << joined << ' ' << menu.m_Fraction << ' ' << (menu.m_Rate > 0.0f ? "rate" : "norate") << '\n';
    // Closing before the stream is tested flushes it, so a failed write gives 7 and not 0.
    out.close();
    net.Disconnect();
    return out ? 0 : 7;
}

// Runs while statics are initialised, before main, so a child never reaches the tests. Without the
// variable it yields false and the process goes on as the test run.
const bool kClientRan = []
{
    const char* const role = std::getenv(kClientVariable);
    if (role == nullptr)
    {
        return false;
    }
    unsigned port = 0;
    char folder[512] = {};
    // The width 511 leaves room for the ending null. "40123:/tmp/a" gives port 40123 and folder
    // "/tmp/a"; the folder must hold no white space, where %s stops.
    if (std::sscanf(role, "%u:%511s", &port, folder) != 2)
    {
        std::_Exit(3);
    }
    // _Exit runs no static destructors or exit handlers, so whatever must reach the disk has to be
    // closed inside RunClient.
    std::_Exit(RunClient(static_cast<uint16_t>(port), folder));
}();

// Returns the child's process id, or -1 if it could not be started. The child gets this process's
// environment with the client variable added at the end.
pid_t StartClient(uint16_t port, const std::string& folder)
{
    const std::string variable = std::string(kClientVariable) + "=" + std::to_string(port) + ":" + folder;
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};
    pid_t child = -1;
    return posix_spawn(&child, program, nullptr, nullptr, arguments, environment.data()) == 0 ? child : -1;
}

class VandekNetDownloadProcessTest : public VandekNetFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(VandekNetDownloadProcessTest, ClientProcessesCopyTheHostsCampaignAtOnce)
{
    const std::vector<uint8_t> content = PatternBytes(kCampaignBytes);
    StartHost();
    ASSERT_TRUE(m_Host.m_Net.PublishCampaignFile(*new MemoryIoFile(content)));
    std::vector<std::unique_ptr<TempFolder>> folders;
    std::vector<pid_t> children;
    for (int index = 0; index < GetParam(); ++index)
    {
        folders.push_back(std::make_unique<TempFolder>());
        folders.back()->MakeFolder("Campaigns/Downloads");
        children.push_back(StartClient(HostPort(), folders.back()->Root()));
        // A failed start gives -1, which waitpid would take to mean any child, so the test stops
        // here.
        ASSERT_GT(children.back(), 0);
    }
    // Each client ends once its copy has ended; the host keeps serving until then.
    std::vector<int> statuses(children.size(), -1);
    std::vector<bool> ended(children.size(), false);
    ASSERT_TRUE(UpdateUntil(
        [&]
        {
            for (size_t index = 0; index < children.size(); ++index)
            {
                // WNOHANG returns 0 for a running child, so the host goes on serving. A child
                // already collected is not asked for again: waitpid would fail and its entry would
                // fall back to false.
                ended[index] =
                    ended[index] || waitpid(children[index], &statuses[index], WNOHANG) == children[index];
            }
            return std::all_of(ended.begin(), ended.end(), [](bool done) { return done; });
        }));
    for (size_t index = 0; index < children.size(); ++index)
    {
        SCOPED_TRACE("client " + std::to_string(index));
        EXPECT_TRUE(WIFEXITED(statuses[index]) && WEXITSTATUS(statuses[index]) == 0)
            << "exit " << WEXITSTATUS(statuses[index]);
        EXPECT_EQ(ReadWholeFile(folders[index]->Root() + "/Campaigns/Downloads/Drift.game"), content);
        const std::optional<std::vector<uint8_t>> result =
            ReadWholeFile(folders[index]->Root() + "/result.txt");
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(std::string(result->begin(), result->end()), "Drift.game 1 rate\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Clients, VandekNetDownloadProcessTest, ::testing::Values(1, 3),
                         [](const auto& info) { return std::to_string(info.param); });

} // namespace
