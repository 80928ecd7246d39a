#pragma once

// The shipped sample packs read through the data pack the build made, and the services that give the
// game's readers the shipped tilesets and object set.

#include "DataSet.h"

#include "Campaign/CampaignEntry.h"
#include "Core/MapEntry.h"
#include "Map/TilesetCache.h"
#include "Map/TilesetSource.h"
#include "MapManager/MapPackFile.h"

#include "File/FsFile.h"
#include "File/FsFolderMount.h"
#include "File/FsMountTable.h"

#include <string>

namespace SamplePacks
{

struct SInnerFile
{
    const char* m_Pack;
    const char* m_InnerPath;
};

inline constexpr const char* kMainMenu = "Data/MainMenu.game";
inline constexpr const char* kMendrel = "Data/Campaigns/Mendrel.game";

// Mounts the data pack at "Data" and the object sets' folder at "Objects", once for the whole run.
inline void MountShippedData()
{
    DataSet::MountBuiltPack();
    static Corvath::FsFolderMount objects(QT_OBJECT_SET_FOLDER);
    static const bool mounted = []
    {
        Corvath::FsMountTable::Global().Mount("Objects", &objects);
        return true;
    }();
    (void)mounted;
}

// The whole inner file; empty when it does not open.
inline std::string ReadInner(const SInnerFile& inner)
{
    CMapPackFile pack;
    Corvath::FsFile* const file = pack.Open(inner.m_Pack, inner.m_InnerPath, false, false);
    if (file == nullptr)
    {
        return {};
    }
    std::string bytes(static_cast<size_t>(file->GetSize()), '\0');
    bytes.resize(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    pack.Close();
    return bytes;
}

// The tilesets as the game loads them, from their files.
class CShippedTilesets final : public ITilesetSource
{
public:
    Corvath::CountedPtr<CTileset> GetTileset(const std::string& fileName) override
    {
        return m_Cache.Get(fileName);
    }
    void Clear() { m_Cache.Clear(); }

private:
    CTilesetCache m_Cache;
};

} // namespace SamplePacks
