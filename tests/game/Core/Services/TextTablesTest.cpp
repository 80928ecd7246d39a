/*
 * Pins down the fixed text tables and what each lookup gives outside its range, which differs from
 * one to the next: tips wrap around, loading steps turn into a number or nothing, difficulties
 * fall to the last name, table entries become empty and message names become UNKNOWN.
 */
#include "Core/Services/TextTables.h"
#include "Core/Services/NameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

TEST(TextTablesTest, TipsAreChosenModuloTheirCount)
{
    EXPECT_STREQ(LoadingTip(0), "Customize your controls using the main menu or the pause menu.");
    EXPECT_STREQ(LoadingTip(82), "Check online for new levels made by other players.");
    EXPECT_STREQ(LoadingTip(84), LoadingTip(0));
    // 0xFFFFFFFF leaves remainder 3 when divided by 84, so the largest index must give tip 3.
    EXPECT_STREQ(LoadingTip(0xFFFFFFFFu), LoadingTip(0xFFFFFFFFu % 84));
    const std::string last = LoadingTip(83);
    EXPECT_NE(last.find(".invalid"), std::string::npos) << "the web site named is one of our own: " << last;
    for (uint32_t i = 0; i < kLoadingTipCount; ++i)
    {
        EXPECT_GT(std::string(LoadingTip(i)).size(), 10u) << i;
    }
}

TEST(TextTablesTest, LoadingStepLabels)
{
    // The first step past the labels of StartUp and Campaign comes back as its own number, 14 and
    // 7. Mission also shows 14 as a number, but has a label at 15 and nothing at 16. A negative
    // step gives an empty string.
    const std::tuple<LoadingScreen, int, const char*> cases[] = {
        {LoadingScreen::StartUp, 0, "Connecting System"},
        {LoadingScreen::StartUp, 13, "Entering QuarnTessel"},
        {LoadingScreen::StartUp, 14, "14"},
        {LoadingScreen::Campaign, 5, "Deploying Fleet"},
        {LoadingScreen::Campaign, 7, "7"},
        {LoadingScreen::Mission, 5, "Entering QuarnTessel"},
        {LoadingScreen::Mission, 14, "14"},
        {LoadingScreen::Mission, 15, "Waiting for other players"},
        {LoadingScreen::Mission, 16, ""},
        {LoadingScreen::StartUp, -1, ""},
    };
    for (const auto& [screen, step, text] : cases)
    {
        EXPECT_STREQ(LoadingText(screen, step), text) << static_cast<int>(screen) << "/" << step;
    }
}

TEST(TextTablesTest, DifficultyNames)
{
    // The last row shows that an index below the range ends at the last name instead of failing.
    const std::pair<int, const char*> cases[] = {
        {0, "Very Easy"}, {1, "Easy"}, {2, "Normal"}, {3, "Hard"}, {4, "Very Hard"}, {-1, "Very Hard"},
    };
    for (const auto& [bit, name] : cases)
    {
        EXPECT_STREQ(DifficultyName(bit), name) << bit;
    }
}

TEST(NameTableTest, EachPartStartsAtItsOffset)
{
    // The parts lie end to end, so the rows test the edges of several of them. Message names begin
    // at 55, which puts message 65 at index 120 and the last one, message 97, at 152; 153 is
    // already past the end.
    const std::pair<int, const char*> cases[] = {
        {0, "Empty"},
        {1, "Weapon Set 1"},
        {11, "CCW Action"},
        {12, "Average Damage Dealt"},
        {18, "Mission Success"},
        {19, "Enemies Killed"},
        {37, "Ability Uses"},
        {38, "VERBOSE"},
        {43, "FATAL"},
        {44, "CORE"},
        {54, "SCRIPT"},
        {55, "MSG_HANDSHAKE"},
        {55 + 60, ""},
        {55 + 65, "SRV_CAPAIGN_RAW_DATA"},
        {152, "SRV_CREATE_TELEPORT_FX"},
        {153, ""},
        {-1, ""},
    };
    for (const auto& [index, name] : cases)
    {
        EXPECT_STREQ(NameTableEntry(index), name) << index;
    }
    const std::pair<uint32_t, const char*> messageCases[] = {
        {32, "CLI_QUIMBO_WINS"},        {54, "SRV_EXIT_MISSION"}, {65, "SRV_CAPAIGN_RAW_DATA"},
        {97, "SRV_CREATE_TELEPORT_FX"}, {98, "UNKNOWN"},          {0xFFFF, "UNKNOWN"},
        {0xFFFFFFFF, "UNKNOWN"},
    };
    for (const auto& [id, name] : messageCases)
    {
        EXPECT_STREQ(NetMessageName(id), name) << id;
    }
    // The eight ids inside the range that carry no message.
    std::vector<uint32_t> unnamed;
    // Message 60 is an empty entry at index 115 of the table, yet NetMessageName gives UNKNOWN for
    // it. Collecting all such ids from 0 to 97 also catches a name that moved by one place.
    for (uint32_t id = 0; id < 98; ++id)
    {
        if (std::string_view(NetMessageName(id)) == "UNKNOWN")
        {
            unnamed.push_back(id);
        }
    }
    EXPECT_EQ(unnamed, (std::vector<uint32_t>{60, 61, 62, 71, 72, 73, 74, 86}));
}

} // namespace
