/*
 * Resolves paths inside a pack, starting from a given directory, and opens, deletes or renames
 * what they name. A path is split into its leaf and the directories before it; the directories are
 * walked one component at a time and the leaf is then handled by the operation. Opening may create
 * what is missing when the flags allow it, while deleting and renaming walk without flags and so
 * create nothing. Failure shows as null or false.
 */
#include "File/FsPackV2Walk.h"

#include "File/FsPackV2.h"
#include "File/FsPackV2Dir.h"
#include "File/FsPackV2IoDir.h"
#include "File/FsPackV2IoFile.h"
#include "File/OpenFlags.h"

namespace Corvath
{

namespace
{

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool AllowsCreation(uint32_t flags)
{
    return (flags & (FS_OPEN_CREATE | FS_OPEN_REPLACE)) != 0;
}

// Deleting and renaming need a real entry name, not the directory itself or its parent.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != "..";
}

// A path cut into its last component and what comes before it.
struct SplitPath
{
    std::string_view m_Directories;
    std::string_view m_Leaf;
};

// Trailing separators do not count: "a/b/" names b.
SplitPath SplitLeaf(std::string_view path)
{
    while (!path.empty() && IsSeparator(path.back()))
    {
        path.remove_suffix(1);
    }
    // "maps/town/" gives the leaf "town" and the directories "maps/"; "town" alone leaves the
    // directories empty, and the walk then stays at its start.
    size_t cut = path.size();
    while (cut > 0 && !IsSeparator(path[cut - 1]))
    {
        --cut;
    }
    return {path.substr(0, cut), path.substr(cut)};
}

// Null where there is no parent, so ".." fails there instead of staying in place.
FsPackV2Dir* ParentOf(FsPackV2Dir& directory)
{
    FsPackV2File* const parent =
        directory.ParentId() == kPackNoEntry ? nullptr : directory.Pack().GetNode(directory.ParentId());
    return parent != nullptr ? parent->AsDir() : nullptr;
}

FsPackV2File* CreateChild(FsPackV2Dir& directory, std::string_view name, uint32_t flags)
{
    // Tested before the node is made, so there is nothing to undo.
    if (name.size() > kPackMaxNameLength)
    {
        return nullptr;
    }
    FsPackV2File* const node = directory.Pack().CreateNode(directory.Id(), flags);
    // The listing needs the id, so the node comes first; if it cannot be listed it is deleted
    // again, or it would remain without a name.
    if (node != nullptr && !directory.AddChild(name, node->Id()))
    {
        node->DeleteNode();
        return nullptr;
    }
    return node;
}

FsPackV2File* Child(FsPackV2Dir& directory, std::string_view name)
{
    const std::optional<uint32_t> id = directory.FindChild(name);
    return id ? directory.ChildNode(*id) : nullptr;
}

// One component on the way: the directory it names, made when missing and creation is allowed.
FsPackV2Dir* StepInto(FsPackV2Dir& directory, std::string_view name, uint32_t flags)
{
    if (name == ".")
    {
        return &directory;
    }
    if (name == "..")
    {
        return ParentOf(directory);
    }
    if (name.empty())
    {
        return nullptr;
    }
    // Asked separately from Child, so that a name which is listed but whose node cannot be had
    // fails instead of being created a second time.
    if (!directory.FindChild(name))
    {
        // Only the directory flag is passed on; the other flags of the open are meant for the
        // leaf.
        FsPackV2File* const created =
            AllowsCreation(flags) ? CreateChild(directory, name, FS_OPEN_DIRECTORY) : nullptr;
        return created != nullptr ? created->AsDir() : nullptr;
    }
    FsPackV2File* const child = Child(directory, name);
    // A file in the middle of a path has no directory to offer, which ends the walk.
    return child != nullptr ? child->AsDir() : nullptr;
}

// Several separators in a row count as one, so "a//b/" steps into a and then b. A leading
// separator yields an empty name, which StepInto refuses, so callers strip it first. An empty path
// returns the start.
FsPackV2Dir* WalkDirectories(FsPackV2Dir& start, std::string_view path, uint32_t flags)
{
    FsPackV2Dir* directory = &start;
    size_t at = 0;
    while (directory != nullptr && at < path.size())
    {
        size_t end = at;
        while (end < path.size() && !IsSeparator(path[end]))
        {
            ++end;
        }
        directory = StepInto(*directory, path.substr(at, end - at), flags);
        at = end;
        while (at < path.size() && IsSeparator(path[at]))
        {
            ++at;
        }
    }
    return directory;
}

// An empty leaf or "." means the directory reached so far, so an empty path opens the start
// itself.
FsPackV2File* ResolveLeaf(FsPackV2Dir& directory, std::string_view name, uint32_t flags)
{
    if (name.empty() || name == ".")
    {
        return &directory;
    }
    if (name == "..")
    {
        return ParentOf(directory);
    }
    if (!directory.FindChild(name))
    {
        return AllowsCreation(flags) ? CreateChild(directory, name, flags) : nullptr;
    }
    FsPackV2File* const node = Child(directory, name);
    // Only a file that already existed is cut; one just created has returned above.
    if (node != nullptr && node->AsDir() == nullptr && (flags & FS_OPEN_TRUNCATE) != 0)
    {
        node->Truncate();
    }
    return node;
}

// Whether the directory is the node or lies below it; a loop in the parent links counts as below.
bool IsWithin(FsPackV2Dir& directory, uint32_t nodeId)
{
    FsPackV2& pack = directory.Pack();
    const uint32_t bound = pack.EntryTotal();
    FsPackV2File* node = &directory;
    for (uint32_t steps = 0; node != nullptr; ++steps)
    {
        // A chain without a loop cannot have more steps than the pack has entries, so going past
        // that number proves a loop and ends the search.
        if (node->Id() == nodeId || steps > bound)
        {
            return true;
        }
        node = node->ParentId() == kPackNoEntry ? nullptr : pack.GetNode(node->ParentId());
    }
    return false;
}

struct Leaf
{
    FsPackV2Dir* m_Parent = nullptr;
    std::string_view m_Name;
};

// The leaf name is a view into the path, which must outlive the result.
std::optional<Leaf> FindLeaf(FsPackV2Dir& start, std::string_view path)
{
    const SplitPath split = SplitLeaf(path);
    FsPackV2Dir* const parent = WalkDirectories(start, split.m_Directories, 0);
    if (parent == nullptr || !IsPlainName(split.m_Leaf))
    {
        return std::nullopt;
    }
    return Leaf{parent, split.m_Leaf};
}

} // namespace

