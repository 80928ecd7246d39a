/*
 * Opens a pack and visits what it holds, calling a visitor's callbacks with '/' separated paths
 * and open files while every problem found goes into one shared PackProblems. WalkPack first runs
 * the format's own structure checks, then picks the route: DirectoryWalk recurses through stored
 * directories, and WalkListedPaths rebuilds the tree from the listfile's lines. The pack's damage
 * reports are gathered last. ReadWholeFile reads the listfile here and serves callers that need a
 * file's bytes. Problems do not stop a walk: the entry is skipped and the next one is tried.
 */
#include "PackWalk.h"

#include "PackHandles.h"

#include "File/FsDirEntry.h"
#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"
#include "File/FsPackDamage.h"
#include "File/FsPackV1.h"
#include "File/FsPackV1File.h"
#include "File/FsPackV2.h"
#include "File/IgnoreCase.h"
#include "File/IoDir.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/SafeName.h"

#include <map>
#include <set>
#include <vector>

namespace PackTool
{

namespace
{

using Corvath::FsDirEntry;
using Corvath::IoDir;
using Corvath::IoFile;

// The most that one read asks for, 1 MiB, so a file's size never decides how much memory reading
// it takes.
constexpr uint32_t kPieceSize = 1u << 20;

// An empty path stands for the root, which must add no '/', as visited paths have no leading one.
std::string Joined(const std::string& path, const std::string& name)
{
    return path.empty() ? name : path + "/" + name;
}

void AddDamageReports(const Corvath::FsPackDamage& damage, PackProblems& problems)
{
    for (const std::string& report : damage.Reports())
    {
        problems.Add("damaged: " + report);
    }
}

// One object serves a whole walk, as the set of directories already seen must be shared by all
// levels of the recursion. It keeps references only, so the visitor and the problems must outlive
// it.
class DirectoryWalk
{
public:
    DirectoryWalk(const PackVisitor& visitor, PackProblems& problems)
        : m_Visitor(visitor), m_Problems(problems)
    {
    }

