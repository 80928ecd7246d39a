/*
 * Applies a long random series of changes to a pack and to a plain map, and expects both to agree.
 * Write, Truncate, Rename and Delete change the pack and the model alike; the map is keyed by
 * Canonical, because different spellings of a path mean one file. ExpectPackMatchesModel compares
 * contents and the listfile and looks for overlaps and leaks in the on-disk structures. PickFile
 * needs a file in the model, so the loop writes when there is none.
 */
#include "PackV1Fixture.h"

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

namespace
{

using namespace Corvath;

// The key a path stands for, the plain way: forward slashes, upper case.
std::string Canonical(std::string path)
{
    for (char& c : path)
    {
        c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return path;
}

std::set<std::string> Lines(const std::string& text)
{
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        lines.insert(line);
    }
    return lines;
}

// What the pack must hold: for each key, the path it was last given and the content.
struct PackModel
{
    struct Entry
    {
        // The spelling the listfile must show; the map's key is the canonical form.
        std::string path;
        std::string content;
    };
    std::map<std::string, Entry> files;
};

class PackV1ModelTest : public PackV1Test
{
protected:
    PackV1ModelTest()
    {
        // A journal of only 3 keys lets merges into the tree happen during the run.
        PackV1Builder builder({1024, 2048, 4096, 65536}, 3);
        builder.File("/maps/start.xmap", Bytes(9000), 0).File("/journal.txt", Bytes(100), 1, true);
        OpenPack(builder.Build());
        for (const char* const path : {"/maps/start.xmap", "/journal.txt"})
        {
            m_Model.files[Canonical(path)] = {path, *ReadFile(path)};
        }
    }

    // Gives 0 to limit - 1; limit must not be 0.
    uint32_t Below(uint32_t limit) { return static_cast<uint32_t>(m_Random() % limit); }
    std::string Bytes(uint32_t count)
    {
        std::string bytes(count, '\0');
        std::generate(bytes.begin(), bytes.end(), [this] { return static_cast<char>(m_Random()); });
        return bytes;
    }
    // Paths from a small pool, spelt in different ways, so that names meet again.
    std::string NewPath()
    {
        static const char* const leaves[] = {"a.xmap", "B.xmap", "c.txt", "Deep.bin", "e", "F.lua"};
        static const char* const folders[] = {"/", "/maps/", "\\MAPS\\", "/Maps/sub/"};
        // Two of the folders differ only in spelling, so 24 spellings make 18 keys, and clashes
        // are common.
        std::string path = folders[Below(4)];
        path += leaves[Below(6)];
        return path;
    }
    uint32_t Length()
    {
        // All four lengths are drawn before one is picked. They range from empty writes to nearly
        // 21000 bytes, more than the smaller size classes hold in one allocation.
        const uint32_t lengths[] = {Below(10), Below(1100), Below(5000), 9000 + Below(12000)};
        return lengths[Below(4)];
    }
    PackModel::Entry& PickFile()
    {
        return std::next(m_Model.files.begin(), Below(static_cast<uint32_t>(m_Model.files.size())))->second;
    }

    void Write()
    {
        const std::string path = m_Model.files.empty() || Below(2) == 0 ? NewPath() : PickFile().path;
        const HeldFile file(m_Pack->OpenFile(path.c_str(), FS_OPEN_CREATE));
        ASSERT_TRUE(file) << path;
        // try_emplace leaves an existing entry alone, so opening a file by another spelling keeps
        // its listed name.
        PackModel::Entry& entry =
            m_Model.files.try_emplace(Canonical(path), PackModel::Entry{path, ""}).first->second;
        // The offset may equal the size, which appends, but it leaves no gap.
        const uint64_t offset = Below(static_cast<uint32_t>(entry.content.size()) + 1);
        const std::string data = Bytes(Length());
        ASSERT_EQ(file.Write(data, offset), data.size()) << path;
        // A write can extend the content but does not shorten it: 50 bytes at offset 90 of 100
        // give 140, while 10 bytes at offset 20 leave 100.
        entry.content.resize(std::max<size_t>(entry.content.size(), offset + data.size()));
        entry.content.replace(offset, data.size(), data);
    }

