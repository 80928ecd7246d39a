/*
 * Puts sound, damaged, cut and mutated packs of both formats through the pack tool and checks how
 * it answers. Two collectors gather the sample and damaged packs under readable names, and the
 * fixture's Run writes one to disk, then checks, extracts and lists it. The tests share two rules:
 * a pack that passes the check must also extract and list, and no command may alter the file it
 * reads. The last test runs the real program through a shell and looks at its exit code.
 */
#include "PackTool.h"

#include "HostilePackCases.h"
#include "HostilePackV1Cases.h"
#include "PackV1Samples.h"
#include "SamplePacks.h"
#include "TempFolder.h"

#include "ByteMutation.h"
#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{

struct NamedPack
{
    // Shown in the failure trace, as the packs are tried in loops.
    std::string what;
    std::string bytes;
};

// Two kinds per format: packs refused as a whole, and packs whose damage lies further inside. The
// looping index comes as bare bytes and gets its name here.
std::vector<NamedPack> DamagedPacksOfBothFormats()
{
    std::vector<NamedPack> packs;
    for (const auto& damaged : HostilePackCases::Refused())
    {
        packs.push_back({"version 2, refused: " + damaged.what, damaged.bytes});
    }
    for (const auto& damaged : HostilePackCases::DamagedInside())
    {
        packs.push_back({"version 2, inside: " + damaged.what, damaged.bytes});
    }
    for (const auto& damaged : HostilePackV1Cases::Refused())
    {
        packs.push_back({"version 1, refused: " + damaged.what, damaged.bytes});
    }
    for (const auto& damaged : HostilePackV1Cases::DamagedInside())
    {
        packs.push_back({"version 1, inside: " + damaged.what, damaged.bytes});
    }
    packs.push_back({"version 1, a looping index", HostilePackV1Cases::LoopingIndex()});
    return packs;
}

std::vector<NamedPack> SamplePacksOfBothFormats()
{
    std::vector<NamedPack> packs;
    for (const auto& [name, bytes] : SamplePacks::All())
    {
        packs.push_back({"version 2 " + name, bytes});
    }
    for (const auto& [name, bytes] : PackV1Samples::All())
    {
        packs.push_back({"version 1 " + name, bytes});
    }
    return packs;
}

class HostilePacksThroughTheTool : public testing::Test
{
protected:
    // The engine's own log messages are not what these tests read.
    HostilePacksThroughTheTool() { Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL); }

    // What the three commands answered for one pack. Just the check's error text is kept, because
    // the tests read no other.
    struct Outcome
    {
        bool checked;
        bool extracted;
        bool listed;
        std::string checkError;
        bool unchanged;
    };

    // Reuses one file name and one output folder for each pack, so a single test can try hundreds
    // in turn.
    Outcome Run(const std::string& bytes)
    {
        m_Folder.WriteFile("pack.pak", bytes);
        // Files extracted from the pack before must not be mistaken for this one's.
        std::filesystem::remove_all(m_Folder.Path("out"));
        Outcome outcome{};
        outcome.checked = PackTool::Check(m_Folder.Path("pack.pak"), outcome.checkError);
        std::string error;
        outcome.extracted = PackTool::Extract(m_Folder.Path("pack.pak"), m_Folder.Path("out"), error);
        std::vector<PackTool::ListedFile> files;
        outcome.listed = PackTool::List(m_Folder.Path("pack.pak"), files, error);
        // Compared after all three commands, so a write by any of them shows.
        outcome.unchanged = m_Folder.ReadFile("pack.pak") == bytes;
        return outcome;
    }

    const TempFolder m_Folder;
};

TEST_F(HostilePacksThroughTheTool, TheSamplesOfBothFormatsCheckAndExtractCleanly)
{
    for (const NamedPack& pack : SamplePacksOfBothFormats())
    {
        SCOPED_TRACE(pack.what);
        const Outcome outcome = Run(pack.bytes);
        EXPECT_TRUE(outcome.checked) << outcome.checkError;
        EXPECT_TRUE(outcome.extracted);
        EXPECT_TRUE(outcome.listed);
    }
}

TEST_F(HostilePacksThroughTheTool, EveryDamagedPackFailsCheckAndExtractWithTheDamageNamed)
{
    for (const NamedPack& pack : DamagedPacksOfBothFormats())
    {
        SCOPED_TRACE(pack.what);
        const Outcome outcome = Run(pack.bytes);
        EXPECT_FALSE(outcome.checked);
        // An error of another kind, such as a file that cannot be opened, does not count as
        // finding the damage.
        EXPECT_NE(outcome.checkError.find("damaged"), std::string::npos) << outcome.checkError;
        EXPECT_FALSE(outcome.extracted);
        EXPECT_TRUE(outcome.unchanged);
    }
}

TEST_F(HostilePacksThroughTheTool, CutAndMutatedCopiesEndWithAnAnswerAndAreNeverChanged)
{
    // The fixed seed gives the same random numbers on each run, so a failing round can be
    // repeated.
    std::mt19937 random(2718);
    for (const NamedPack& pack : SamplePacksOfBothFormats())
    {
        // The lengths run 0, 1, 2, 3, 5, 7, 10, 14, 19 and so on. Steps grow by about a third,
        // which tries the front closely and still needs few runs for a long pack. The full length
        // is never reached.
        for (size_t length = 0; length < pack.bytes.size(); length += 1 + length / 3)
        {
            SCOPED_TRACE(pack.what + " cut to " + std::to_string(length));
            const Outcome outcome = Run(pack.bytes.substr(0, length));
            EXPECT_TRUE(outcome.unchanged);
            // A changed copy may still be sound, so either answer is accepted. Passing the check
            // is a promise, though, that the other two commands have to keep.
            if (outcome.checked)
            {
                EXPECT_TRUE(outcome.extracted && outcome.listed) << "a sound pack extracts and lists";
            }
        }
        for (int round = 0; round < 40; ++round)
        {
            SCOPED_TRACE(pack.what + " mutation " + std::to_string(round));
            const Outcome outcome = Run(TestSupport::MutateMostlyTheFront(pack.bytes, random));
            EXPECT_TRUE(outcome.unchanged);
            if (outcome.checked)
            {
                EXPECT_TRUE(outcome.extracted && outcome.listed) << "a sound pack extracts and lists";
            }
        }
    }
}

TEST_F(HostilePacksThroughTheTool, TheCommandsEndWithAnErrorExitOnADamagedPack)
{
    // A listed child past the entry total: every command walks the listing.
    for (const HostilePackCases::Damaged& damaged : HostilePackCases::DamagedInside())
    {
        // The case is found by its name in the shared list, so renaming it there means renaming it
        // here.
        if (damaged.what == "a child past the total")
        {
            m_Folder.WriteFile("damaged.pak", damaged.bytes);
        }
    }
    const std::string tool = QTPACK_PATH;
    // Single quotes keep a folder name with spaces in one argument.
    const std::string pack = " '" + m_Folder.Path("damaged.pak") + "'";
    for (const std::string& command : {tool + " check" + pack, tool + " list" + pack,
                                       tool + " extract" + pack + " '" + m_Folder.Path("out") + "'"})
    {
        SCOPED_TRACE(command);
        const int status = std::system((command + " >/dev/null 2>&1").c_str());
        // The status describes the shell. A tool ended by a signal can reach us as an ordinary
        // exit with 128 plus the signal number, such as 139 for signal 11, which is why the exact
        // code 1 is required below.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
    }
}

} // namespace