    void Walk(IoDir& directory, const std::string& path, int depth)
    {
        // The root has depth 0, so directories down to depth 64 are listed and one at depth 65 is
        // reported instead. The id is recorded before the entries are read, so a directory that
        // lists itself is caught on the second arrival, long before the depth limit.
        if (depth > kMaxPackDepth || !m_Visited.insert(directory.GetId()).second)
        {
            m_Problems.Add("the directories loop at " + (path.empty() ? std::string("the root") : path));
            return;
        }
        std::vector<FsDirEntry> entries;
        directory.List(entries, "*.*");
        for (const FsDirEntry& entry : entries)
        {
            const std::string child = Joined(path, entry.m_Name);
            // The name is judged before anything is opened, so an unsafe directory name drops
            // everything below it too, with one problem for the whole branch.
            if (!Corvath::IsSafeLeafName(entry.m_Name))
            {
                m_Problems.Add("skipped the unsafe name " + child);
            }
            else if ((entry.m_Kind & Corvath::FS_ENTRY_DIRECTORY) != 0)
            {
                // Opened before the visitor hears of it, so that onDirectory is never called for a
                // directory that cannot be walked.
                const Held<IoDir> sub(directory.OpenDir(entry.m_Name.c_str(), 0));
                if (!sub)
                {
                    m_Problems.Add("the directory " + child + " cannot be opened");
                }
                else if (m_Visitor.onDirectory(child))
                {
                    Walk(*sub.Get(), child, depth + 1);
                }
            }
            else
            {
                const Held<IoFile> file(directory.OpenFile(entry.m_Name.c_str(), 0));
                if (file)
                {
                    m_Visitor.onFile(child, *file.Get());
                }
                else
                {
                    m_Problems.Add("the file " + child + " cannot be opened");
                }
            }
        }
    }

private:
    const PackVisitor& m_Visitor;
    PackProblems& m_Problems;
    // Ids stay here after their directory is done, so one that is reached by two different paths
    // is also reported, not just a true loop.
    std::set<uint64_t> m_Visited;
};

void WalkDirectories(Corvath::FsPackCommon& pack, const PackVisitor& visitor, PackProblems& problems)
{
    const Held<IoDir> root(pack.OpenDir(""));
    if (!root)
    {
        problems.Add("the pack's root is no directory");
        return;
    }
    DirectoryWalk(visitor, problems).Walk(*root.Get(), "", 0);
}

// The listfile's names, each once, without regard to case, as the pack's keys treat them.
std::set<std::string, Corvath::LessIgnoringCase> ListedNames(Corvath::FsPack& pack, PackProblems& problems)
{
    std::set<std::string, Corvath::LessIgnoringCase> names;
    IoFile* const listFile = pack.GetListFile();
    if (listFile == nullptr)
    {
        return names;
    }
    const uint64_t packSize = pack.GetPackFile()->GetSize();
    // The text is collected in memory below, so a claimed size beyond that of the pack file is
    // refused before any of it is read.
    if (listFile->GetSize() > packSize)
    {
        problems.Add("the listfile claims more bytes than the pack holds");
        return names;
    }
    std::string text;
    // The result is not needed: a short read has already been added to the problems, and the names
    // in the part that was read are still used.
    ReadWholeFile(
        *listFile, "the listfile",
        [&text](const char* bytes, uint32_t count)
        {
            text.append(bytes, count);
            return true;
        },
        problems);
    size_t start = 0;
    while (start < text.size())
    {
        // A last line without a line feed ends at the text's end. For "a\r\nb" the first line is
        // "a" once its '\r' is dropped, start becomes 3, the second line is "b", and start becomes
        // 5, past the size of 4, which ends the loop.
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (!line.empty())
        {
            names.insert(std::move(line));
        }
        start = end + 1;
    }
    return names;
}

// The '/' separated components of a listed path, or none when one is not a safe leaf name.
std::optional<std::vector<std::string>> SafeComponents(const std::string& listed)
{
    std::vector<std::string> components;
    std::string component;
    // Starts at 1 to pass over the leading separator, which the caller has checked, and runs one
    // past the last character so that the final component is closed as well. "/a/b" closes "a" at
    // i = 2 and "b" at i = 4.
    for (size_t i = 1; i <= listed.size(); ++i)
    {
        if (i == listed.size() || listed[i] == '/' || listed[i] == '\\')
        {
            if (!Corvath::IsSafeLeafName(component))
            {
                return std::nullopt;
            }
            components.push_back(component);
            component.clear();
        }
        else
        {
            component += listed[i];
        }
    }
    return components;
}

void WalkListedPaths(Corvath::FsPack& pack, const PackVisitor& visitor, PackProblems& problems)
{
    std::set<std::string, Corvath::LessIgnoringCase> visitedDirectories;
    for (const std::string& listed : ListedNames(pack, problems))
    {
        IoFile* file = nullptr;
        IoDir* directory = nullptr;
        if (!pack.Open(listed.c_str(), 0, &file, &directory))
        {
            continue; // deleted and renamed files leave their lines behind
        }
        const Held<IoFile> heldFile(file);
        const Held<IoDir> heldDirectory(directory);
        if (heldFile)
        {
            // Done before the name is judged, so a file whose name is skipped below still has its
            // chain checked. The cast itself checks nothing: it relies on this pack's files being
            // FsPackFile objects.
            static_cast<Corvath::FsPackFile*>(heldFile.Get())->CheckChain();
        }
        // Reading the first character is fine because ListedNames drops empty lines.
        if (listed[0] != '/' && listed[0] != '\\')
        {
            // Stored under a key alone: visited under that key, which is no name a folder can take.
            if (heldFile)
            {
                visitor.onFile(listed, *heldFile.Get());
            }
            continue;
        }
        const std::optional<std::vector<std::string>> components = SafeComponents(listed);
        if (!components || components->empty() || components->size() > kMaxPackDepth)
        {
            problems.Add("skipped the unsafe name " + listed);
            continue;
        }
        std::string path;
        bool wanted = true;
        for (size_t i = 0; i + 1 < components->size() && wanted; ++i)
        {
            path = Joined(path, (*components)[i]);
            // The parents are derived from the path, and the set keeps each from being announced
            // twice. A first line "/a/b/c" that names a file gives onDirectory for "a" and "a/b",
            // then onFile for "a/b/c"; a following "/a/b/d" gives only onFile.
            if (visitedDirectories.insert(path).second)
            {
                wanted = visitor.onDirectory(path);
            }
        }
        path = Joined(path, components->back());
        if (!wanted)
        {
            continue;
        }
        if (heldFile)
        {
            visitor.onFile(path, *heldFile.Get());
        }
        else if (visitedDirectories.insert(path).second)
        {
            // Reached when the line itself names a directory, which may already have been
            // announced as the parent of an earlier path.
            visitor.onDirectory(path);
        }
    }
}

} // namespace

std::unique_ptr<Corvath::FsPackCommon> OpenPackFile(const std::string& path, bool writable,
                                                    PackProblems& problems, const std::string& shownAs)
{
    const std::string& name = shownAs.empty() ? path : shownAs;
    Corvath::FsMountTable plainFiles;
    // When opening fails there is no pack object to ask for its damage, so the reports are
    // collected here. They also tell a damaged pack from a file that is not a pack.
    Corvath::FsPackDamage refused;
    auto pack = Corvath::FsOpenPackFile(plainFiles, path.c_str(), !writable, writable, nullptr, &refused);
    if (pack == nullptr)
    {
        if (refused.Any())
        {
            problems.Add(name + ": the pack is damaged and cannot be opened");
            AddDamageReports(refused, problems);
        }
        else
        {
            problems.Add(name + ": not a pack, or it cannot be opened");
        }
    }
    return pack;
}

void WalkPack(Corvath::FsPackCommon& pack, const PackVisitor& visitor, PackProblems& problems)
{
    if (Corvath::FsPackV2* const current = pack.AsPackV2())
    {
        current->CheckFreeSpaceRecords();
        current->CheckRecordChains();
    }
    if (Corvath::FsPack* const older = pack.AsPackV1())
    {
        older->CheckFreeSpaceRecords();
        older->CheckIndex();
    }
    if (Corvath::FsPack* const older = pack.AsPackV1())
    {
        WalkListedPaths(*older, visitor, problems);
    }
    else
    {
        WalkDirectories(pack, visitor, problems);
    }
    // Must come after the walk, so that damage recorded by the checks above, by opening entries or
    // by the visitor's own reads is included.
    AddDamageReports(pack.Damage(), problems);
}

// Returns false without adding a problem when the sink stops the read, so a sink that fails must
// report the reason itself. An empty file returns true without a call to the sink.
bool ReadWholeFile(IoFile& file, const std::string& path,
                   const std::function<bool(const char* bytes, uint32_t count)>& sink, PackProblems& problems)
{
    std::vector<char> piece(kPieceSize);
    const uint64_t size = file.GetSize();
    uint64_t offset = 0;
    while (offset < size)
    {
        // The minimum is at most 1 MiB, so the cast to 32 bits loses nothing. A file of 2500000
        // bytes is read as 1048576, 1048576 and 402848.
        const auto wanted = static_cast<uint32_t>(std::min<uint64_t>(kPieceSize, size - offset));
        const uint32_t got = Corvath::IoRequest::ReadSync(&file, piece.data(), wanted, offset);
        if (got != 0 && !sink(piece.data(), got))
        {
            return false;
        }
        offset += got;
        // A short read ends the loop, as a read that returns nothing would otherwise repeat at the
        // same offset for ever.
        if (got < wanted)
        {
            break;
        }
    }
    if (offset < size)
    {
        problems.Add("damaged: " + path + " reads only " + std::to_string(offset) + " of its " +
                     std::to_string(size) + " bytes");
        return false;
    }
    return true;
}

} // namespace PackTool
