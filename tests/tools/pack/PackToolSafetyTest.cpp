/*
 * Checks that the pack tool loses no data and leaves no debris when its input, the disk or its own
 * process fails. The first fixture gives each test an empty temporary folder and an error string;
 * the second adds a small pack made by the tool and keeps a copy of its bytes. Tests then refuse
 * bad sources, damage chosen records through PackImage, limit the disk or kill the tool, and
 * compare the pack with that copy. Changes go through a neighbour named with ".new", so many tests
 * also look for that file afterwards.
 */
#include "PackTool.h"

#include "PackImage.h"
#include "TempFolder.h"

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "Toolbox/CountedPtr.h"
#include "Toolbox/Log.h"
#include "Toolbox/Log2.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// Drops List's answer and returns the paths it found, which may be part of a damaged pack. Tests
// judge failure by the error text.
std::vector<std::string> ListedPaths(const std::string& pack, std::string& error)
{
    std::vector<PackTool::ListedFile> files;
    PackTool::List(pack, files, error);
    std::vector<std::string> paths;
    for (const PackTool::ListedFile& file : files)
    {
        paths.push_back(file.m_Path);
    }
    return paths;
}

// Overwrites four bytes in place, low byte first. The string does not grow, so offset + 3 must lie
// inside it.
void PutU32(std::string& bytes, uint64_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

class PackToolSafety : public testing::Test
{
protected:
    PackToolSafety() { Corvath::Log2::Instance().SetEchoLevel(Corvath::LOG_FATAL); }

    std::string Path(const std::string& relative) const { return m_Folder.Path(relative); }

    const TempFolder m_Folder;
    std::string m_Error;
};

struct RefusedFolder
{
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> named; // what the error must name
};

TEST_F(PackToolSafety, CreateRefusesWhatItCouldNotStoreOrExtractNamingEachFile)
{
    // The pairs that differ by case need a file system that tells them apart; otherwise the second
    // file would overwrite the first and there would be no clash to refuse. For such a pair the
    // error has to name both sides.
    const RefusedFolder cases[] = {
        {"names that differ only by case",
         {"Docs/ReadMe.txt", "Docs/README.TXT", "Docs/other.txt"},
         {"Docs/ReadMe.txt", "Docs/README.TXT"}},
        {"folders that differ only by case", {"Maps/a.xmap", "maps/b.xmap"}, {"Maps", "maps"}},
        {"two dots inside a name", {"a..b.txt"}, {"a..b.txt"}},
        {"a hidden name after two dots", {"..hidden"}, {"..hidden"}},
        {"a drive colon", {"a:b.txt"}, {"a:b.txt"}},
        {"a control character", {"tab\there.txt"}, {"tab\there.txt"}},
        {"a backslash", {"back\\slash.txt"}, {"back\\slash.txt"}},
    };
    for (const RefusedFolder& refused : cases)
    {
        SCOPED_TRACE(refused.what);
        // Files of the case before would otherwise be packed, and perhaps refused, along with this
        // one's.
        fs::remove_all(Path("source"));
        for (const std::string& file : refused.files)
        {
            m_Folder.WriteFile("source/" + file, "bytes of " + file);
        }
        EXPECT_FALSE(PackTool::CreateFromFolder(Path("data.pak"), Path("source"), m_Error));
        for (const std::string& name : refused.named)
        {
            EXPECT_NE(m_Error.find(name), std::string::npos) << m_Error;
        }
        // A refusal must leave neither a pack nor a half-made copy.
        EXPECT_FALSE(fs::exists(Path("data.pak")));
        EXPECT_FALSE(fs::exists(Path("data.pak.new")));
    }
}

TEST_F(PackToolSafety, CreateRefusesWhatIsNeitherAFileNorAFolder)
{
    // An ordinary file beside the pipe shows that one bad entry is enough to refuse the whole
    // folder.
    m_Folder.WriteFile("source/a.txt", "a");
    ASSERT_EQ(mkfifo(Path("source/pipe").c_str(), 0600), 0);
    EXPECT_FALSE(PackTool::CreateFromFolder(Path("data.pak"), Path("source"), m_Error));
    EXPECT_NE(m_Error.find("pipe' is neither a file nor a folder"), std::string::npos) << m_Error;
    EXPECT_FALSE(fs::exists(Path("data.pak")));
}

TEST_F(PackToolSafety, APackMadeInsideTheFolderItPacksLeavesItselfOut)
{
    m_Folder.WriteFile("d/a.txt", "a");
    m_Folder.WriteFile("d/sub/b.txt", std::string(3 << 20, 'b'));
    // Both the old pack and the leftover copy lie in the folder being packed, and neither may turn
    // up in the listing.
    m_Folder.WriteFile("d/x.pak", "an earlier pack");
    m_Folder.WriteFile("d/x.pak.new", "left by a kill");
    ASSERT_TRUE(PackTool::CreateFromFolder(Path("d/x.pak"), Path("d"), m_Error)) << m_Error;
    EXPECT_EQ(ListedPaths(Path("d/x.pak"), m_Error), (std::vector<std::string>{"a.txt", "sub/b.txt"}));
    // The real content is about 3 MB. A pack that had taken in its own growing copy would pass 4
    // MB.
    EXPECT_LT(fs::file_size(Path("d/x.pak")), 4u << 20);
    EXPECT_FALSE(fs::exists(Path("d/x.pak.new")));
    EXPECT_TRUE(PackTool::Check(Path("d/x.pak"), m_Error)) << m_Error;
}

TEST_F(PackToolSafety, NamesTooLongForTheDiskEndExtractWithAMessageNotAnAbort)
{
    std::string deep;
    // Each name has 255 characters, the usual limit for one name. With its slash a level adds 256,
    // so 30 levels make 7680 characters, well past the 4096 that Linux accepts for a path.
    for (int level = 0; level < 30; ++level)
    {
        deep += std::string(255, static_cast<char>('a' + level % 26)) + "/";
    }
    deep += "leaf.txt";
    {
        // The pack is written through the engine's file classes, because no folder on disk could
        // hold such a path to pack from. The braces matter: file and pack are let go, in that
        // order, before the tool opens the same pack.
        Corvath::FsMountTable plainFiles;
        const auto pack = Corvath::FsOpenPackFile(plainFiles, Path("deep.pak").c_str(), false, true);
        ASSERT_NE(pack, nullptr);
        const auto file = Corvath::CountedPtr<Corvath::IoFile>::Share(
            pack->OpenFile(deep.c_str(), Corvath::FS_OPEN_CREATE));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(Corvath::IoRequest::WriteSync(file.Get(), "deep", 4, 0), 4u);
    }
    EXPECT_TRUE(PackTool::Check(Path("deep.pak"), m_Error)) << "the pack itself is sound: " << m_Error;
    EXPECT_FALSE(PackTool::Extract(Path("deep.pak"), Path("out"), m_Error));
    EXPECT_NE(m_Error.find("File name too long"), std::string::npos) << m_Error;

    // The same through the real program, where an error that nobody caught would end it by a
    // signal and not with exit code 1.
    const std::string command =
        std::string(QTPACK_PATH) + " extract '" + Path("deep.pak") + "' '" + Path("cli") + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(PackToolSafety, ExtractOntoAFullDiskSaysSoAndLeavesNoCutFile)
{
    m_Folder.WriteFile("source/small.txt", "small");
    // 3 MB is beyond the limit set below, while small.txt fits under it.
    m_Folder.WriteFile("source/large.bin", std::string(3 << 20, 'L'));
    ASSERT_TRUE(PackTool::CreateFromFolder(Path("data.pak"), Path("source"), m_Error)) << m_Error;
    // Files larger than 512 KB cannot be written: the shell's limit is in blocks of 512 bytes.
    const std::string command = "ulimit -f 1024; trap '' XFSZ; " + std::string(QTPACK_PATH) + " extract '" +
                                Path("data.pak") + "' '" + Path("out") + "' 2>'" + Path("said") + "'";
    // 1024 blocks of 512 bytes are 524288 bytes. A write past the limit normally raises SIGXFSZ
    // and kills the process; the trap ignores that signal, and the tool inherits this, so the
    // write fails with an error as on a full disk.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(m_Folder.ReadFile("said")->find("cannot extract large.bin: the disk refused it"),
              std::string::npos)
        << *m_Folder.ReadFile("said");
    // The part written before the failure must be gone, while the file that fitted stays.
    EXPECT_FALSE(fs::exists(Path("out/large.bin")));
    EXPECT_EQ(m_Folder.ReadFile("out/small.txt"), "small");
}

// A sound pack with files at the top and in one folder. Its sizes matter: Level1.xmap is too long
// to be kept inside its record and Campaign.xcam is not, which the damage tests rely on.
class ToolMadePack : public PackToolSafety
{
protected:
    ToolMadePack()
    {
        m_Folder.WriteFile("source/Campaign.xcam", "campaign");
        m_Folder.WriteFile("source/Missions/Level1.xmap", std::string(3000, '1'));
        m_Folder.WriteFile("source/Missions/Level2.xmap", std::string(300, '2'));
        m_Folder.WriteFile("source/readme.txt", "read me");
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(PackTool::CreateFromFolder(Path("data.pak"), Path("source"), m_Error)) << m_Error;
        // The untouched bytes, used both to build damaged copies and to prove that a command
        // changed nothing.
        m_Bytes = *m_Folder.ReadFile("data.pak");
    }

    std::string m_Bytes;
};

TEST_F(ToolMadePack, OneDamagedEntryIsReportedByEveryCommandWhileTheRestIsExtracted)
{
    const PackImage image(m_Bytes);
    // 0 is the root's own entry and no child of it, so it can stand for "not found".
    uint32_t missions = 0;
    for (const auto& [id, name] : image.Children(0))
    {
        missions = name == "Missions" ? id : missions;
    }
    ASSERT_NE(missions, 0u);
    // The first child is taken to be Level1.xmap; the listing below, which lacks just that file,
    // confirms it.
    const uint32_t level1 = image.Children(missions).at(0).first;
    std::string damaged = m_Bytes;
    PutU32(damaged, image.RecordOffset(level1), 0); // the record is no longer in use
    m_Folder.WriteFile("data.pak", damaged);

    std::string listError;
    // One bad record costs one file. Its neighbour in the same folder and the files after it are
    // still listed, and the error names the entry.
    EXPECT_EQ(ListedPaths(Path("data.pak"), listError),
              (std::vector<std::string>{"Campaign.xcam", "Missions/Level2.xmap", "readme.txt"}));
    EXPECT_NE(listError.find("entry " + std::to_string(level1)), std::string::npos) << listError;
    EXPECT_FALSE(PackTool::Extract(Path("data.pak"), Path("out"), m_Error));
    EXPECT_NE(m_Error.find("entry " + std::to_string(level1)), std::string::npos) << m_Error;
    // Extract answers false and has still written what it could.
    EXPECT_EQ(m_Folder.ReadFile("out/Missions/Level2.xmap"), std::string(300, '2'));
    EXPECT_FALSE(PackTool::Check(Path("data.pak"), m_Error));
    // None of the three commands tried to mend the pack.
    EXPECT_EQ(*m_Folder.ReadFile("data.pak"), damaged);
}

TEST_F(ToolMadePack, AChangeOfFourBytesThatHidesEveryFileIsDamageNotAnEmptyPack)
{
    const PackImage image(m_Bytes);
    std::string damaged = m_Bytes;
    PutU32(damaged, image.RecordOffset(0), 0x81); // the root is no longer a directory
    m_Folder.WriteFile("data.pak", damaged);
    std::string error;
    // An empty list alone would look like a pack without files. The error text and the false
    // answers are what tell the two apart.
    EXPECT_TRUE(ListedPaths(Path("data.pak"), error).empty());
    EXPECT_NE(error, "");
    std::vector<PackTool::ListedFile> files;
    EXPECT_FALSE(PackTool::List(Path("data.pak"), files, error));
    EXPECT_FALSE(PackTool::Check(Path("data.pak"), error));
    EXPECT_FALSE(PackTool::Extract(Path("data.pak"), Path("out"), error));
}

TEST_F(ToolMadePack, AFailedAddLeavesThePackAsItWas)
{
    // The inner path needs two new folders. As the source cannot be read, those must not be left
    // in the pack either.
    EXPECT_FALSE(PackTool::Add(Path("data.pak"), "New/Deeper/x.txt", Path("no such file"), m_Error));
    EXPECT_NE(m_Error.find("no such file"), std::string::npos) << m_Error;
    EXPECT_EQ(*m_Folder.ReadFile("data.pak"), m_Bytes);
    EXPECT_FALSE(fs::exists(Path("data.pak.new")));
    EXPECT_TRUE(PackTool::Check(Path("data.pak"), m_Error)) << m_Error;
}

// The real tool, killed at random moments while it adds a large file: the pack is always the old one or
// the new one, whole.
TEST_F(ToolMadePack, AKillDuringAnAddLeavesTheOldPackOrTheNew)
{
    // 4 MB keeps the add busy long enough for some of the kills to land in the middle of it.
    m_Folder.WriteFile("large.bin", std::string(4 << 20, 'L'));
    const std::vector<std::string> before = ListedPaths(Path("data.pak"), m_Error);
    std::vector<std::string> after = before;
    // Listings are in name order, so "Large" comes second, between "Campaign.xcam" and "Missions".
    after.insert(after.begin() + 1, "Large/large.bin");
    std::mt19937 random(99);
    int completed = 0;
    for (int attempt = 0; attempt < 30; ++attempt)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            execl(QTPACK_PATH, QTPACK_PATH, "add", Path("data.pak").c_str(), "Large/large.bin",
                  Path("large.bin").c_str(), static_cast<char*>(nullptr));
            // Reached when the program could not be started. _exit leaves at once, without running
            // the exit handlers the child copied from the test.
            _exit(127);
        }
        // Waits between 0 and 39'999 microseconds. The seed fixes these delays, but where in the
        // add a kill lands still varies from run to run.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        // If the tool has already finished, the signal does nothing: until waitpid collects the
        // child, its process id is not given to another.
        kill(child, SIGKILL);
        int status = 0;
        // The pack is looked at after the child is gone, so nothing is still writing to it.
        waitpid(child, &status, 0);
        // Counts the adds that ended by themselves before the kill.
        completed += WIFEXITED(status) ? 1 : 0;
        SCOPED_TRACE("kill " + std::to_string(attempt));
        ASSERT_TRUE(PackTool::Check(Path("data.pak"), m_Error)) << m_Error;
        const std::vector<std::string> listed = ListedPaths(Path("data.pak"), m_Error);
        EXPECT_TRUE(listed == before || listed == after);
        if (listed == after)
        {
            // Removes the folder with its file, so that the next attempt again starts from a pack
            // without them.
            ASSERT_TRUE(PackTool::Delete(Path("data.pak"), "Large", m_Error)) << m_Error;
        }
    }
    EXPECT_LT(completed, 30) << "some kills landed during the add";
}