    void Truncate()
    {
        PackModel::Entry& entry = PickFile();
        ASSERT_TRUE(HeldFile(m_Pack->OpenFile(entry.path.c_str(), FS_OPEN_TRUNCATE))) << entry.path;
        entry.content.clear();
    }

    void Rename()
    {
        const std::string from = PickFile().path;
        const std::string to = NewPath();
        // Another spelling of the same path also finds its key taken, so the pack must refuse that
        // rename too.
        const bool allowed = m_Model.files.count(Canonical(to)) == 0;
        ASSERT_EQ(m_Pack->Rename(from.c_str(), to.c_str()), allowed) << from << " -> " << to;
        if (allowed)
        {
            // A map key can be changed only on an extracted node, which also takes the content
            // along without a copy.
            auto node = m_Model.files.extract(Canonical(from));
            node.key() = Canonical(to);
            node.mapped().path = to;
            m_Model.files.insert(std::move(node));
        }
    }

    void Delete()
    {
        // One time in four the path may not exist, and Delete must then return false.
        const std::string path = Below(4) == 0 ? NewPath() : PickFile().path;
        const bool exists = m_Model.files.count(Canonical(path)) != 0;
        // Sometimes the file is still open: it must stay readable until its handle goes.
        const HeldFile held(exists && Below(3) == 0 ? m_Pack->OpenFile(path.c_str(), 0) : nullptr);
        ASSERT_EQ(m_Pack->Delete(path.c_str()), exists) << path;
        if (held)
        {
            ASSERT_EQ(held.ReadAll(), m_Model.files[Canonical(path)].content) << path;
        }
        // Erased last, because the check on the open file still needs the content.
        m_Model.files.erase(Canonical(path));
    }

    void ExpectPackMatchesModel()
    {
        const PackV1Image image = Image();
        EXPECT_EQ(image.Problems(), std::vector<std::string>{});
        const std::set<std::string> listed = Lines(image.ListFile());
        for (const auto& [key, entry] : m_Model.files)
        {
            ASSERT_EQ(ReadFile(entry.path.c_str()), entry.content) << entry.path;
            EXPECT_EQ(listed.count(entry.path), 1u) << entry.path << " is not in the listfile";
        }
        // The listfile may still name deleted files; reading such a name must give nothing.
        for (const std::string& path : listed)
        {
            EXPECT_EQ(ReadFile(path.c_str()).has_value(), m_Model.files.count(Canonical(path)) != 0) << path;
        }
    }

    std::mt19937 m_Random{20250214};
    PackModel m_Model;
};

TEST_F(PackV1ModelTest, RandomChangesKeepEveryFilesContentAndNameAcrossReopening)
{
    for (int step = 0; step < 1200; ++step)
    {
        // Of the ten values, 0 to 3 write, 4 truncates, 5 and 6 rename, and 7 to 9 delete.
        const uint32_t operation = Below(10);
        SCOPED_TRACE(Numbered("step ", step) + Numbered(", operation ", operation));
        if (operation < 4 || m_Model.files.empty())
        {
            Write();
        }
        else if (operation == 4)
        {
            Truncate();
        }
        else if (operation < 7)
        {
            Rename();
        }
        else
        {
            Delete();
        }
        if (HasFatalFailure())
        {
            return;
        }
        if (step % 200 == 199)
        {
            ExpectPackMatchesModel();
        }
    }
    ExpectPackMatchesModel();

    // With every file gone the freed space serves new content before the pack grows.
    for (const auto& [key, entry] : m_Model.files)
    {
        ASSERT_TRUE(m_Pack->Delete(entry.path.c_str())) << entry.path;
    }
    // Counted after the deletions: the 3000 new bytes must fit into freed blocks and leave this
    // count as it is.
    const uint32_t blocks = Image().BlockCount();
    ASSERT_TRUE(WriteFile("/refill.bin", Bytes(3000)));
    const PackV1Image refilled = Image();
    EXPECT_EQ(refilled.Problems(), std::vector<std::string>{});
    EXPECT_EQ(refilled.BlockCount(), blocks);
}

} // namespace
