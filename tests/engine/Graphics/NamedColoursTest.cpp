/*
 * Checks the table of named colours and the lookup by name, for narrow and wide text and through
 * the colour tags of drawn texts. The table itself supplies the names for the lookup test, and a
 * few fixed values guard against a table that is wrong but consistent.
 */
#include "Graphics/NamedColours.h"
#include "Graphics/TextColourTags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace
{

using Corvath::NamedColour;
using Corvath::NamedColours;
using Corvath::SNamedColour;

std::string Upper(std::string_view name)
{
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](const char c)
                   { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return upper;
}

// Every other letter raised, as a wide string.
std::u16string MixedWide(std::string_view name)
{
    std::u16string wide;
    for (size_t i = 0; i < name.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(name[i]);
        // Letters at even positions are raised, so "white" becomes "WhItE".
        wide.push_back(static_cast<char16_t>(i % 2 == 0 ? std::toupper(c) : c));
    }
    return wide;
}

TEST(NamedColoursTest, ThirteenColoursFromWhiteToBlackWithDistinctNames)
{
    const auto colours = NamedColours();
    ASSERT_EQ(colours.size(), 13u);
    EXPECT_EQ(colours.front().name, "white");
    EXPECT_EQ(colours.front().colour, 0xFFFFFFFFu);
    EXPECT_EQ(colours.back().name, "black");
    EXPECT_EQ(colours.back().colour, 0xFF000000u);
    for (size_t i = 0; i < colours.size(); ++i)
    {
        // The top byte is the alpha, so 0xFF there means fully opaque.
        EXPECT_EQ(colours[i].colour >> 24, 0xFFu) << colours[i].name << " is opaque";
        for (size_t j = i + 1; j < colours.size(); ++j)
        {
            EXPECT_NE(colours[i].name, colours[j].name);
        }
    }
}

TEST(NamedColoursTest, ANameInAnyCaseAndEitherWidthGivesItsColourAlsoAsAColourTag)
{
    for (const SNamedColour& named : NamedColours())
    {
        const std::string upper = Upper(named.name);
        EXPECT_EQ(NamedColour(named.name), named.colour) << named.name;
        EXPECT_EQ(NamedColour(upper), named.colour) << upper;
        EXPECT_EQ(NamedColour(MixedWide(named.name)), named.colour) << named.name << " wide";
        EXPECT_EQ(Corvath::TagColour(std::string_view(upper)), named.colour) << upper << " tag";

        // Read from a text: the tag is hidden and colours the letter after it.
        const std::string text = "<" + upper + ">A";
        // Reading starts at the "<", so the call has to pass over the tag before it can return the
        // letter.
        size_t position = 0;
        platform::gpu::Color colour = 0;
        EXPECT_EQ(Corvath::ReadTextCharacter(std::string_view(text), position, Corvath::kTagsHidden, colour),
                  'A');
        EXPECT_EQ(colour, named.colour) << text;
    }
    EXPECT_EQ(NamedColour("RED"), 0xFFFF0000u);
    EXPECT_EQ(NamedColour(u"DarkBlue"), 0xFF000080u);
}

TEST(NamedColoursTest, OtherNamesGiveNoColour)
{
    // These are near misses: a name cut short, one with a letter too many, another spelling, an
    // inner space and a number. A lookup by prefix would accept some of them.
    for (const char* name : {"", "re", "redd", "gray", "dark red", "whit", "0xFFFF0000", "r\u00e9d"})
    {
        EXPECT_EQ(NamedColour(std::string_view(name)), std::nullopt) << name;
    }
    // A wide character whose low byte is a letter is not that letter.
    EXPECT_EQ(NamedColour(std::u16string_view(u"\u0152ed")), std::nullopt);
}

} // namespace