// Sources that add must refuse: none may grow the pack for ever, stall the tool or go deeper than a pack.
struct RefusedAdd
{
    const char* what;
    std::string innerPath;
    std::string source;
    std::string named; // what the error must say
};

// Puts a file under the given number of nested folders: DeepPath(2) is "d/d/x.txt".
std::string DeepPath(int folders)
{
    std::string path;
    for (int i = 0; i < folders; ++i)
    {
        path += "d/";
    }
    return path + "x.txt";
}

TEST_F(ToolMadePack, AddRefusesDevicesPipesFoldersAndPathsDeeperThanAPackHolds)
{
    m_Folder.WriteFile("small.txt", "small");
    // Nobody writes to this pipe, so a tool that opened it for reading would wait for ever.
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    // /dev/zero never ends, and the link checks that the target is judged and not the link.
    fs::create_symlink("/dev/zero", Path("zeros"));
    const RefusedAdd cases[] = {
        {"a device", "zero.bin", "/dev/zero", "'/dev/zero' is not a plain file"},
        {"a link to a device", "zero.bin", Path("zeros"), "zeros' is not a plain file"},
        {"a pipe", "pipe.bin", Path("pipe"), "pipe' is not a plain file"},
        {"a folder", "folder.bin", Path("source"), "source' is not a plain file"},
        {"a path one folder too deep", DeepPath(64), Path("small.txt"), "nested deeper than 64 folders"},
    };
    alarm(20); // a pipe that stalled the tool ends the test rather than the run
    for (const RefusedAdd& refused : cases)
    {
        SCOPED_TRACE(refused.what);
        EXPECT_FALSE(PackTool::Add(Path("data.pak"), refused.innerPath, refused.source, m_Error));
        EXPECT_NE(m_Error.find(refused.named), std::string::npos) << m_Error;
        EXPECT_EQ(*m_Folder.ReadFile("data.pak"), m_Bytes);
        EXPECT_FALSE(fs::exists(Path("data.pak.new")));
    }
    // Cancels the timer, which would otherwise end a later test in the same process.
    alarm(0);
    // Tries the limit from the other side: 64 folders were refused above, and 63 are taken.
    EXPECT_TRUE(PackTool::Add(Path("data.pak"), DeepPath(63), Path("small.txt"), m_Error))
        << "as deep as a pack holds: " << m_Error;
}

