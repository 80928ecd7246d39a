/*
 * Checks the text that a dump of a pack's root writes to the log and the map of files it fills.
 * DumpRoot raises the log level for the pack's source, captures stderr while the dump runs, and
 * sorts the lines into dump and errors. One test compares a healthy tree line by line, the other
 * damages the root so that it contains itself and expects the dump to end. Ids are not fixed in
 * the expected text but taken from WriteFile and ChildId.
 */
#include "PackFixture.h"

#include "File/FsPackV2File.h"
#include "Toolbox/Log2.h"

#include <sstream>

namespace
{

using namespace Corvath;

constexpr uint32_t kPackLogFileId = 0xA04;
constexpr const char* kPackLogPath = " Source/File/fspack2:";

// What the pack logs while a dump of its root runs: the DEBUG lines of the dump without their prefix, and
// the errors. Every file found goes into the map.
class PackDump : public PackTest
{
protected:
    struct Logged
    {
        std::vector<std::string> dump;
        std::vector<std::string> errors;
    };

    // The capture is ended and both log levels are set back before anything is checked, so a
    // failure leaves neither in place for later tests. A missing root is reported but still
    // returns a result, since the fatal gtest checks work only in functions that return void.
    Logged DumpRoot(FsPackV2File::NodesByPath& nodes)
    {
        Log2& log = Log2::Instance();
        log.SetThreshold(kPackLogFileId, LOG_DEBUG);
        log.SetEchoLevel(LOG_DEBUG);
        testing::internal::CaptureStderr();
        FsPackV2File* const root = Pack().GetNode(0);
        if (root != nullptr)
        {
            root->Dump("", "", nodes);
        }
        std::istringstream printed(testing::internal::GetCapturedStderr());
        log.SetEchoLevel(LOG_FATAL);
        log.SetThreshold(kPackLogFileId, LOG_INFO);
        EXPECT_NE(root, nullptr);

        Logged logged;
        for (std::string line; std::getline(printed, line);)
        {
            const size_t path = line.find(kPackLogPath);
            if (path == std::string::npos)
            {
                continue;
            }
            // Drops everything up to the first ": " from the source path on and exactly those two
            // characters, so the spaces that indent a dump line survive.
            const std::string text = line.substr(line.find(": ", path) + 2);
            (line.rfind("[DEBUG]", 0) == 0 ? logged.dump : logged.errors).push_back(text);
        }
        return logged;
    }
    uint32_t ChildId(uint32_t directory, const std::string& name)
    {
        // Image() closes the pack and opens it again, so ids are looked up before the dump and not
        // between the dump and the use of its nodes.
        for (const auto& [id, childName] : Image().Children(directory))
        {
            if (childName == name)
            {
                return id;
            }
        }
        ADD_FAILURE() << "no child " << name;
        return 0;
    }
};

TEST_F(PackDump, ADumpListsEveryDirectoryThenItsChildrenIndentedAndMapsEveryFileByItsPath)
{
    const auto readme = WriteFile("Readme.txt", "read me");
    const auto a = WriteFile("maps/a.xmap", "map A");
    const auto b = WriteFile("maps/b.xmap", std::string(5000, 'b'));
    const auto c = WriteFile("maps/deep/c.txt", "");
    ASSERT_TRUE(readme && a && b && c);
    const uint32_t maps = ChildId(0, "maps");
    const uint32_t deep = ChildId(maps, "deep");
    const auto id = [](uint32_t value) { return std::to_string(value); };

    FsPackV2File::NodesByPath nodes;
    // A directory first names its children in order, then goes through them again, printing a file
    // line or a nested directory for each. Every level adds one space: maps is listed with none,
    // its header has one and the header of deep has two.
    const std::vector<std::string> expected = {
        "--DIR 0 (/)--",
        "maps -> " + id(maps),
        "Readme.txt -> " + id(*readme),
        " --DIR " + id(maps) + " (/maps/)--",
        " a.xmap -> " + id(*a),
        " b.xmap -> " + id(*b),
        " deep -> " + id(deep),
        "  File " + id(*a) + " (/maps/a.xmap)",
        "  File " + id(*b) + " (/maps/b.xmap)",
        "  --DIR " + id(deep) + " (/maps/deep/)--",
        "  c.txt -> " + id(*c),
        "   File " + id(*c) + " (/maps/deep/c.txt)",
        "  --ENDDIR /maps/deep/--",
        " --ENDDIR /maps/--",
        " File " + id(*readme) + " (/Readme.txt)",
        "--ENDDIR /--",
    };
    const Logged logged = DumpRoot(nodes);
    EXPECT_EQ(logged.dump, expected);
    EXPECT_TRUE(logged.errors.empty());

    // Nodes are turned into ids so that the map can be compared by value.
    std::map<std::string, uint32_t> found;
    for (const auto& [path, node] : nodes)
    {
        found.emplace(path, node->Id());
    }
    EXPECT_EQ(
        found,
        (std::map<std::string, uint32_t>{
            {"/Readme.txt", *readme}, {"/maps/a.xmap", *a}, {"/maps/b.xmap", *b}, {"/maps/deep/c.txt", *c}}))
        << "files only, directories are not entered";
}

// A damaged root that lists itself (and names itself as its parent) would otherwise be dumped without end.
TEST_F(PackDump, ADirectoryListedInsideItselfIsDumpedOnceAndTheDamageLogged)
{
    ASSERT_TRUE(WriteFile("a.txt", "a"));
    const PackImage image = Image();
    std::string damaged = image.Bytes();
    // With a single child, the first four bytes of the listing are certain to be that child's id.
    ASSERT_EQ(image.Children(0).size(), 1u);
    const std::vector<PackImage::Run> runs = image.RunsOf(0);
    const uint64_t record = image.RecordOffset(0);
    constexpr uint64_t kInlineData = 24;
    // A short listing lies in the record itself, 24 bytes in; a longer one starts at the block of
    // its first run, shifted into a byte offset.
    const uint64_t listing = runs.empty() ? record + kInlineData : uint64_t{runs[0].first} << image.Shift();
    for (int i = 0; i < 4; ++i)
    {
        damaged[listing + i] = 0; // the listed child's id becomes the root's
        damaged[record + kPackRecordParent + i] = 0;
    }
    *m_Bytes = damaged;
    // Closes the pack that Image() had opened over the old bytes and reads the damaged ones. The
    // test counts on the unchanged pack not writing over them as it closes.
    Reopen();

    FsPackV2File::NodesByPath nodes;
    const Logged logged = DumpRoot(nodes);
    // The child line still appears, with its name and the id 0, but no second header follows. The
    // name now leads to a directory, so the map stays empty.
    EXPECT_EQ(logged.dump, (std::vector<std::string>{"--DIR 0 (/)--", "a.txt -> 0", "--ENDDIR /--"}));
    EXPECT_EQ(logged.errors,
              std::vector<std::string>{"Damaged pack: directory listed a second time, entry 0"});
    EXPECT_TRUE(nodes.empty());
}

} // namespace
