// Any bytes as an object set's "objects.txt": no list grows past the reader's limits, every definition has
// its file names under the set's prefix, and every definition is filed in exactly one folder.

#include "FuzzMemoryBound.h"
#include "GameObject/MatterDesc.h"
#include "ObjectManager/ObjectSet.h"
#include "Ship/ShipDesc.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

// Loads the input as the text of an object set under a fixed prefix and, if LoadText accepts it,
// checks the resulting set from the outside in. The totals come first, then the filing of
// definitions in folders, then each definition through CheckDefinition. Text that is refused ends
// the run without a check.
constexpr std::string_view kPrefix = "Objects/Fuzz.pakmnt/";

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "object_set_fuzz: %s\n", what);
    std::abort();
}

void CheckDefinition(const SMatterDesc& desc)
{
    if (!desc.m_Mesh.starts_with(kPrefix) || !desc.m_Material.starts_with(kPrefix))
    {
        Fail("a file name outside the set");
    }
    if (desc.m_LocalId > 0x00FFFFFFu)
    {
        Fail("a local id of more than 24 bits");
    }
    if (desc.m_Body.m_Shapes.Count() > CObjectSetFile::kMaxShapes ||
        desc.m_Drops.size() > CObjectSetFile::kMaxDrops)
    {
        Fail("more shapes or drop groups than the reader keeps");
    }
    for (const SDropEntry& drop : desc.m_Drops)
    {
        // The chance test is negated so that NaN fails too, as it would pass a plain test for
        // below 0 or above 1.
        if (!(drop.m_Chance >= 0.0f && drop.m_Chance <= 1.0f) || drop.m_Count < 0 ||
            drop.m_Count > static_cast<int32_t>(CObjectSetFile::kMaxDropRepeat))
        {
            Fail("a drop group outside its bounds");
        }
    }
    // Turrets exist only on ship definitions, so other kinds give null here and skip the check.
    if (const auto* ship = dynamic_cast<const SShipDesc*>(&desc);
        ship != nullptr && ship->m_Turrets.size() > CObjectSetFile::kMaxTurrets)
    {
        Fail("more turrets than the reader keeps");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CObjectSet set;
    if (!set.LoadText(std::string(kPrefix), text))
    {
        return 0;
    }
    if (set.GetDescCount() > CObjectSetFile::kMaxDefinitions ||
        set.GetFolderCount() > CObjectSetFile::kMaxFolders)
    {
        Fail("more definitions or folders than the reader keeps");
    }
    // Adds up the definitions in the root folder and all others. With 5 definitions, one filed
    // twice makes the sum 6 and one left out makes it 4.
    size_t filed = set.GetRootFolder().m_Definitions.size();
    for (size_t i = 0; i < set.GetFolderCount(); ++i)
    {
        filed += set.GetFolder(i)->m_Definitions.size();
    }
    if (filed != set.GetDescCount())
    {
        Fail("a definition filed in no folder or in two");
    }
    for (size_t i = 0; i < set.GetDescCount(); ++i)
    {
        CheckDefinition(*set.GetDesc(i));
    }
    return 0;
}