TEST_F(ToolMadePack, ACopyLeftByAKilledChangeIsGoneAfterTheNextCommandOfAnyKind)
{
    const struct
    {
        const char* command;
        // A plain function pointer. The lambdas capture nothing and so convert to it, which is why
        // the folder is handed in as a parameter.
        bool (*run)(const TempFolder& folder, std::string& error);
    } commands[] = {
        {"list",
         [](const TempFolder& folder, std::string& error)
         {
             std::vector<PackTool::ListedFile> files;
             return PackTool::List(folder.Path("data.pak"), files, error);
         }},
        {"check", [](const TempFolder& folder, std::string& error)
         { return PackTool::Check(folder.Path("data.pak"), error); }},
        {"extract", [](const TempFolder& folder, std::string& error)
         { return PackTool::Extract(folder.Path("data.pak"), folder.Path("out"), error); }},
    };
    for (const auto& command : commands)
    {
        SCOPED_TRACE(command.command);
        // Stands in for a copy cut off by a kill: 2000 bytes are less than the whole pack, as
        // Level1.xmap alone has 3000.
        m_Folder.WriteFile("data.pak.new", m_Bytes.substr(0, 2000));
        EXPECT_TRUE(command.run(m_Folder, m_Error)) << m_Error;
        EXPECT_FALSE(fs::exists(Path("data.pak.new")));
        // The leftover is thrown away and must not replace the sound pack.
        EXPECT_EQ(*m_Folder.ReadFile("data.pak"), m_Bytes);
    }
}

