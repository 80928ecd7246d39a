// Writes the seed sections of the map section fuzzer into the folder given: a map with a solid segment and a
// background segment, two tilesets and two layers, an empty map, and a map of one segment of 90 KB.

#include "FuzzTilesetSource.h"
#include "MemoryIoFile.h"
#include "SeedFolder.h"

#include "File/FsFile.h"
#include "Map/Map.h"
#include "Map/MapTile.h"
#include "Physics/Simulation.h"

#include <memory>
#include <string>

namespace
{

std::string Section(const CMap& map)
{
    const auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    map.WriteBackdropSettings(*file);
    map.WriteTo(file);
    file->Close();
    return *bytes;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    FuzzTilesetSource tilesets;
    Corvath::CSimulation simulation;

    CMap filled(tilesets);
    filled.AddDefaultTileset();
    filled.SetBackdropMode(EBackdropMode::Simulated);
    filled.SetBackdropSimulatedVelocity(0.5f, -0.25f);
    CMapSegment* const solid = filled.CreateSegment(&simulation);
    solid->SetRect(-3, -2, 6, 4);
    solid->SetName("Ground");
    for (int32_t x = -3; x < 3; ++x)
    {
        filled.SetTileAt(x, -2, new CMapTile(x % 2 == 0 ? 1 : 2, filled.GetPrimaryTileset(), x, -2), 0.0);
    }
    CMapSegment* const far = filled.CreateSegment(nullptr);
    far->SetRect(0, 0, 3, 3);
    far->SetDepth(8.0);
    filled.SetTileAt(1, 1, new CMapTile(2, filled.GetPrimaryTileset(), 1, 1), 8.0);
    CMapLayer* const ground = filled.CreateLayer();
    ground->SetName("Ground");
    ground->SetPrimary(true);
    filled.CreateLayer()->SetValue(8.0f);

    const CMap empty(tilesets);

    // A section larger than most: one mostly empty segment of 150 x 150 cells with a solid diagonal.
    CMap wide(tilesets);
    wide.AddDefaultTileset();
    CMapSegment* const large = wide.CreateSegment(&simulation);
    large->SetRect(0, 0, 150, 150);
    for (int32_t cell = 0; cell < 150; ++cell)
    {
        wide.SetTileAt(cell, cell, new CMapTile(1, wide.GetPrimaryTileset(), cell, cell), 0.0);
    }
    const bool written = WriteSeedFile(*folder / "filled.map", Section(filled)) &&
                         WriteSeedFile(*folder / "empty.map", Section(empty)) &&
                         WriteSeedFile(*folder / "wide.map", Section(wide));
    return written ? 0 : 1;
}