FsPackV2File* FsPackV2Resolve(FsPackV2Dir& start, std::string_view path, uint32_t flags)
{
    const SplitPath split = SplitLeaf(path);
    FsPackV2Dir* const parent = WalkDirectories(start, split.m_Directories, flags);
    return parent != nullptr ? ResolveLeaf(*parent, split.m_Leaf, flags) : nullptr;
}

bool FsPackV2OpenPath(FsPackV2Dir& start, std::string_view path, uint32_t flags, IoFile** file,
                      IoDir** directory)
{
    if (file != nullptr)
    {
        *file = nullptr;
    }
    if (directory != nullptr)
    {
        *directory = nullptr;
    }
    // Asked only for a directory, a created node must be one.
    const uint32_t resolveFlags = file == nullptr ? flags | FS_OPEN_DIRECTORY : flags;
    FsPackV2File* const node = FsPackV2Resolve(start, path, resolveFlags);
    if (node == nullptr)
    {
        return false;
    }
    // When the caller gives both outputs, the kind of the node decides which one is filled and the
    // other stays null. The new handle passes to the caller.
    if (FsPackV2Dir* const found = node->AsDir(); found != nullptr && directory != nullptr)
    {
        *directory = new FsPackV2IoDir(*found);
        return true;
    }
    if (node->AsDir() == nullptr && file != nullptr)
    {
        *file = new FsPackV2IoFile(*node, (flags & FS_OPEN_READ_ONLY) != 0);
        return true;
    }
    return false;
}

bool FsPackV2DeletePath(FsPackV2Dir& start, std::string_view path)
{
    const std::optional<Leaf> leaf = FindLeaf(start, path);
    FsPackV2File* const node = leaf ? Child(*leaf->m_Parent, leaf->m_Name) : nullptr;
    return node != nullptr && node->DeleteNode();
}

bool FsPackV2RenamePath(FsPackV2Dir& start, std::string_view from, std::string_view to)
{
    const std::optional<Leaf> oldLeaf = FindLeaf(start, from);
    const std::optional<Leaf> newLeaf = FindLeaf(start, to);
    // The new name must be unused, so a rename does not replace an existing entry.
    if (start.Pack().IsReadOnly() || !oldLeaf || !newLeaf || newLeaf->m_Name.size() > kPackMaxNameLength ||
        newLeaf->m_Parent->FindChild(newLeaf->m_Name))
    {
        return false;
    }
    FsPackV2File* const node = Child(*oldLeaf->m_Parent, oldLeaf->m_Name);
    // Moving a directory into itself or below, such as "a" to "a/b/c", would cut the whole branch
    // off from the root.
    if (node == nullptr || (node->AsDir() != nullptr && IsWithin(*newLeaf->m_Parent, node->Id())))
    {
        return false;
    }
    // The new name is added before the old one goes, so if adding fails the entry is still listed
    // under its old name.
    if (!newLeaf->m_Parent->AddChild(newLeaf->m_Name, node->Id()))
    {
        return false;
    }
    oldLeaf->m_Parent->RemoveChild(oldLeaf->m_Name);
    // The parent link has to follow the move, because a listing leaves out a child whose record
    // names another parent.
    if (newLeaf->m_Parent != oldLeaf->m_Parent)
    {
        node->SetParentId(newLeaf->m_Parent->Id());
    }
    return true;
}

} // namespace Corvath
