/*
 * Checks how display modes are collected from a device and how one is chosen for a request. A
 * listing function stands in for the display: it takes a format and returns the modes offered in
 * it. CollectDisplayModes calls it for one kind after another and numbers the results by kind,
 * FindDisplayMode picks from such a list, and the adapter class joins the two behind its
 * interface. The search cases are a table in which each row gives a list, a kind request and the
 * index of the expected mode.
 */
#include "Graphics/DisplayModeList.h"
#include "Graphics/DisplayModeSearch.h"
#include "Graphics/GraphicsAdapterDX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace Corvath
{

// Stands in the namespace of DisplayMode because the test library finds it through the argument's
// type; in the unnamed namespace below it would not be found.
void PrintTo(const DisplayMode& mode, std::ostream* out)
{
    *out << mode.width << "x" << mode.height << "@" << mode.refreshRate << " kind " << mode.formatKind;
}

} // namespace Corvath

namespace
{

using Corvath::DisplayMode;
using platform::gpu::Format;

// Negative, so it cannot be mistaken for an index into the modes.
constexpr int32_t NoMode = -1;

struct SearchCase
{
    const char* name;
    std::vector<DisplayMode> modes;
    int32_t kindRequest;
    int32_t expectedIndex; // into modes, or NoMode
};

void PrintTo(const SearchCase& search, std::ostream* out)
{
    *out << search.name;
}

// Every case asks for 1024x768 at 60 Hz.
constexpr int32_t Width = 1024;
constexpr int32_t Height = 768;
// Modes at 75 or 85 Hz in the cases are therefore off the requested rate.
constexpr int32_t Rate = 60;

class FindDisplayModeTest : public testing::TestWithParam<SearchCase>
{
};

TEST_P(FindDisplayModeTest, PicksTheBestMatch)
{
    const SearchCase& search = GetParam();
    const DisplayMode* const found =
        Corvath::FindDisplayMode(search.modes, Width, Height, search.kindRequest, Rate);
    if (search.expectedIndex == NoMode)
    {
        EXPECT_EQ(nullptr, found);
        return;
    }
    // Addresses are compared, not values: the result must point into the given list, and a list
    // may hold modes that differ in nothing the request asks for.
    EXPECT_EQ(&search.modes[static_cast<size_t>(search.expectedIndex)], found);
}

// Size and kind decide which modes are candidates. Among them a mode at the rate beats one off it,
// then the higher kind wins, then the earlier place. So kind 0 at 60 Hz is kept over kind 5 at 75
// Hz, while of 75 Hz with kind 0 and 85 Hz with kind 4 the second wins, although its rate is
// further off. A request from 0 to 6 names one kind, the sixteen-bit request covers 0 to 2 and the
// thirty-two-bit one 3 to 5; 7 and -1 restrict nothing.
INSTANTIATE_TEST_SUITE_P(
    Requests, FindDisplayModeTest,
    testing::Values(
        SearchCase{"SixteenBitRequestOnThirtyTwoBitOnlySizeFindsNothing",
                   {{Width, Height, Rate, 3}, {Width, Height, Rate, 4}, {800, 600, Rate, 0}},
                   Corvath::SixteenBitKindRequest,
                   NoMode},
        SearchCase{"AnyKindAtTheRatePicksTheHighestKind",
                   {{Width, Height, Rate, 3}, {Width, Height, Rate, 4}, {Width, Height, Rate, 6}},
                   Corvath::AnyKindRequest,
                   2},
        SearchCase{"OfTwoEqualModesOnlyTheSecondAtTheRateWins",
                   {{Width, Height, 75, 3}, {Width, Height, Rate, 3}},
                   Corvath::AnyKindRequest,
                   1},
        SearchCase{"AModeOffTheRateNeverReplacesOneAtIt",
                   {{Width, Height, Rate, 0}, {Width, Height, 75, 5}},
                   Corvath::AnyKindRequest,
                   0},
        SearchCase{"NeitherAtTheRateTheHigherKindWins",
                   {{Width, Height, 75, 0}, {Width, Height, 85, 4}},
                   Corvath::AnyKindRequest,
                   1},
        SearchCase{"OnEqualStandingTheEarlierModeStays",
                   {{Width, Height, 75, 4}, {Width, Height, 85, 4}},
                   Corvath::AnyKindRequest,
                   0},
        SearchCase{"OtherSizesAreNoCandidates",
                   {{Width, 600, Rate, 3}, {800, Height, Rate, 3}},
                   Corvath::AnyKindRequest,
                   NoMode},
        SearchCase{"SixteenBitRequestTakesKindsZeroToTwo",
                   {{Width, Height, Rate, 0}, {Width, Height, Rate, 2}, {Width, Height, Rate, 3}},
                   Corvath::SixteenBitKindRequest,
                   1},
        SearchCase{"ThirtyTwoBitRequestLeavesOutKindSix",
                   {{Width, Height, Rate, 2}, {Width, Height, Rate, 5}, {Width, Height, Rate, 6}},
                   Corvath::ThirtyTwoBitKindRequest,
                   1},
        SearchCase{"AKindRequestNeedsThatVeryKind",
                   {{Width, Height, Rate, 3}, {Width, Height, Rate, 4}, {Width, Height, Rate, 5}},
                   4,
                   1},
        SearchCase{"KindZeroIsAKindRequest", {{Width, Height, Rate, 0}, {Width, Height, Rate, 1}}, 0, 0},
        SearchCase{
            "AnUnknownRequestTakesAnyKind", {{Width, Height, Rate, 1}, {Width, Height, Rate, 6}}, 7, 1},
        SearchCase{
            "ANegativeRequestTakesAnyKind", {{Width, Height, Rate, 6}, {Width, Height, Rate, 1}}, -1, 0},
        SearchCase{"NoModesFindNothing", {}, Corvath::AnyKindRequest, NoMode}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// A display offering 800x600 and 1024x768 in X8R8G8B8 and 640x480 in R5G6B5.
std::vector<platform::gpu::DisplayMode> ListTwoFormats(const Format format)
{
    switch (format)
    {
    case Format::X8R8G8B8:
        return {{800, 600, 60, format}, {1024, 768, 75, format}};
    case Format::R5G6B5:
        return {{640, 480, 0, format}};
    default:
        // A format the display does not offer gives an empty list, which adds no modes and does
        // not end the collecting.
        return {};
    }
}

TEST(CollectDisplayModesTest, ListsKindByKindWithX8R8G8B8UnderKindsThreeAndSix)
{
    // The second number of each kind's block is the order of the listing: one mode for kind 0,
    // then the two X8R8G8B8 modes under kind 3 and once more under kind 6, five in all. The
    // refresh rate of 0 is passed on unchanged.
    const std::vector<DisplayMode> expected{
        {640, 480, 0, 0}, {800, 600, 60, 3}, {1024, 768, 75, 3}, {800, 600, 60, 6}, {1024, 768, 75, 6}};
    EXPECT_EQ(expected, Corvath::CollectDisplayModes(ListTwoFormats));
}

TEST(CollectDisplayModesTest, AsksForEveryKindsFormatInOrder)
{
    std::vector<Format> asked;
    const auto record = [&asked](const Format format)
    {
        asked.push_back(format);
        return std::vector<platform::gpu::DisplayMode>{};
    };
    EXPECT_TRUE(Corvath::CollectDisplayModes(record).empty());
    // The position in this list is the kind's number, so X8R8G8B8 stands at 3 and at 6. Empty
    // answers do not cut the questions short.
    const std::vector<Format> expected{Format::R5G6B5,   Format::X1R5G5B5, Format::A1R5G5B5,
                                       Format::X8R8G8B8, Format::A8R8G8B8, Format::A2R10G10B10,
                                       Format::X8R8G8B8};
    EXPECT_EQ(expected, asked);
}

TEST(CDXGraphicsAdapterTest, OffersTheListedModes)
{
    Corvath::CDXGraphicsAdapter adapter;
    adapter.Initialize(1, "Test display", ListTwoFormats);
    // The calls go through the interface to show that it offers the same modes as the class behind
    // it.
    const Corvath::IGraphicsAdapter& asInterface = adapter;

    EXPECT_EQ(1, adapter.GetAdapterIndex());
    EXPECT_STREQ("Test display", asInterface.GetDescription());
    ASSERT_EQ(5, asInterface.GetModeCount());
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    EXPECT_EQ((DisplayMode{1024, 768, 75, 3}), asInterface.GetMode(2));
    // Modes 2 and 4 both fit in size and rate; the last has kind 6 against 3 and wins.
    EXPECT_EQ(&asInterface.GetMode(4), asInterface.FindMode(1024, 768, Corvath::AnyKindRequest, 75));
    // The one sixteen-bit mode is 640x480, so this size has no candidate.
    EXPECT_EQ(nullptr, asInterface.FindMode(1024, 768, Corvath::SixteenBitKindRequest, 75));
}

TEST(CDXGraphicsAdapterTest, CutsALongDescriptionTo511Characters)
{
    Corvath::CDXGraphicsAdapter adapter;
    adapter.Initialize(0, std::string(600, 'a'), ListTwoFormats);
    // Measuring with strlen also shows that the cut text still ends in a zero.
    EXPECT_EQ(Corvath::CDXGraphicsAdapter::MaxDescriptionLength, std::strlen(adapter.GetDescription()));
}

TEST(CDXGraphicsAdapterTest, RefusesANegativeAdapterIndex)
{
    Corvath::CDXGraphicsAdapter adapter;
    EXPECT_FALSE(adapter.Initialize(-1));
}

} // namespace
