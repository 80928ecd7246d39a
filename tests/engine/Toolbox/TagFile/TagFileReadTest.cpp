/*
 * Runs CTagFile::ParseFile on files from disk and from a mount that lies about file sizes, and
 * ParseText on very deep nesting. ConfigurationReader registers the sections and hands its
 * HostSettings to the callback, so a test can check both the values read and how often the
 * callback ran. A refused file must leave that count at zero. The damaged files come through the
 * global mount table, which the fixture clears after each case.
 */
#include "File/FsMount.h"
#include "File/FsMountTable.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "Toolbox/TagFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

using Corvath::CTagFile;

// The host part of the game's configuration record, read the way the game's reader does.
struct HostSettings
{
    // The defaults differ from the values in the test file, so a value that was never read cannot
    // pass for one that was.
    std::string m_Name = "Player";
    int32_t m_Difficulty = 1;
    int m_HostCalls = 0;
};

int32_t ReadHost(std::string_view, CTagFile& reader, void* user)
{
    auto& host = *static_cast<HostSettings*>(user);
    // Counted before any key is read, so the call shows even if the section lacks both keys.
    ++host.m_HostCalls;
    reader.GetString("name", host.m_Name);
    host.m_Difficulty = reader.GetInt("difficulty");
    return Corvath::TAG_CONTINUE;
}

// Reads nothing; continuing lets the parser go on into the registered children of the section.
int32_t Accept(std::string_view, CTagFile&, void*)
{
    return Corvath::TAG_CONTINUE;
}

class ConfigurationReader
{
public:
    // The id that AddTag returns for the root is the parent of the other two, so the root has to
    // be registered first. The reader keeps the address of m_Host for the callback, so this object
    // must stay where it is while parsing.
    ConfigurationReader()
    {
        const int32_t root = m_Reader.AddTag(0, "quarntessel", &Accept, nullptr);
        m_Reader.AddTag(root, "host", &ReadHost, &m_Host);
        m_Reader.AddTag(root, "video", &Accept, nullptr);
    }

    CTagFile m_Reader;
    HostSettings m_Host;
};

// The process id keeps test processes that run at the same time apart. Within one process the path
// is the same for each object, so only one may exist at a time.
class FileOnDisk
{
public:
    explicit FileOnDisk(std::string_view content)
        : m_Path(std::filesystem::temp_directory_path() /
                 ("corvath-tag-" + std::to_string(getpid()) + ".cfg"))
    {
        // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end
        // of the statement, so the file is complete before anyone parses it.
        std::ofstream(m_Path, std::ios::binary)
            .write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    ~FileOnDisk() { std::filesystem::remove(m_Path); }
    FileOnDisk(const FileOnDisk&) = delete;
    FileOnDisk& operator=(const FileOnDisk&) = delete;

    std::string Path() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};

TEST(TagFileRead, ConfigurationFileCallsTheHostReaderOnce)
{
    // The video section has a difficulty of its own, 3. The expected 2 shows that the host
    // callback reads from its own section only.
    const FileOnDisk file("<quarntessel>\r\n"
                          "\t<host>\r\n"
                          "\t\tname = Pilot\r\n"
                          "\t\tdifficulty = 2\r\n"
                          "\t</host>\r\n"
                          "\r\n"
                          "\t<video>\r\n"
                          "\t\tdifficulty = 3\r\n"
                          "\t</video>\r\n"
                          "</quarntessel>");
    ConfigurationReader reader;
    ASSERT_TRUE(reader.m_Reader.ParseFile(file.Path().c_str()));
    EXPECT_EQ(reader.m_Host.m_HostCalls, 1);
    EXPECT_EQ(reader.m_Host.m_Difficulty, 2);
    EXPECT_EQ(reader.m_Host.m_Name, "Pilot");
}

TEST(TagFileRead, MissingFileIsFalseAndCallsNothing)
{
    ConfigurationReader reader;
    const std::string path =
        (std::filesystem::temp_directory_path() / "corvath-tag-no-such-file.cfg").string();
    EXPECT_FALSE(reader.m_Reader.ParseFile(path.c_str()));
    EXPECT_EQ(reader.m_Host.m_HostCalls, 0);
}

// A file whose size says more than it holds, as a damaged pack entry does.
class OverstatedFile final : public Corvath::IoFile
{
public:
    OverstatedFile(std::string content, uint64_t statedSize)
        : m_Content(std::move(content)), m_StatedSize(statedSize)
    {
    }

