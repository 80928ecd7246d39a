/*
 * Checks MenuViewport against a table of window sizes; each expected rectangle reads left, top,
 * right, bottom, so 1280 x 720 gives 160 to 1120, which is 960 wide for 720 high.
 */
#include "Menu/MainMenu/MenuViewport.h"

#include <gtest/gtest.h>

namespace
{

struct SViewportRow
{
    const char* name;
    int32_t width;
    int32_t height;
    SMenuViewport expected;
};

class MenuViewportTest : public testing::TestWithParam<SViewportRow>
{
};

TEST_P(MenuViewportTest, IsTheLargestCentredFourByThreeRectangle)
{
    EXPECT_EQ(MenuViewport(GetParam().width, GetParam().height), GetParam().expected);
}

// Fractions are cut off: 767 * 4 / 3 gives a width of 1022, and of the 201 columns that 1001
// leaves beside 800, 100 go left.
INSTANTIATE_TEST_SUITE_P(Windows, MenuViewportTest,
                         testing::Values(SViewportRow{"FourByThree", 800, 600, {0, 0, 800, 600}},
                                         SViewportRow{"Wide", 1280, 720, {160, 0, 1120, 720}},
                                         SViewportRow{"Tall", 600, 800, {0, 175, 600, 625}},
                                         SViewportRow{"JustWide", 1024, 767, {1, 0, 1023, 767}},
                                         SViewportRow{"OddWide", 1001, 600, {100, 0, 900, 600}},
                                         SViewportRow{"Empty", 0, 0, {0, 0, 0, 0}}),
                         [](const testing::TestParamInfo<SViewportRow>& row) { return row.param.name; });

} // namespace
