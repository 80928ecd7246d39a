/*
 * Builds damaged copies of sample packs by overwriting a 32-bit field, in a few cases with a
 * second write that belongs to the same damage. PackImage reads the intact sample first, so that
 * many offsets and limits, such as the block count or the next unused id, follow from the sample
 * itself. Each case starts from a fresh copy and keeps its label beside the bytes.
 * PackHostileTest.cpp takes the first refused case by its index and finds one inner case by its
 * label, so that order and that text matter outside this header.
 */
#pragma once

#include "PackImage.h"
#include "SamplePacks.h"

#include "PackDamage.h"

#include <string>
#include <vector>

// Sample packs each damaged in one place: those the opener refuses, and those that open with a damaged
// entry inside. The engine's tests and the pack tool's both run them.
namespace HostilePackCases
{

using PackDamage::Damaged;
using PackDamage::FieldDamage;
using PackDamage::PutU32;

inline std::vector<Damaged> Refused()
{
    const std::string small = SamplePacks::Small();
    const PackImage image(small);
    // Page numbers become byte offsets with << 10, so page 3 would start at byte 3072. Several
    // values miss their limit by just one, such as Total() + 1, to catch a check that is off by
    // one.
    const FieldDamage cases[] = {
        {"block count 0", 284, 0},
        {"block count beyond 2^28", 284, (1u << 28) + 1},
        {"block count far past the file", 284, image.BlockCount() + 100000},
        {"entry total one more than the extents", 272, image.Total() + 1},
        {"entry total wrapped", 272, 0xFFFFFFFF},
        {"extent 0 far past the blocks", 16, image.BlockCount()},
        {"extent 0 on the header", 16, 0},
        {"extent 0 larger than a run", 20, 0x00FFFFFF},
        {"next id past the total", 280, image.Total() + 1},
        {"free-id page past the blocks", 276, image.BlockCount() + 5},
        {"free-run pages 127", 516, 127},
        {"free-run page past the blocks", 520, 0x0FFFFFFF},
        {"free-run page with 817 runs", static_cast<uint64_t>(image.FreeRunPages().at(0)) << 10, 817},
        {"free-id page with 251 ids", (static_cast<uint64_t>(image.FreeIdPage()) << 10) + 4, 251},
        {"free-id page linked to itself", static_cast<uint64_t>(image.FreeIdPage()) << 10,
         image.FreeIdPage()},
        {"root and entry 1 not in use", 1024, 0},
    };
    std::vector<Damaged> damaged;
    for (const FieldDamage& damage : cases)
    {
        std::string bytes = small;
        PutU32(bytes, damage.offset, damage.value);
        // This damage spans two records: the root's at 1024 and entry 1's, 256 bytes further on at
        // 1280. Both are cleared to match the label.
        if (damage.offset == 1024)
        {
            PutU32(bytes, 1280, 0);
        }
        damaged.push_back({damage.what, bytes});
    }
    return damaged;
}

inline std::vector<Damaged> DamagedInside()
{
    const std::string chained = SamplePacks::Chained();
    const PackImage image(chained);
    const std::vector<std::pair<uint32_t, std::string>> root = image.Children(0);
    // The root's first child is taken to be the chained entry, so Chained() has to list it first.
    // The child cases below overwrite the start of the root's listing.
    const uint32_t chainedId = root.at(0).first;
    const uint64_t record = image.RecordOffset(chainedId);
    const uint64_t rootListing = static_cast<uint64_t>(image.RunsOf(0).at(0).first) << 10;
    const FieldDamage cases[] = {
        {"continuation pointing to itself", record + 4, chainedId},
        {"continuation pointing to the root", record + 4, 0},
        {"continuation past the total", record + 4, image.Total() + 3},
        {"size far beyond the pack", record + 12, 0x7FFFFFFF},
        {"inline with a size of 231", record + 8, 231},
        {"a run on the header", record + 24, 0x10000000},
        {"a run past the blocks", record + 24, 0x1FFFFFFF},
        {"parent past the total", record + 16, 0xFFFFFF00},
        {"a child naming the root", rootListing, 0},
        {"a child past the total", rootListing, 0x7FFFFFFF},
        {"a child with an id never handed out", rootListing, image.NextUnusedId()},
        {"a child of length 0", rootListing + 4, 0},
        {"root listing longer than its runs", image.RecordOffset(0) + 8, 0x00100000},
    };
    std::vector<Damaged> damaged;
    for (const FieldDamage& damage : cases)
    {
        std::string bytes = chained;
        PutU32(bytes, damage.offset, damage.value);
        // A size of 231 is only wrong for inline content, one byte above the 230 that still fit,
        // so the flags at the start of the record must carry the inline bit 0x200 as well.
        if (std::string(damage.what) == "inline with a size of 231")
        {
            PutU32(bytes, record, 0x281);
        }
        if (std::string(damage.what) == "a child of length 0")
        {
            bytes[rootListing + 4] = 0;
        }
        damaged.push_back({damage.what, bytes});
    }
    return damaged;
}

} // namespace HostilePackCases