    uint64_t GetSize() override { return m_StatedSize; }
    // Submit finishes its request before it returns, so there is never anything left to wait for.
    bool CheckCompletion(Corvath::IoRequest*, uint32_t) override { return true; }
    bool Submit(Corvath::IoRequest* request) override
    {
        // The offset is limited first so that the subtraction below cannot wrap. With 59 bytes of
        // content and a stated size of 60, a request for 60 bytes at offset 0 gets 59.
        const uint64_t offset = std::min<uint64_t>(request->m_Offset, m_Content.size());
        const auto count =
            static_cast<uint32_t>(std::min<uint64_t>(request->m_Count, m_Content.size() - offset));
        std::memcpy(request->m_Buffer, m_Content.data() + offset, count);
        // The real count is stored before the request is completed, so it is in place by the time
        // the request counts as done.
        request->m_BytesTransferred = count;
        request->Complete();
        return true;
    }

private:
    const std::string m_Content;
    const uint64_t m_StatedSize;
};

class OverstatingMount final : public Corvath::FsMount
{
public:
    explicit OverstatingMount(uint64_t extra) : m_Extra(extra) {}

    // Gives the same content for whatever path is asked, and keeps no pointer to the new file.
    Corvath::IoFile* OpenFile(const char*, uint32_t) override
    {
        const std::string content = "<quarntessel>\n<host>\ndifficulty = 2\n</host>\n</quarntessel>\n";
        return new OverstatedFile(content, content.size() + m_Extra);
    }
    Corvath::IoDir* OpenDir(const char*) override { return nullptr; }
    bool Open(const char*, uint32_t, Corvath::IoFile**, Corvath::IoDir**) override { return false; }
    bool Delete(const char*) override { return false; }
    bool Rename(const char*, const char*) override { return false; }

private:
    const uint64_t m_Extra;
};

class TagFileHostileSize : public testing::TestWithParam<uint64_t>
{
protected:
    // The table is global, so without this the "Damaged" mount of one case would still be there in
    // the next.
    ~TagFileHostileSize() override { Corvath::FsMountTable::Global().Destroy(); }
};

// The content is a well-formed configuration with a host section. Zero calls therefore mean that
// the file was turned down for its size and not for its text.
TEST_P(TagFileHostileSize, IsRefusedBeforeAnySectionIsRead)
{
    OverstatingMount mount(GetParam());
    Corvath::FsMountTable::Global().Mount("Damaged", &mount);
    ConfigurationReader reader;
    EXPECT_FALSE(reader.m_Reader.ParseFile("Damaged/quarntessel.cfg"));
    EXPECT_EQ(reader.m_Host.m_HostCalls, 0);
}

// One byte short of its size; and a size far too large to allocate.
INSTANTIATE_TEST_SUITE_P(TagFile, TagFileHostileSize, testing::Values(uint64_t{1}, uint64_t{1} << 40));

// Registered sections nested in themselves are entered only as deep as they are registered.
TEST(TagFileRead, DeepNestingIsEnteredOnlyAsDeepAsRegistered)
{
    // Three levels are registered, so the fourth <a> has no tag under its parent and is skipped
    // with the 99,996 inside it. That gives three calls, and the parse still succeeds.
    constexpr int kDepth = 100000;
    std::string text;
    for (int level = 0; level < kDepth; ++level)
    {
        text += "<a>\n";
    }
    for (int level = 0; level < kDepth; ++level)
    {
        text += "</a>\n";
    }
    int calls = 0;
    const auto count = [](std::string_view, CTagFile&, void* user) -> int32_t
    {
        ++*static_cast<int*>(user);
        return Corvath::TAG_CONTINUE;
    };
    CTagFile reader;
    const int32_t outer = reader.AddTag(0, "a", count, &calls);
    const int32_t middle = reader.AddTag(outer, "a", count, &calls);
    reader.AddTag(middle, "a", count, &calls);

    EXPECT_TRUE(reader.ParseText(text));
    EXPECT_EQ(calls, 3);
}

} // namespace
