// Writes the seed records of the region record fuzzer into the folder given: a square region, a region of
// the most points, a region without points and one with a long name, each written by the region itself.

#include "SeedFolder.h"

#include "File/FsFile.h"
#include "GameRegion/GameRegion.h"

#include "MemoryIoFile.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::string Record(const CGameRegion& region)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    region.Write(*file);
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
    CGameRegion square(1, nullptr, nullptr);
    square.SetPoints({{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
    square.SetVisible(true);

    CGameRegion round(2, nullptr, nullptr);
    std::vector<Vec2> points;
    for (uint32_t i = 0; i < CGameRegion::kMaxPoints; ++i)
    {
        const float angle = -6.2831853f * static_cast<float>(i) / static_cast<float>(CGameRegion::kMaxPoints);
        points.push_back({4.0f * std::cos(angle), 4.0f * std::sin(angle)});
    }
    round.SetPoints(points);
    round.SetListed(false);

    const CGameRegion empty(3, nullptr, nullptr);
    CGameRegion named(4, nullptr, nullptr);
    named.SetName(std::string(255, 'r'));

    const bool written = WriteSeedFile(*folder / "square.region", Record(square)) &&
                         WriteSeedFile(*folder / "round.region", Record(round)) &&
                         WriteSeedFile(*folder / "empty.region", Record(empty)) &&
                         WriteSeedFile(*folder / "named.region", Record(named));
    return written ? 0 : 1;
}
