/*
 * Reads backdrop descriptions from text held in the test and compares each field with a table,
 * then checks the two ways of failing. A table entry gives the text and the descriptions expected
 * from it; the parameterised test runs once for each entry. The cases show that a section starts
 * from the values of the one before it and overwrites only the keys it names. A failed read keeps
 * what the list already holds.
 */
#include "Map/BackdropFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct ExpectedBackdrop
{
    uint32_t m_Id;
    const char* m_Name;
    const char* m_Mesh;
    const char* m_Material;
};

// One text and what it must give. The case name also becomes part of the test's name, so two cases
// must not have names that turn out equal once their punctuation is replaced.
struct ReadCase
{
    const char* m_What;
    const char* m_Text;
    std::vector<ExpectedBackdrop> m_Expected;
};

class BackdropFileReadTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(BackdropFileReadTest, EachSectionIsTheWorkingDescriptionWithItsOwnKeys)
{
    const ReadCase& read = GetParam();
    SkyBoxDescList descriptions;
    ASSERT_TRUE(CBackdropFile().LoadText("test.txt", read.m_Text, descriptions));
    // The index runs over both lists below, so a wrong count must stop the test first.
    ASSERT_EQ(descriptions.size(), read.m_Expected.size());
    for (size_t index = 0; index < descriptions.size(); ++index)
    {
        const ExpectedBackdrop& want = read.m_Expected[index];
        const SSkyBoxDesc& got = *descriptions[index];
        EXPECT_EQ(got.m_Id, want.m_Id) << index;
        EXPECT_EQ(got.m_Name, want.m_Name) << index;
        EXPECT_EQ(got.m_Mesh, want.m_Mesh) << index;
        EXPECT_EQ(got.m_Material, want.m_Material) << index;
    }
}

// Fields that no section has set yet are expected as 0 or empty. In the second case the second
// section names no mesh and so still has a.xmsh, while its own material replaces a.xmat. The id
// 0x1F is 1 * 16 + 15 = 31.
INSTANTIATE_TEST_SUITE_P(
    Files, BackdropFileReadTest,
    ::testing::Values(
        ReadCase{"all keys",
                 "<backdrops><backdrop>\nid = 4\nname = Sky\nmesh = a.xmsh\nmaterial = a.xmat\n"
                 "</backdrop></backdrops>",
                 {{4, "Sky", "a.xmsh", "a.xmat"}}},
        ReadCase{"a missing mesh keeps the one before",
                 "<backdrops>\n<backdrop>\nid = 1\nmesh = a.xmsh\nmaterial = a.xmat\n</backdrop>\n"
                 "<backdrop>\nid = 2\nmaterial = b.xmat\n</backdrop>\n</backdrops>",
                 {{1, "", "a.xmsh", "a.xmat"}, {2, "", "a.xmsh", "b.xmat"}}},
        ReadCase{"a missing id keeps the one before",
                 "<backdrops>\n<backdrop>\nid = 9\nname = A\n</backdrop>\n<backdrop>\nname = B\n</backdrop>\n"
                 "</backdrops>",
                 {{9, "A", "", ""}, {9, "B", "", ""}}},
        ReadCase{"hexadecimal id",
                 "<backdrops><backdrop>\nid = 0x1F\n</backdrop></backdrops>",
                 {{31, "", "", ""}}},
        ReadCase{"the largest hexadecimal id",
                 "<backdrops><backdrop>\nid = 0xFFFFFFFF\n</backdrop></backdrops>",
                 {{0xFFFFFFFFu, "", "", ""}}},
        ReadCase{"quoted name",
                 "<backdrops><backdrop>\nname = \"Deep Space\"\n</backdrop></backdrops>",
                 {{0, "Deep Space", "", ""}}},
        ReadCase{"a backdrop outside the list is not one", "<backdrop>\nid = 3\n</backdrop>", {}},
        ReadCase{"an empty list", "<backdrops></backdrops>", {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info)
    {
        std::string name;
        for (const char c : std::string(info.param.m_What))
        {
            // GoogleTest accepts only letters, digits and underscores here, so "all keys" becomes
            // all_keys. The cast matters because isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(BackdropFileTest, AFileWithTooManyBackdropsFailsAndKeepsWhatWasRead)
{
    std::string text = "<backdrops>\n";
    // The loop includes the limit itself, so the text holds one backdrop more than is allowed.
    for (size_t index = 0; index <= CBackdropFile::kMaxBackdrops; ++index)
    {
        text += "<backdrop>\nid = " + std::to_string(index) + "\n</backdrop>\n";
    }
    text += "</backdrops>\n";
    SkyBoxDescList descriptions;
    EXPECT_FALSE(CBackdropFile().LoadText("many.txt", text, descriptions));
    ASSERT_EQ(descriptions.size(), CBackdropFile::kMaxBackdrops);
    // Ids count up from 0, so the last one kept shows that the surplus section was dropped and not
    // an earlier one.
    EXPECT_EQ(descriptions.back()->m_Id, CBackdropFile::kMaxBackdrops - 1);
}

TEST(BackdropFileTest, AMissingFileFailsAndLeavesTheListAlone)
{
    SkyBoxDescList descriptions;
    // An entry put in beforehand shows whether a failed load clears or extends the list.
    descriptions.push_back(std::make_unique<SSkyBoxDesc>());
    // No data is mounted in this test.
    EXPECT_FALSE(CBackdropFile().Load(descriptions));
    EXPECT_EQ(descriptions.size(), 1u);
}

} // namespace
