/*
 * Applies a long random series of writes, truncations, renames, directory creations and deletions
 * to a pack and to a simple model in memory, and expects both to agree. Each operation works out
 * from the model whether the pack must accept it, calls the pack, and changes the model only if
 * the call was due to succeed. At intervals the contents, the listings and the raw structures of
 * the pack are compared as a whole. Finally the files are deleted and new content has to fit into
 * the space they held.
 */
#include "PackFixture.h"

#include "File/IgnoreCase.h"

#include <algorithm>
#include <map>
#include <random>

namespace
{

using namespace Corvath;

// Makes the model's keys. It folds char by char, so a key has the same length as its path, which
// MoveDirectory relies on when it cuts a prefix.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), FoldCase);
    return text;
}

// The root is the empty path, and joining to it must not produce a leading slash: "" and "f" give
// "f", "alpha" and "f" give "alpha/f".
std::string Join(const std::string& directory, const std::string& name)
{
    return directory.empty() ? name : directory + "/" + name;
}

// A path without a slash lies in the root: "alpha/f" gives "alpha" and "f" gives "". The root's
// own path gives "" as well, so the callers have to keep it from counting as its own child.
std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LeafOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the pack must hold, kept the plain way: paths as created, keyed without regard to case.
struct PackModel
{
    // The root is there from the start, so a pick among the directories finds at least one.
    std::map<std::string, std::string> directories{{"", ""}};         // key -> path as created
    std::map<std::string, std::pair<std::string, std::string>> files; // key -> {path, content}

    bool Exists(const std::string& key) const { return directories.count(key) != 0 || files.count(key) != 0; }
    bool IsEmptyDirectory(const std::string& key) const
    {
        // Looking at direct children is enough, because anything deeper lies in a directory that
        // is itself in the map. The lambda is generic as the two maps have different value types.
        const auto under = [&key](const auto& entry)
        { return DirectoryOf(entry.first) == key && !entry.first.empty(); };
        return std::none_of(files.begin(), files.end(), under) &&
               std::none_of(directories.begin(), directories.end(), under);
    }
    std::vector<std::string> Children(const std::string& key) const
    {
        std::vector<std::string> names;
        for (const auto& [child, path] : directories)
        {
            if (!child.empty() && DirectoryOf(child) == key)
            {
                names.push_back(LeafOf(path));
            }
        }
        for (const auto& [child, file] : files)
        {
            if (DirectoryOf(child) == key)
            {
                names.push_back(LeafOf(file.first));
            }
        }
        // Directories and files were gathered one after the other, so they must be sorted together
        // to compare with a listing of the pack.
        std::sort(names.begin(), names.end(), LessIgnoringCase());
        return names;
    }
    // Moves a directory and everything below it.
    void MoveDirectory(const std::string& from, const std::string& toPath)
    {
        // The destination must not exist and must not lie inside the directory being moved. Rename
        // checks both before it calls this.
        const std::string fromKey = Lower(from);
        std::map<std::string, std::string> movedDirectories;
        for (auto it = directories.begin(); it != directories.end();)
        {
            // The added slash keeps a mere common beginning from matching: moving "alpha" takes
            // "alpha/f" but leaves "alphabet" alone.
            if (it->first == fromKey || it->first.rfind(fromKey + "/", 0) == 0)
            {
                // Only the leading part is replaced, so the rest keeps its spelling. Moving
                // "alpha" to "Beta/f" turns "alpha/delta.txt" into "Beta/f/delta.txt", and the
                // directory itself, with nothing left after the prefix, becomes "Beta/f".
                const std::string path = toPath + it->second.substr(from.size());
                movedDirectories[Lower(path)] = path;
                it = directories.erase(it);
            }
            else
            {
                ++it;
            }
        }
        // The moved entries wait in a map of their own so that the loop cannot meet them again
        // under their new keys. A merge leaves out keys that are already present, which cannot
        // happen while the destination is new.
        directories.merge(movedDirectories);
        std::map<std::string, std::pair<std::string, std::string>> movedFiles;
        for (auto it = files.begin(); it != files.end();)
        {
            if (it->first.rfind(fromKey + "/", 0) == 0)
            {
                const std::string path = toPath + it->second.first.substr(from.size());
                movedFiles[Lower(path)] = {path, it->second.second};
                it = files.erase(it);
            }
            else
            {
                ++it;
            }
        }
        files.merge(movedFiles);
    }
};

