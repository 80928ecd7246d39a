// The editor's label of the primary layer.

#include "Map/MapLayer.h"

#include <gtest/gtest.h>

namespace
{

TEST(MapLayerLabelTest, ThePrimaryLayerShowsPrimaryInWhiteBetweenGreyBrackets)
{
    CMapLayer layer;
    layer.SetName("Layer 1");
    EXPECT_EQ(FormatPrimaryLayerLabel(layer), "Layer 1 <0xFFAAAAAA>(<0xFFFFFFFF>Primary<0xFFAAAAAA>)");
}

// The colour marks count towards the limit too. The tail is 46 characters, so a name of 81 just
// fits, a name of 82 costs the closing bracket, and a name of 200 is itself cut to 127 with no
// tail left.
TEST(MapLayerLabelTest, ALabelIsCutAfter127Characters)
{
    struct SRow
    {
        const char* m_Name;
        size_t m_NameLength;
        std::string m_Expected;
    };
    const std::string tail = " <0xFFAAAAAA>(<0xFFFFFFFF>Primary<0xFFAAAAAA>)";
    const size_t fitting = 127 - tail.size();
    const SRow rows[] = {
        {"fits exactly", fitting, std::string(fitting, 'n') + tail},
        {"one over", fitting + 1, std::string(fitting + 1, 'n') + tail.substr(0, tail.size() - 1)},
        {"long name", 200, std::string(127, 'n')},
    };
    for (const SRow& row : rows)
    {
        // Adds the row's name to a failure of either check below, which would not tell the rows
        // apart.
        SCOPED_TRACE(row.m_Name);
        CMapLayer layer;
        layer.SetName(std::string(row.m_NameLength, 'n'));
        const std::string label = FormatPrimaryLayerLabel(layer);
        EXPECT_LE(label.size(), 127u);
        EXPECT_EQ(label, row.m_Expected);
    }
}

} // namespace
