#pragma once

#include "Graphics/Resource.h"
#include "Map/TileDesc.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvath
{
class CTagFile;
}

// The tiles a map is painted with, read from a tileset file: a section "tileset" of sections "tile". The
// tiles are indexed by id and by (group, neighbour pattern), exactly and through their soft bits; the
// editor's tile painter looks candidates up by the pattern of a cell's neighbours. Shared by reference
// count through the core's tileset cache.
class CTileset : public Corvath::IResource
{
public:
    using TileList = std::vector<const STileDesc*>;

    // A file with more tiles is refused: no map needs them, and each tile costs up to 256 index entries.
    static constexpr size_t kMaxTiles = 4096;

    CTileset() = default;

    // Stores the name and reads the file through the mount table. False, with an error logged, when the
    // file is missing, a tile lacks its mesh or material, or the file holds more than kMaxTiles tiles.
    bool Load(const std::string& fileName);
    // The same for a file's text that is already in memory.
    bool LoadText(const std::string& fileName, std::string_view text);

    const std::string& GetFileName() const { return m_FileName; }
    // In file order.
    size_t GetTileCount() const { return m_Tiles.size(); }
    // Null when out of range.
    const STileDesc* GetTile(size_t index) const;
    // The first tile of the file with that id, or null.
    const STileDesc* GetTileDesc(uint32_t id) const;
    // The tiles made for exactly that pattern in the group; only when there are none, the tiles whose soft
    // bits let them stand in it. Null when neither has any.
    const TileList* FindTileEntry(uint32_t groupId, uint32_t pattern) const;

protected:
    ~CTileset() override = default;

private:
    // Keys are (group id, pattern).
    using PatternIndex = std::map<std::pair<uint32_t, uint32_t>, TileList>;

    static int32_t OnTile(std::string_view section, Corvath::CTagFile& reader, void* user);
    bool ReadTile(const Corvath::CTagFile& reader);
    void Index(const STileDesc& tile, uint32_t softBits);
    void Clear();
    // Registers the sections, runs the parse and logs a failure.
    template <typename Parse> bool Read(const std::string& fileName, Parse parse);

    std::string m_FileName;
    std::vector<std::unique_ptr<STileDesc>> m_Tiles;
    std::unordered_map<uint32_t, const STileDesc*> m_ById;
    PatternIndex m_Exact;
    PatternIndex m_Soft;
    // Why the last read failed, for its log line.
    const char* m_Failure = nullptr;
};