class PackModelTest : public PackTest
{
protected:
    // Gives 0 to limit - 1. The limit must not be zero, so Pick needs a map that is not empty.
    uint32_t Below(uint32_t limit) { return static_cast<uint32_t>(m_Random() % limit); }
    template <typename Map> auto& Pick(Map& map)
    {
        return *std::next(map.begin(), Below(static_cast<uint32_t>(map.size())));
    }

    std::string NewName()
    {
        // With so few names, picks often hit an entry that already exists, which exercises the
        // refusals as well as the successes.
        static const char* const names[] = {"alpha", "Beta", "GAMMA", "delta.txt", "Echo.xmap", "f"};
        return names[Below(6)];
    }
    uint32_t Length()
    {
        // All four candidates are drawn on each call and one is kept. They range over 0 to 63, 0
        // to 239, 0 to 4999 and 30000 to 69999 bytes; the second reaches just past the 230 bytes
        // that fit inline.
        const uint32_t lengths[] = {Below(64), Below(240), Below(5000), 30000 + Below(40000)};
        return lengths[Below(4)];
    }
    std::string Bytes(uint32_t count)
    {
        std::string bytes(count, '\0');
        std::generate(bytes.begin(), bytes.end(), [this] { return static_cast<char>(Below(256)); });
        return bytes;
    }

    void Write()
    {
        const std::string directory = Pick(m_Model.directories).second;
        const std::string path = m_Model.files.empty() || Below(2) == 0 ? Join(directory, NewName())
                                                                        : Pick(m_Model.files).second.first;
        const std::string key = Lower(path);
        // Opening with FS_OPEN_CREATE also opens a file that exists, so only a directory of that
        // name stands in the way.
        const bool creatable = m_Model.files.count(key) != 0 || m_Model.directories.count(key) == 0;
        const HeldFile file(m_Pack->OpenFile(path.c_str(), FS_OPEN_CREATE));
        ASSERT_EQ(static_cast<bool>(file), creatable) << path;
        if (!creatable)
        {
            return;
        }
        // An existing file keeps its entry and content; a new one starts empty.
        auto& [storedPath, content] = m_Model.files.try_emplace(key, path, std::string()).first->second;
        // The offset may lie up to 299 bytes past the end, which leaves a gap the pack has to fill
        // with zeros.
        const uint64_t offset = Below(static_cast<uint32_t>(content.size()) + 300);
        const std::string data = Bytes(Length());
        ASSERT_EQ(file.Write(data, offset), data.size());
        // Writing nothing must not lengthen the file, even past its end. Otherwise 10 bytes at
        // offset 250 of a 100-byte file make it 260 long, with zeros from 100 to 249.
        if (!data.empty())
        {
            content.resize(std::max<size_t>(content.size(), offset + data.size()), '\0');
            content.replace(offset, data.size(), data);
        }
    }

    void Truncate()
    {
        auto& [path, content] = Pick(m_Model.files).second;
        // Opening alone must empty the file; nothing is written. The entry stays in the model with
        // no content.
        ASSERT_TRUE(HeldFile(m_Pack->OpenFile(path.c_str(), FS_OPEN_TRUNCATE)));
        content.clear();
    }

    void MakeDirectory()
    {
        const std::string path = Join(Pick(m_Model.directories).second, NewName());
        // Asking for a directory that already exists succeeds and opens it. Only a file of that
        // name makes the call fail.
        const bool creatable = !m_Model.Exists(Lower(path)) || m_Model.directories.count(Lower(path)) != 0;
        IoDir* directory = nullptr;
        EXPECT_EQ(m_Pack->Open(path.c_str(), FS_OPEN_CREATE | FS_OPEN_DIRECTORY, nullptr, &directory),
                  creatable)
            << path;
        const HeldDir held(directory);
        if (creatable)
        {
            m_Model.directories.try_emplace(Lower(path), path);
        }
    }

