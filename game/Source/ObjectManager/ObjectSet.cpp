/*
 * Loads one object set and indexes it. Read first settles where the set's files lie, a mounted
 * pack or a plain folder, then has CObjectSetFile fill the contents, and Index builds the id map
 * and the folder lists from them. Map and folders hold plain pointers into the definitions the
 * contents own, so Index must follow each successful parse.
 */
#include "ObjectManager/ObjectSet.h"

#include "GameObject/MatterDesc.h"

#include "File/FsMountTable.h"
#include "File/FsOpenPack.h"
#include "File/FsPackCommon.h"

#include <memory>
#include <mutex>

namespace
{

// The table keeps a prefix's first mount and cannot unmount, so a pack once mounted stays for the whole
// run: a set loaded again, or after its first load was deleted, finds its files where they were.
std::map<std::string, std::unique_ptr<Corvath::FsMount>>& MountedPacks()
{
    static std::map<std::string, std::unique_ptr<Corvath::FsMount>> packs;
    return packs;
}

std::mutex& MountedPacksLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

bool CObjectSet::Load(const std::string& path)
{
    return Read(path, false);
}

bool CObjectSet::LoadHeader(const std::string& path)
{
    return Read(path, true);
}

bool CObjectSet::LoadText(const std::string& prefix, const std::string_view text)
{
    m_Contents = SObjectSetContents{};
    // Mounts nothing and leaves m_Path as it was; the prefix is only put before the file names in
    // the text.
    if (!CObjectSetFile(prefix).ParseText(text, false, m_Contents))
    {
        return false;
    }
    Index();
    return true;
}

std::string CObjectSet::MountPrefix(const std::string& path)
{
    const std::string prefix = path + "mnt";
    // Held from the lookup to the insertion, so two threads loading the same pack cannot both
    // mount it.
    const std::lock_guard guard(MountedPacksLock());
    auto& packs = MountedPacks();
    if (packs.contains(prefix))
    {
        return prefix + "/";
    }
    std::unique_ptr<Corvath::FsPackCommon> pack =
        Corvath::FsOpenPackFile(Corvath::FsMountTable::Global(), path.c_str(), true, false);
    if (pack == nullptr)
    {
        // What does not open as a pack is taken as a folder, and its files are read straight from
        // the path.
        return path + "/";
    }
    // The mount table is given a plain pointer; the map keeps the pack alive behind it.
    // "Objects/a.pak" is mounted at "Objects/a.pakmnt".
    Corvath::FsMountTable::Global().Mount(prefix.c_str(), pack.get());
    packs.emplace(prefix, std::move(pack));
    return prefix + "/";
}

bool CObjectSet::Read(const std::string& path, const bool headerOnly)
{
    m_Path = path;
    const std::string prefix = MountPrefix(path);
    // The parser appends to the contents, so they must start empty.
    m_Contents = SObjectSetContents{};
    const std::string file = prefix + "objects.txt";
    if (!CObjectSetFile(prefix).ParseFile(file.c_str(), headerOnly, m_Contents))
    {
        return false;
    }
    Index();
    return true;
}

void CObjectSet::Index()
{
    m_ById.clear();
    m_Root = SObjectFolder{};
    for (SObjectFolder& folder : m_Contents.m_Folders)
    {
        folder.m_Definitions.clear();
    }
    for (const auto& desc : m_Contents.m_Definitions)
    {
        // emplace keeps the first definition of a repeated id; later ones can still be reached by
        // index.
        m_ById.emplace(desc->m_LocalId, desc.get());
        // The root takes definitions with folder 0 or with an id no folder has. Among folders
        // sharing an id, the first gets them.
        SObjectFolder* home = &m_Root;
        for (SObjectFolder& folder : m_Contents.m_Folders)
        {
            if (desc->m_Folder != 0 && folder.m_Id == desc->m_Folder)
            {
                home = &folder;
                break;
            }
        }
        home->m_Definitions.push_back(desc.get());
    }
}

const SMatterDesc* CObjectSet::FindDesc(const uint32_t localId) const
{
    const auto found = m_ById.find(localId);
    return found != m_ById.end() ? found->second : nullptr;
}

const SMatterDesc* CObjectSet::GetDesc(const size_t index) const
{
    return index < m_Contents.m_Definitions.size() ? m_Contents.m_Definitions[index].get() : nullptr;
}

const SObjectFolder* CObjectSet::GetFolder(const size_t index) const
{
    return index < m_Contents.m_Folders.size() ? &m_Contents.m_Folders[index] : nullptr;
}