// Damage inside one record's run list or chain, which nothing else in the pack shows.
struct ChainDamage
{
    const char* what;
    const char* file;     // the file whose record is changed
    uint32_t fieldOffset; // within the record
    // Replaces as many bytes as it holds, so the records behind it do not move.
    std::string bytes;    // written there
    const char* named;    // what check must say
};

TEST_F(ToolMadePack, CheckNamesStrayRunSlotsAndBrokenContinuationLinks)
{
    const PackImage image(m_Bytes);
    std::map<std::string, uint32_t> ids;
    // Maps names to entry ids, one folder deep. The folder is not part of the key, so file names
    // must differ across the pack.
    for (const auto& [id, name] : image.Children(0))
    {
        ids[name] = id;
        for (const auto& [child, childName] : image.Children(id))
        {
            ids[childName] = child;
        }
    }
    // The cases below fit one way of storing content each. If the sizes in the fixture changed how
    // a file is kept, they would test something else, so this is made sure first.
    ASSERT_EQ(image.Flags(ids.at("Level1.xmap")) & 0x200, 0u) << "the file keeps its content in runs";
    ASSERT_NE(image.Flags(ids.at("Campaign.xcam")) & 0x200, 0u) << "the file keeps its content inline";
    // The length is given because the text contains zero bytes: without it the string would end
    // after the first byte. The links below need their length of 4 for the same reason.
    const std::string aRun("\x01\x00\x00\x10\x00", 5); // block 1, one block long
    // Runs are 5 bytes each and start at offset 24 of the record, so 24 + 5 * 5 is the sixth slot,
    // past the empty one that ends the list. Offset 4 holds the continuation link, here set to 2.
    const ChainDamage cases[] = {
        {"a run after the empty slot that ends the list", "Level1.xmap", 24 + 5 * 5, aRun, "stray run slot"},
        {"a continuation after a run list that ends early", "Level1.xmap", 4, std::string("\x02\0\0\0", 4),
         "continuation link after a run list that ends early"},
        {"a continuation of content kept inline", "Campaign.xcam", 4, std::string("\x02\0\0\0", 4),
         "continuation link of an inline entry"},
    };
    for (const ChainDamage& damage : cases)
    {
        SCOPED_TRACE(damage.what);
        // Starts from the sound bytes each time, so that cases do not add up.
        std::string damaged = m_Bytes;
        damaged.replace(image.RecordOffset(ids.at(damage.file)) + damage.fieldOffset, damage.bytes.size(),
                        damage.bytes);
        m_Folder.WriteFile("data.pak", damaged);
        EXPECT_FALSE(PackTool::Check(Path("data.pak"), m_Error));
        EXPECT_NE(m_Error.find(damage.named), std::string::npos) << m_Error;
        // The entry number has to be right as well, since it tells a user which file is hit.
        EXPECT_NE(m_Error.find("entry " + std::to_string(ids.at(damage.file))), std::string::npos) << m_Error;
        EXPECT_EQ(*m_Folder.ReadFile("data.pak"), damaged) << "check changes nothing";
    }
}

} // namespace
