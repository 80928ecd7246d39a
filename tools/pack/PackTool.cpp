/*
 * Creates, lists, extracts, checks and changes pack files. Commands that write build a file named
 * after the pack plus ".new", and PutInPlace renames it over the pack only when every step has
 * succeeded; CreateFromFolder fills a new one, while ChangeCopy starts from a copy of the old
 * pack. Commands that only read go through WalkPack with callbacks for directories and files. Each
 * command gathers its trouble in one PackProblems, which Finish turns into the result and the
 * error text.
 */
#include "PackTool.h"

#include "PackHandles.h"
#include "PackWalk.h"

#include "File/FsMountTable.h"
#include "File/FsPackCommon.h"
#include "File/IgnoreCase.h"
#include "File/IoDir.h"
#include "File/IoFile.h"
#include "File/IoRequest.h"
#include "File/OpenFlags.h"
#include "File/SafeName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace PackTool
{

namespace
{

namespace fs = std::filesystem;
using Corvath::FsPackCommon;
using Corvath::IoDir;
using Corvath::IoFile;

// Files are copied into a pack in pieces of 1 MiB, so memory use does not grow with the file.
constexpr uint32_t kPieceSize = 1u << 20;

std::string Quoted(const fs::path& path)
{
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// A command succeeds exactly when no problem was added, so a step that fails must add a line or
// its failure goes unnoticed. On success the error text becomes empty.
bool Finish(const PackProblems& problems, std::string& error)
{
    error = problems.Text();
    return !problems.Any();
}

// Writes one source file to an entry of the pack, creating the entry first, so that an empty
// source still leaves an entry. On failure the entry may be half written; both callers then throw
// the whole new pack file away.
bool CopyIntoPack(FsPackCommon& pack, const std::string& innerPath, const fs::path& source,
                  PackProblems& problems)
{
    std::ifstream in(source, std::ios::binary);
    const Held<IoFile> file(
        pack.OpenFile(innerPath.c_str(), Corvath::FS_OPEN_CREATE | Corvath::FS_OPEN_TRUNCATE));
    if (!in || !file)
    {
        problems.Add("cannot copy " + Quoted(source) + " to " + innerPath);
        return false;
    }
    std::vector<char> piece(kPieceSize);
    uint64_t offset = 0;
    // The last read usually comes up short and fails, yet has bytes to store, hence the test of
    // gcount. A file of 2.5 MiB gives two full pieces and one of 524288 bytes at offset 2097152;
    // the next read yields 0 and ends the loop.
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0)
    {
        const auto count = static_cast<uint32_t>(in.gcount());
        if (Corvath::IoRequest::WriteSync(file.Get(), piece.data(), count, offset) != count)
        {
            problems.Add("the pack is full or cannot be written at " + innerPath);
            return false;
        }
        offset += count;
    }
    // The loop ends the same way at the end of the file and on a read error; only bad() tells the
    // error apart.
    if (in.bad())
    {
        problems.Add("cannot read " + Quoted(source));
        return false;
    }
    return true;
}

// What create stores: the folder's directories and files, by '/' separated path inside the pack.
struct FolderEntry
{
    std::string innerPath;
    fs::path source;
    bool directory = false;
};

// Compares resolved paths, so a relative and an absolute spelling match. The weak form also
// accepts a path whose last parts do not exist yet, as is normal for the ".new" file.
bool IsSamePlace(const fs::path& a, const fs::path& b)
{
    std::error_code ignored;
    return fs::weakly_canonical(a, ignored) == fs::weakly_canonical(b, ignored);
}

// The names of one folder level that differ only by case would become one entry of the pack.
void FindCaseDuplicates(const std::vector<FolderEntry>& entries, PackProblems& problems)
{
    std::map<std::string, std::string, Corvath::LessIgnoringCase> seen;
    for (const FolderEntry& entry : entries)
    {
        // emplace keeps the first spelling, so with three spellings the second and third are both
        // reported against the first.
        const auto [found, added] = seen.emplace(entry.innerPath, entry.innerPath);
        if (!added)
        {
            problems.Add("the names " + found->second + " and " + entry.innerPath +
                         " differ only by case, and a pack ignores case");
        }
    }
}

// Every entry below the folder, sorted, checked against what a pack can store and extract again.
std::vector<FolderEntry> CollectFolder(const fs::path& folder, const std::vector<fs::path>& leftOut,
                                       PackProblems& problems)
{
    std::vector<FolderEntry> entries;
    std::error_code walkError;
    // The error_code forms keep a folder that cannot be read from throwing; the error ends the
    // loop and is reported after it.
    for (fs::recursive_directory_iterator it(folder, walkError), end; !walkError && it != end;
         it.increment(walkError))
    {
        const fs::path& path = it->path();
        // The pack may lie inside the folder being packed; neither it nor its ".new" file may
        // become an entry of itself.
        if (std::any_of(leftOut.begin(), leftOut.end(),
                        [&path](const fs::path& out) { return IsSamePlace(path, out); }))
        {
            continue;
        }
        const fs::path relative = path.lexically_relative(folder);
        // Counts the parts of the path, the last name included: a/b/c.txt has 3. Add measures its
        // inner path the same way with PathDepth.
        bool storable = std::distance(relative.begin(), relative.end()) <= kMaxPackDepth;
        // Checking goes on after a problem, so one run can report the depth, a name and the kind
        // of the same entry.
        if (!storable)
        {
            problems.Add(Quoted(path) + " is nested deeper than " + std::to_string(kMaxPackDepth) +
                         " folders");
        }
        for (const fs::path& part : relative)
        {
            if (!Corvath::IsSafeLeafName(part.string()))
            {
                problems.Add("cannot store the name " + Quoted(part) + " of " + Quoted(path) +
                             ": no '..', ':', '\\' or control characters, at most 255 bytes");
                storable = false;
                break;
            }
        }
        std::error_code statusError;
        // Two views of a link: symlink_status sees the link itself, status its target. A link to a
        // file is stored with the target's content, while a link to a folder is reported, since
        // the walk does not enter it.
        const fs::file_status linkStatus = it->symlink_status(statusError);
        const fs::file_status status = it->status(statusError);
        const bool directory = fs::is_directory(linkStatus);
        if (!directory && !fs::is_regular_file(status))
        {
            problems.Add(Quoted(path) + " is neither a file nor a folder");
            storable = false;
        }
        if (storable)
        {
            entries.push_back({relative.generic_string(), path, directory});
        }
    }
    if (walkError)
    {
        problems.Add(Quoted(folder) + ": " + walkError.message());
    }
    // A path sorts before the paths it begins, "a" before "a/b", so AddEntries creates a directory
    // before what is in it. The order also no longer depends on how the file system lists the
    // folder.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.innerPath < b.innerPath; });
    FindCaseDuplicates(entries, problems);
    return entries;
}

// Stops at the first failure, because CreateFromFolder then discards the whole file. Needs the
// sorted order that CollectFolder gives.
bool AddEntries(FsPackCommon& pack, const std::vector<FolderEntry>& entries, PackProblems& problems)
{
    for (const FolderEntry& entry : entries)
    {
        if (!entry.directory)
        {
            if (!CopyIntoPack(pack, entry.innerPath, entry.source, problems))
            {
                return false;
            }
            continue;
        }
        IoDir* directory = nullptr;
        if (!pack.Open(entry.innerPath.c_str(), Corvath::FS_OPEN_CREATE | Corvath::FS_OPEN_DIRECTORY, nullptr,
                       &directory))
        {
            problems.Add("cannot create the directory " + entry.innerPath);
            return false;
        }
        // Takes a reference on the opened directory and drops it at the end of this pass; nothing
        // else is done with it.
        const Held<IoDir> created(directory);
    }
    return true;
}

// The finished new file reaches the disk, takes the old one's place, and the folder records the change.
bool PutInPlace(const std::string& building, const std::string& packPath, PackProblems& problems)
{
    Corvath::FsMountTable plainFiles;
    const Held<IoFile> written(plainFiles.OpenIoFile(building.c_str(), Corvath::FS_OPEN_WRITE));
    // The sync has to come before the rename: otherwise a crash could leave the pack's name on a
    // file whose content never reached the disk.
    if (!written || !written->Sync())
    {
        problems.Add(building + ": cannot be synced to the disk");
        return false;
    }
    std::error_code renameError;
    // Both names lie in the same folder and so on one file system, which a rename needs. It
    // replaces an existing pack in one step.
    fs::rename(building, packPath, renameError);
    if (renameError)
    {
        problems.Add(packPath + ": " + renameError.message());
        return false;
    }
    plainFiles.SyncFolderOf(packPath.c_str());
    return true;
}

// For clean-up, where the real problem is already reported or a missing file is normal.
void RemoveQuietly(const std::string& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

// The copy a killed change left beside the pack goes at the next command of any kind, so that none lingers.
// A change running at the same moment then fails and leaves the old pack whole.
void RemoveStaleCopy(const std::string& packPath)
{
    const std::string building = packPath + ".new";
    std::error_code statusError;
    // A folder of that name is no leftover of this tool, and fs::remove would delete it if it were
    // empty. symlink_status does not follow links, so a link to a folder is removed as a link.
    if (!fs::is_directory(fs::symlink_status(building, statusError)))
    {
        RemoveQuietly(building);
    }
}

// Only a plain file is copied: a device or a pipe would never end or would stall the tool.
bool IsPlainSourceFile(const fs::path& source, PackProblems& problems)
{
    std::error_code statusError;
    const fs::file_status status = fs::status(source, statusError);
    // A missing source passes here; CopyIntoPack then fails to open it and reports that.
    if (statusError && statusError != std::errc::no_such_file_or_directory)
    {
        problems.Add(Quoted(source) + ": " + statusError.message());
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status))
    {
        problems.Add(Quoted(source) + " is not a plain file (a folder, a device or a pipe) and is not added");
        return false;
    }
    return true;
}

int PathDepth(const std::string& separated)
{
    return static_cast<int>(std::count(separated.begin(), separated.end(), '/')) + 1;
}

// Changes a copy of the pack and puts it in place when the change is complete, so that a failure or a kill
// leaves the old pack whole. A missing pack is created.
template <typename Change> bool ChangeCopy(const std::string& packPath, Change change, PackProblems& problems)
{
    const std::string building = packPath + ".new";
    // Must come before the copy: copy_file refuses to overwrite an existing file.
    RemoveStaleCopy(packPath);
    std::error_code copyError;
    if (fs::exists(packPath, copyError))
    {
        fs::copy_file(packPath, building, copyError);
        if (copyError)
        {
            problems.Add(building + ": " + copyError.message());
            RemoveQuietly(building);
            return false;
        }
    }
    bool changed = false;
    // The pack object lives only inside this if, so it is destroyed before PutInPlace syncs and
    // renames its file.
    if (std::unique_ptr<FsPackCommon> pack = OpenPackFile(building, true, problems, packPath))
    {
        changed = change(*pack);
    }
    if (changed && PutInPlace(building, packPath, problems))
    {
        return true;
    }
    // Reached when the pack did not open, the change returned false or the new file could not be
    // put in place; the old pack has not been touched in the first two cases.
    RemoveQuietly(building);
    return false;
}

// Covers a failure that left no error code, whose own message would read like success.
std::string ErrorText(const std::error_code& error)
{
    return error ? error.message() : std::string("cannot be written");
}

// Writes one file of the pack to the target, replacing what is there. It creates no parent
// folders, so the folder must have been made before.
bool ExtractFile(IoFile& file, const std::string& path, const fs::path& target, PackProblems& problems)
{
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        problems.Add("cannot extract " + path + ": " +
                     ErrorText(std::error_code(errno, std::generic_category())));
        return false;
    }
    const bool read = ReadWholeFile(
        file, path,
        [&out](const char* bytes, uint32_t count)
        {
            out.write(bytes, count);
            return static_cast<bool>(out);
        },
        problems);
    // Closing flushes the last buffered bytes, and a full disk may show only then, so out is
    // tested after it.
    out.close();
    if (read && out)
    {
        return true;
    }
    if (!out)
    {
        problems.Add("cannot extract " + path + ": the disk refused it");
    }
    // A partly written file is removed so that it cannot be taken for a complete one.
    RemoveQuietly(target.string());
    return false;
}

// Checks each part between '/' on its own. Extract joins such paths to its target folder, where a
// part like ".." would lead out of it. "a/b" gives "a" and "b"; the loop runs while start <= size,
// so "a/" also has its empty last part checked.
bool IsSafeRelativePath(const std::string& path)
{
    for (size_t start = 0; start <= path.size();)
    {
        const size_t end = std::min(path.find('/', start), path.size());
        if (!Corvath::IsSafeLeafName(std::string_view(path).substr(start, end - start)))
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Deletes depth first: the contents, then the entry itself. Results of the nested calls are
// dropped; the caller gets that of the outermost Delete. The depth starts at 0 and limits the
// recursion.
bool DeleteTree(FsPackCommon& pack, const std::string& innerPath, int depth)
{
    const Held<IoDir> directory(pack.OpenDir(innerPath.c_str()));
    if (directory && depth <= kMaxPackDepth)
    {
        // The names are collected before anything is deleted, so the loop does not run over a
        // listing that changes under it.
        std::vector<Corvath::FsDirEntry> entries;
        directory->List(entries, "*.*");
        for (const Corvath::FsDirEntry& entry : entries)
        {
            DeleteTree(pack, innerPath + "/" + entry.m_Name, depth + 1);
        }
    }
    return pack.Delete(innerPath.c_str());
}

} // namespace

// Looks at the whole folder before it writes: any problem found by CollectFolder ends the command
// with neither the old pack nor the ".new" file touched, and all the problems are reported
// together.
bool CreateFromFolder(const std::string& packPath, const std::string& folder, std::string& error)
{
    PackProblems problems;
    std::error_code statusError;
    if (!fs::is_directory(folder, statusError))
    {
        problems.Add(folder + ": not a folder");
        return Finish(problems, error);
    }
    const std::string building = packPath + ".new";
    const std::vector<FolderEntry> entries = CollectFolder(folder, {packPath, building}, problems);
    if (problems.Any())
    {
        return Finish(problems, error);
    }
    // Starts from an empty place, so no entry of a leftover file gets into the new pack.
    RemoveQuietly(building);
    bool complete = false;
    if (std::unique_ptr<FsPackCommon> pack = OpenPackFile(building, true, problems, packPath))
    {
        // As in ChangeCopy, the pack object is gone before the file is put in place.
        complete = AddEntries(*pack, entries, problems);
    }
    if (!complete || !PutInPlace(building, packPath, problems))
    {
        RemoveQuietly(building);
    }
    return Finish(problems, error);
}

bool List(const std::string& packPath, std::vector<ListedFile>& files, std::string& error)
{
    PackProblems problems;
    RemoveStaleCopy(packPath);
    if (const std::unique_ptr<FsPackCommon> pack = OpenPackFile(packPath, false, problems))
    {
        WalkPack(*pack,
                 {[](const std::string&) { return true; },
                  [&files](const std::string& path, IoFile& file) {
                      files.push_back({path, file.GetSize()});
                  }},
                 problems);
    }
    return Finish(problems, error);
}

// Gathers problems per entry and goes on, so one bad entry does not keep the others from being
// extracted; the result is still false.
bool Extract(const std::string& packPath, const std::string& folder, std::string& error)
{
    PackProblems problems;
    RemoveStaleCopy(packPath);
    const std::unique_ptr<FsPackCommon> pack = OpenPackFile(packPath, false, problems);
    if (pack == nullptr)
    {
        return Finish(problems, error);
    }
    const fs::path base(folder);
    std::error_code made;
    fs::create_directories(base, made);
    if (made)
    {
        problems.Add(Quoted(base) + ": " + made.message());
        return Finish(problems, error);
    }
    // Makes the folder that ExtractFile later relies on for the files in it.
    const auto onDirectory = [&](const std::string& path)
    {
        if (!IsSafeRelativePath(path))
        {
            problems.Add("skipped the unsafe name " + path);
            return false;
        }
        std::error_code directoryError;
        fs::create_directory(base / path, directoryError);
        // create_directory reports no error for a folder that already exists, so extracting over
        // an earlier result works. The second test makes sure that a folder is really there.
        if (directoryError || !fs::is_directory(base / path, directoryError))
        {
            problems.Add("cannot extract the directory " + path + ": " + ErrorText(directoryError));
            return false;
        }
        return true;
    };
    const auto onFile = [&](const std::string& path, IoFile& file)
    {
        if (!IsSafeRelativePath(path))
        {
            problems.Add("skipped the unsafe name " + path);
            return;
        }
        ExtractFile(file, path, base / path, problems);
    };
    WalkPack(*pack, {onDirectory, onFile}, problems);
    return Finish(problems, error);
}

// Reads every file that the walk reaches and throws the bytes away; only the problems that reading
// adds matter.
bool Check(const std::string& packPath, std::string& error)
{
    PackProblems problems;
    RemoveStaleCopy(packPath);
    const std::unique_ptr<FsPackCommon> pack = OpenPackFile(packPath, false, problems);
    if (pack == nullptr)
    {
        return Finish(problems, error);
    }
    const auto discard = [](const char*, uint32_t) { return true; };
    WalkPack(*pack,
             {[](const std::string&) { return true; },
              [&](const std::string& path, IoFile& file) { ReadWholeFile(file, path, discard, problems); }},
             problems);
    return Finish(problems, error);
}

bool Add(const std::string& packPath, const std::string& innerPath, const std::string& sourceFile,
         std::string& error)
{
    PackProblems problems;
    std::string separated = innerPath;
    // With '\\' turned into '/', "a\\b" is checked as the two parts "a" and "b" and counts as
    // depth 2.
    std::replace(separated.begin(), separated.end(), '\\', '/');
    if (!IsSafeRelativePath(separated))
    {
        problems.Add("cannot store the inner path " + innerPath +
                     ": no empty name, '..', ':' or control characters, at most 255 bytes a name");
        return Finish(problems, error);
    }
    if (PathDepth(separated) > kMaxPackDepth)
    {
        problems.Add("cannot store the inner path " + innerPath + ": it is nested deeper than " +
                     std::to_string(kMaxPackDepth) + " folders");
        return Finish(problems, error);
    }
    if (!IsPlainSourceFile(sourceFile, problems))
    {
        return Finish(problems, error);
    }
    // The result is not needed, since failures are in problems. The checks above come first so
    // that a refused request does not copy the whole pack.
    ChangeCopy(
        packPath, [&](FsPackCommon& pack) { return CopyIntoPack(pack, innerPath, sourceFile, problems); },
        problems);
    return Finish(problems, error);
}

bool Delete(const std::string& packPath, const std::string& innerPath, std::string& error)
{
    PackProblems problems;
    ChangeCopy(
        packPath,
        [&](FsPackCommon& pack)
        {
            // Returning false makes ChangeCopy drop its copy: the pack stays as it was, and a pack
            // that did not exist is not left behind empty.
            if (!DeleteTree(pack, innerPath, 0))
            {
                problems.Add(innerPath + ": not in the pack");
                return false;
            }
            return true;
        },
        problems);
    return Finish(problems, error);
}

} // namespace PackTool
