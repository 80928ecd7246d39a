/*
 * Checks the conversions between HSV and RGB in both directions, with hue, saturation and value
 * all on a scale from 0 to 1. Both suites share ConversionCase and ExpectNear, and a Triple stands
 * for either colour form, depending on the side of the conversion. A separate test covers the
 * variant that takes and returns a colour with alpha.
 */
#include "Graphics/ColourHelpers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

struct Triple
{
    float first;
    float second;
    float third;
};

// The name becomes part of the gtest test name, so it must be unique within its suite and made of
// letters and digits.
struct ConversionCase
{
    const char* name;
    Triple from;
    Triple to;
};

void PrintTo(const ConversionCase& conversion, std::ostream* out)
{
    *out << conversion.name;
}

constexpr float Tolerance = 1e-5f;

void ExpectNear(const Triple& expected, const Triple& actual)
{
    EXPECT_NEAR(expected.first, actual.first, Tolerance);
    EXPECT_NEAR(expected.second, actual.second, Tolerance);
    EXPECT_NEAR(expected.third, actual.third, Tolerance);
}

class HsvToRgbTest : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(HsvToRgbTest, GivesTheSectorsColour)
{
    const ConversionCase& conversion = GetParam();
    // No expected channel is negative, so an output the function fails to write shows up as an
    // error.
    Triple rgb{-1.0f, -1.0f, -1.0f};
    Corvath::HsvToRgb(conversion.from.first, conversion.from.second, conversion.from.third, rgb.first,
                      rgb.second, rgb.third);
    ExpectNear(conversion.to, rgb);
}

// Each sector is a sixth of the hue circle, and the odd twelfths are the sector middles, where the
// changing channel is at 0.5. Only the fraction of the hue counts: -0.25 becomes 0.75, which is
// 9/12 in sector 4. Saturation sets the lowest channel to value x (1 - saturation), so 0.8 x 0.5 =
// 0.4.
INSTANTIATE_TEST_SUITE_P(
    Hues, HsvToRgbTest,
    testing::Values(ConversionCase{"HueZeroIsRed", {0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
                    ConversionCase{"HueOneWrapsToRed", {1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
                    ConversionCase{"HueTwoWrapsToRed", {2.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
                    ConversionCase{"HueMinusOneWrapsToRed", {-1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
                    ConversionCase{"NegativeHueCountsBackFromOne", {-0.25f, 1.0f, 1.0f}, {0.5f, 0.0f, 1.0f}},
                    ConversionCase{"Sector0", {1.0f / 12, 1.0f, 1.0f}, {1.0f, 0.5f, 0.0f}},
                    ConversionCase{"Sector1", {3.0f / 12, 1.0f, 1.0f}, {0.5f, 1.0f, 0.0f}},
                    ConversionCase{"Sector2", {5.0f / 12, 1.0f, 1.0f}, {0.0f, 1.0f, 0.5f}},
                    ConversionCase{"Sector3", {7.0f / 12, 1.0f, 1.0f}, {0.0f, 0.5f, 1.0f}},
                    ConversionCase{"Sector4", {9.0f / 12, 1.0f, 1.0f}, {0.5f, 0.0f, 1.0f}},
                    ConversionCase{"Sector5", {11.0f / 12, 1.0f, 1.0f}, {1.0f, 0.0f, 0.5f}},
                    ConversionCase{"SaturationAndValueScale", {0.0f, 0.5f, 0.8f}, {0.8f, 0.4f, 0.4f}},
                    ConversionCase{"NoSaturationIsGrey", {0.6f, 0.0f, 0.3f}, {0.3f, 0.3f, 0.3f}}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

class RgbToHsvTest : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(RgbToHsvTest, GivesHueSaturationAndValue)
{
    const ConversionCase& conversion = GetParam();
    // As above, -1 exposes an output left unwritten; grey and black must still set hue and
    // saturation to 0.
    Triple hsv{-1.0f, -1.0f, -1.0f};
    Corvath::RgbToHsv(conversion.from.first, conversion.from.second, conversion.from.third, hsv.first,
                      hsv.second, hsv.third);
    ExpectNear(conversion.to, hsv);
}

// Hue is an offset of 0, 2 or 4 for a red, green or blue maximum, plus the difference of the other
// two channels over the spread, all divided by 6. For (0, 0.8, 0.4) that is (2 + 0.4 / 0.8) / 6 =
// 5/12. For (1, 0, 0.5) it is -0.5 / 6, below zero, and adding 1 gives 11/12. Black has a maximum
// of 0, so saturation cannot be found by dividing by it.
INSTANTIATE_TEST_SUITE_P(
    Colours, RgbToHsvTest,
    testing::Values(ConversionCase{"GreyHasNoHueOrSaturation", {0.4f, 0.4f, 0.4f}, {0.0f, 0.0f, 0.4f}},
                    ConversionCase{"BlackHasNoHueOrSaturation", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                    ConversionCase{"RedWinsATieWithGreen", {0.5f, 0.5f, 0.2f}, {1.0f / 6, 0.6f, 0.5f}},
                    ConversionCase{
                        "RedMaximumBelowZeroWrapsUp", {1.0f, 0.0f, 0.5f}, {11.0f / 12, 1.0f, 1.0f}},
                    ConversionCase{"RedMaximum", {1.0f, 0.5f, 0.0f}, {1.0f / 12, 1.0f, 1.0f}},
                    ConversionCase{"GreenMaximum", {0.0f, 0.8f, 0.4f}, {5.0f / 12, 1.0f, 0.8f}},
                    ConversionCase{"GreenWinsATieWithBlue", {0.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f}},
                    ConversionCase{"BlueMaximum", {0.5f, 0.0f, 1.0f}, {9.0f / 12, 1.0f, 1.0f}},
                    ConversionCase{"PartialSaturation", {0.8f, 0.4f, 0.4f}, {0.0f, 0.5f, 0.8f}}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(HsvToRgbColorTest, ConvertsTheChannelsAndCopiesAlpha)
{
    // Hue 3/12 is the middle of sector 1, where red is half of the value, 0.4, green is the full
    // 0.8 and blue is 0.
    const platform::gpu::ColorValue rgba = Corvath::HsvToRgbColor({3.0f / 12, 1.0f, 0.8f, 0.25f});
    EXPECT_NEAR(0.4f, rgba.r, Tolerance);
    EXPECT_NEAR(0.8f, rgba.g, Tolerance);
    EXPECT_NEAR(0.0f, rgba.b, Tolerance);
    // Alpha takes no part in the arithmetic, so it is compared exactly.
    EXPECT_EQ(0.25f, rgba.a);
}

} // namespace