    void Rename()
    {
        // The pick may still be the root, which the pack must refuse to move. Picking a file
        // instead relies on the test loop, which comes here only when the model has one.
        const bool moveDirectory = m_Model.directories.size() > 1 && Below(3) == 0;
        const std::string from =
            moveDirectory ? Pick(m_Model.directories).second : Pick(m_Model.files).second.first;
        const std::string to = Join(Pick(m_Model.directories).second, NewName());
        const std::string toKey = Lower(to);
        // The slash on both sides compares whole names: "alpha" to "alpha/Beta" is refused, while
        // "alpha" to "alphabet" would not be.
        const bool intoItself = moveDirectory && (toKey + "/").rfind(Lower(from) + "/", 0) == 0;
        const bool allowed = !from.empty() && !m_Model.Exists(toKey) && !intoItself;
        ASSERT_EQ(m_Pack->Rename(from.c_str(), to.c_str()), allowed) << from << " -> " << to;
        if (!allowed)
        {
            return;
        }
        if (moveDirectory)
        {
            m_Model.MoveDirectory(from, to);
            return;
        }
        // Taking the node out allows its key to change without copying the content. The insert
        // cannot meet an equal key, since the destination was found to be free.
        auto node = m_Model.files.extract(Lower(from));
        node.key() = toKey;
        node.mapped().first = to;
        m_Model.files.insert(std::move(node));
    }

    void Delete()
    {
        if (m_Model.directories.size() > 1 && Below(3) == 0)
        {
            const std::string path = Pick(m_Model.directories).second;
            // Neither the root nor a directory with anything in it may be deleted, and a refusal
            // leaves the model as it is.
            const bool allowed = !path.empty() && m_Model.IsEmptyDirectory(Lower(path));
            ASSERT_EQ(m_Pack->Delete(path.c_str()), allowed) << path;
            if (allowed)
            {
                m_Model.directories.erase(Lower(path));
            }
            return;
        }
        const std::string path = Pick(m_Model.files).second.first;
        ASSERT_TRUE(m_Pack->Delete(path.c_str())) << path;
        m_Model.files.erase(Lower(path));
    }

    void ExpectPackMatchesModel()
    {
        const PackImage image = Image();
        // The bytes are checked apart from the pack's own reading, since a leaked or shared block
        // need not show in any file's content.
        EXPECT_EQ(image.Problems(), std::vector<std::string>{});
        for (const auto& [key, file] : m_Model.files)
        {
            ASSERT_EQ(ReadFile(file.first.c_str()), file.second) << file.first;
        }
        for (const auto& [key, path] : m_Model.directories)
        {
            // The files read above prove that nothing is missing; equal listings also prove that
            // nothing deleted or renamed is still there.
            ASSERT_EQ(Names(path.c_str()), m_Model.Children(key)) << path;
        }
    }

    // The fixed seed makes a build repeat the same steps, so the step number in a failure message
    // can be reached again.
    std::mt19937 m_Random{20240611};
    PackModel m_Model;
};

TEST_F(PackModelTest, RandomChangesSurviveReopeningAndFreedSpaceIsReused)
{
    for (int step = 0; step < 1500; ++step)
    {
        const uint32_t operation = Below(10);
        SCOPED_TRACE(Numbered("step ", step) + Numbered(", operation ", operation));
        // Four in ten steps write. An empty model forces a write too, because the operations below
        // may pick a file and need one to exist.
        if (operation < 4 || m_Model.files.empty())
        {
            Write();
        }
        else if (operation == 4)
        {
            Truncate();
        }
        else if (operation == 5)
        {
            MakeDirectory();
        }
        else if (operation < 8)
        {
            Rename();
        }
        else
        {
            Delete();
        }
        // A failed ASSERT in a helper leaves only that helper. Without this the loop would go on
        // with a model that no longer matches.
        if (HasFatalFailure())
        {
            return;
        }
        // True at steps 249, 499 and so on up to 1499.
        if (step % 250 == 249)
        {
            ExpectPackMatchesModel();
        }
    }
    ExpectPackMatchesModel();

    // Everything deleted, the blocks in use are the pack's own structures, and new content reuses the rest.
    const uint32_t blocksBefore = Image().BlockCount();
    // Only the pack is changed here; erasing from the model as well would invalidate the loop's
    // iterator.
    for (const auto& [key, file] : m_Model.files)
    {
        ASSERT_TRUE(m_Pack->Delete(file.first.c_str()));
    }
    const PackImage emptied = Image();
    EXPECT_EQ(emptied.Problems(), std::vector<std::string>{});
    // Returning blocks and ids can itself need pages, and those too must come from space the pack
    // already has.
    EXPECT_LE(emptied.BlockCount(), blocksBefore);
    ASSERT_TRUE(WriteFile("refill.bin", Bytes(60000)));
    EXPECT_LE(Image().BlockCount(), blocksBefore);
}

} // namespace
