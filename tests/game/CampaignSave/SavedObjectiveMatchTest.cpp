// Which objective of the campaign each saved objective record stands for.

#include "CampaignSave/SavedObjectiveMatch.h"

#include <gtest/gtest.h>

namespace
{

// Stored in place of an objective id; it matches nothing, even when the walk holds the same value.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kA = 0x01010001;
constexpr uint32_t kB = 0x01010002;
constexpr uint32_t kC = 0x02010001;

// The walk lists the campaign's objective ids in order. Entry i of expected is the index in the
// walk that record i stands for, or nullopt.
struct SMatchRow
{
    const char* name;
    std::vector<uint32_t> walk;
    std::vector<uint32_t> records;
    std::vector<std::optional<size_t>> expected;
};

// Records with the same id at the same index are paired first, then an id left over exactly once
// is taken wherever it is. For walk C, A, A and records A, A, record 1 takes index 1, which leaves
// index 2 for record 0. With one record A, both A's are left and neither is chosen.
const SMatchRow kRows[] = {
    {"records in their places", {kA, kB}, {kA, kB}, {0, 1}},
    {"ids that collide, in their places", {kA, kA}, {kA, kA}, {0, 1}},
    {"objectives moved, each id once", {kB, kA}, {kA, kB}, {1, 0}},
    {"a shared id left once after the places", {kC, kA, kA}, {kA, kA}, {2, 1}},
    {"a shared id left twice", {kC, kA, kA}, {kA}, {std::nullopt}},
    {"the stored none", {kNone}, {kNone}, {std::nullopt}},
    {"an id the campaign no longer has", {kA}, {kC}, {std::nullopt}},
    {"more records than objectives", {kA}, {kA, kA}, {0, std::nullopt}},
    {"no objectives", {}, {kA}, {std::nullopt}},
};

class SavedObjectiveMatchTest : public ::testing::TestWithParam<SMatchRow>
{
};

TEST_P(SavedObjectiveMatchTest, EachRecordNamesAtMostOneObjectiveNoOtherRecordNames)
{
    const SMatchRow& row = GetParam();
    EXPECT_EQ(MatchSavedObjectives(row.walk, row.records), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SavedObjectiveMatchTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<SMatchRow>& info)
                         {
                             std::string name = info.param.name;
                             for (char& c : name)
                             {
                                 // Test names may hold letters, digits and underscores. The cast
                                 // matters because isalnum() is undefined for negative values.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
