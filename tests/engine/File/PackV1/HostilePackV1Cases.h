#pragma once

#include "PackV1Image.h"
#include "PackV1Samples.h"

#include "PackDamage.h"

#include <string>
#include <vector>

// Version-1 sample packs each damaged in one place: those the opener refuses, and those that open with a
// damaged structure inside. The engine's tests and the pack tool's both run them.
namespace HostilePackV1Cases
{

using PackDamage::Damaged;
using PackDamage::FieldDamage;
using PackDamage::PutU32;

inline std::vector<Damaged> Refused()
{
    const std::string small = PackV1Samples::Small();
    const PackV1Image image(small);
    const FieldDamage cases[] = {
        {"17 size classes", 20, 17},
        {"a class of 3 bytes", 24, 3},
        {"block count past the file", 16, image.BlockCount() + 100},
        {"file table on a missing class", 216, 0x70000002},
        {"root node past the blocks", 280, image.BlockCount()},
        {"journal count past its capacity", 292, 9},
        {"journal capacity past its allocation", 288, 52},
        {"root node with 43 keys", PackV1Image::OffsetOf(image.Root()), 43},
        {"root node of another kind", PackV1Image::OffsetOf(image.Root()) + 4, 0x12345678},
    };
    std::vector<Damaged> damaged;
    for (const FieldDamage& damage : cases)
    {
        std::string bytes = small;
        PutU32(bytes, damage.offset, damage.value);
        damaged.push_back({damage.what, bytes});
    }
    return damaged;
}

inline std::vector<Damaged> DamagedInside()
{
    const std::string small = PackV1Samples::Small();
    const PackV1Image image(small);
    const uint32_t chained = *image.IdOf("/maps/a.xmap");
    const uint64_t record = *image.RecordOffset(chained);
    const uint32_t continuation = image.FirstContinuation(chained);
    const uint64_t continuationRecord = *image.RecordOffset(continuation);
    const uint64_t listPage = PackV1Image::OffsetOf(image.Block(chained, 0));
    const FieldDamage cases[] = {
        {"continuation naming itself", continuationRecord, continuation},
        {"continuation naming the file", record + 28, chained},
        {"continuation past the table", record + 28, 0x7FFFFFF0},
        {"a run on a missing class", record + 12 + 4, 0x70000003},
        {"a run past the blocks", continuationRecord + 4, 0x0FFFFFF0},
        {"a size far past the runs", record, 0x7FFFFFFF},
        {"free-block list head past the blocks", 28, 0x0FFFFFF0},
        {"free-block list head on another class", 28, image.Block(*image.IdOf("/Campaign.xcam"), 0)},
        {"free-block page with a foreign tag", listPage, 0x41414141},
        {"free-id list head past the blocks", 304, 0x0FFFFFF0},
    };
    std::vector<Damaged> damaged;
    for (const FieldDamage& damage : cases)
    {
        std::string bytes = small;
        PutU32(bytes, damage.offset, damage.value);
        if (damage.offset == listPage)
        {
            // The first run of a.xmap poses as the head page of the class-0 free list.
            PutU32(bytes, 28, image.Block(chained, 0));
        }
        damaged.push_back({damage.what, bytes});
    }
    return damaged;
}

// A tree of two levels whose first leaf names the root as its child: every descent through it loops.
inline std::string LoopingIndex()
{
    const std::string grown = PackV1Samples::Grown();
    const PackV1Image image(grown);
    const PackV1Image::Node root = image.NodeAt(image.Root());
    std::string damaged = grown;
    if (root.count == 0 || root.children[0] == 0)
    {
        return damaged;
    }
    const uint64_t leaf = PackV1Image::OffsetOf(root.children[0]);
    for (uint32_t i = 0; i <= image.NodeAt(root.children[0]).count; ++i)
    {
        PutU32(damaged, leaf + 12 + 24 * i, image.Root());
    }
    return damaged;
}

} // namespace HostilePackV1Cases
