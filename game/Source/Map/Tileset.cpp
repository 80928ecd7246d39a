/*
 * Parses a tileset file into owned tile descriptions and builds three indexes of plain pointers to
 * them. Both loading methods go through Read, whose parser calls OnTile for each tile section;
 * ReadTile then fills one description and Index enters it. The first bad tile stops the parse, and
 * the whole tileset is emptied, so a failed load leaves no partial content. Lookups afterwards
 * only search the indexes.
 */
#include "Map/Tileset.h"

#include "Map/MeshModel.h"

#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"
#include "Toolbox/Log.h"
#include "Toolbox/TagFile.h"

namespace
{
const Corvath::LogSource kLog{0x130, "Source/Map/Tileset"};

// Every neighbour pattern has eight bits.
constexpr uint32_t kPatternCount = 256;

std::unique_ptr<Corvath::CBody> MakeBody()
{
    Corvath::SBoxShapeDesc cell;
    Corvath::SBodyDesc desc;
    desc.m_Dynamic = false;
    // The description is given the address of a local shape, so the shape must live until Create
    // returns.
    desc.m_Shapes.Append(&cell);
    return std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc));
}

} // namespace

bool CTileset::Load(const std::string& fileName)
{
    return Read(fileName, [&](Corvath::CTagFile& reader) { return reader.ParseFile(fileName.c_str()); });
}

bool CTileset::LoadText(const std::string& fileName, std::string_view text)
{
    return Read(fileName, [&](Corvath::CTagFile& reader) { return reader.ParseText(text); });
}

// Clearing first lets the same object be loaded again without mixing old and new tiles. The file
// name is set before parsing because ReadTile's warning uses it, and it stays set after a failure.
template <typename Parse> bool CTileset::Read(const std::string& fileName, Parse parse)
{
    Clear();
    m_FileName = fileName;
    Corvath::CTagFile reader;
    const int32_t tileset = reader.AddTag(0, "tileset", nullptr, nullptr);
    reader.AddTag(tileset, "tile", &CTileset::OnTile, this);
    if (parse(reader))
    {
        return true;
    }
    // The log line must come before Clear, which resets m_Failure. A null reason means that no
    // tile was refused, so the parse itself failed.
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Tileset \"%s\" failed: %s",
                       fileName.c_str(), m_Failure != nullptr ? m_Failure : "the file cannot be read");
    Clear();
    return false;
}

const STileDesc* CTileset::GetTile(size_t index) const
{
    return index < m_Tiles.size() ? m_Tiles[index].get() : nullptr;
}

const STileDesc* CTileset::GetTileDesc(uint32_t id) const
{
    const auto found = m_ById.find(id);
    return found != m_ById.end() ? found->second : nullptr;
}

const CTileset::TileList* CTileset::FindTileEntry(uint32_t groupId, uint32_t pattern) const
{
    const std::pair key{groupId, pattern};
    // Exact matches hide soft ones completely: the two lists are never merged, even when the exact
    // one has a single tile.
    if (const auto exact = m_Exact.find(key); exact != m_Exact.end())
    {
        return &exact->second;
    }
    if (const auto soft = m_Soft.find(key); soft != m_Soft.end())
    {
        return &soft->second;
    }
    return nullptr;
}

int32_t CTileset::OnTile(std::string_view, Corvath::CTagFile& reader, void* user)
{
    // The static callback gets its tileset back from the user pointer registered in Read.
    return static_cast<CTileset*>(user)->ReadTile(reader) ? Corvath::TAG_CONTINUE : Corvath::TAG_FAIL;
}

bool CTileset::ReadTile(const Corvath::CTagFile& reader)
{
    std::string mesh;
    std::string material;
    if (!reader.GetString("mesh", mesh) || !reader.GetString("material", material))
    {
        m_Failure = "a tile has no mesh or no material";
        return false;
    }
    if (m_Tiles.size() >= kMaxTiles)
    {
        m_Failure = "too many tiles";
        return false;
    }

    auto tile = std::make_unique<STileDesc>();
    tile->m_Id = static_cast<uint32_t>(reader.GetInt("id"));
    tile->m_GroupId = static_cast<uint32_t>(reader.GetInt("groupid"));
    // A nonzero association4 wins and association8 is not read. With association4 0x05 and
    // soft_association 0x0F, the soft bits are 0x0A and the accepted mask is 0x0F.
    const auto fourWay = static_cast<uint32_t>(reader.GetInt("association4"));
    tile->m_FourWay = fourWay != 0;
    tile->m_Association = tile->m_FourWay ? fourWay : static_cast<uint32_t>(reader.GetInt("association8"));
    // Soft bits are neighbours a tile may have besides its four-way pattern; an eight-way tile keeps them
    // all.
    const uint32_t softBits = static_cast<uint32_t>(reader.GetInt("soft_association")) & ~fourWay;
    tile->m_AcceptedMask = softBits | tile->m_Association;
    tile->m_Occurrence = reader.GetFloat("occurrence");
    tile->m_Model = MakeMeshModel(mesh, material);
    // A missing mesh or material file only warns, unlike a missing attribute above: the tile keeps
    // its place in the indexes and its body.
    if (tile->m_Model->GetMesh() == nullptr || tile->m_Model->GetMaterial() == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Tileset \"%s\": tile %u is drawn without its mesh \"%s\" or material \"%s\"",
                           m_FileName.c_str(), tile->m_Id, mesh.c_str(), material.c_str());
    }
    tile->m_Body = MakeBody();

    // Index stores the tile's address before the pointer is moved. That address stays valid, since
    // moving the unique_ptr or growing the vector does not move the tile itself.
    Index(*tile, softBits);
    m_Tiles.push_back(std::move(tile));
    return true;
}

void CTileset::Index(const STileDesc& tile, uint32_t softBits)
{
    // try_emplace leaves an existing entry alone, so a repeated id keeps its first tile, while
    // later ones are still found by pattern.
    m_ById.try_emplace(tile.m_Id, &tile);
    m_Exact[{tile.m_GroupId, tile.m_Association}].push_back(&tile);
    for (uint32_t extra = 0; extra < kPatternCount; ++extra)
    {
        // Passes for each subset of the soft bits. Soft bits 0x0A give 0x00, 0x02, 0x08 and 0x0A;
        // with association 0x05 the tile is listed under 0x05, 0x07, 0x0D and 0x0F.
        if ((extra & softBits) == extra)
        {
            m_Soft[{tile.m_GroupId, extra | tile.m_Association}].push_back(&tile);
        }
    }
}

void CTileset::Clear()
{
    m_Failure = nullptr;
    // The indexes point into m_Tiles, so they are emptied before the tiles are freed.
    m_ById.clear();
    m_Exact.clear();
    m_Soft.clear();
    m_Tiles.clear();
}
