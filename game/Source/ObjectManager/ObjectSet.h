#pragma once

#include "ObjectManager/ObjectSetFile.h"

#include <cstdint>
#include <map>
#include <string>

// One object set: a pack (mounted beside itself at its path + "mnt") or a folder holding "objects.txt" and
// the files it names. It owns its definitions, looked up by local id, and files them into its folders.
class CObjectSet
{
public:
    CObjectSet() = default;
    CObjectSet(const CObjectSet&) = delete;
    CObjectSet& operator=(const CObjectSet&) = delete;
    virtual ~CObjectSet() = default;

    bool Load(const std::string& path);
    // Reads only the set's icon.
    bool LoadHeader(const std::string& path);
    // The text of an "objects.txt" whose files lie under the prefix.
    bool LoadText(const std::string& prefix, std::string_view text);

    const std::string& GetPath() const { return m_Path; }
    const std::string& GetIcon() const { return m_Contents.m_Icon; }
    // The first definition of the local id; null when there is none.
    const SMatterDesc* FindDesc(uint32_t localId) const;
    size_t GetDescCount() const { return m_Contents.m_Definitions.size(); }
    // In file order; null out of range.
    const SMatterDesc* GetDesc(size_t index) const;
    const SObjectFolder& GetRootFolder() const { return m_Root; }
    size_t GetFolderCount() const { return m_Contents.m_Folders.size(); }
    // Null out of range.
    const SObjectFolder* GetFolder(size_t index) const;

private:
    bool Read(const std::string& path, bool headerOnly);
    std::string MountPrefix(const std::string& path);
    void Index();

    std::string m_Path;
    SObjectSetContents m_Contents;
    std::map<uint32_t, const SMatterDesc*> m_ById;
    SObjectFolder m_Root;
};
