// Which of this computer's controllers a hub slot record, and the player holding it, say they play with:
// the mission finds the player whose pad pressed Start by it, whatever slot the player joined.

#include "Menu/CampaignMenu/HubSlotRecord.h"
#include "Player/Player.h"
#include "Player/PlayerHud.h"

#include "Input/GameController.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace
{
struct SControllerRow
{
    const char* name;
    bool hasController;
    int32_t index;
    int32_t playerSlot;
    int32_t expected;
};

constexpr std::array<SControllerRow, 4> kRows{{
    {"the first pad in the first slot", true, 0, 0, 0},
    {"the second pad joined the first free slot", true, 1, 0, 1},
    {"the fourth pad in the third slot", true, 3, 2, 3},
    {"a record without a controller", false, 2, 2, -1},
}};

TEST(HubSlotRecordTest, ThePlayerPlaysWithTheControllerOfItsRecordNotOfItsSlot)
{
    for (const SControllerRow& row : kRows)
    {
        SCOPED_TRACE(row.name);
        Corvath::CGameController pad;
        CHubSlotRecord record(row.hasController ? &pad : nullptr, row.index, "Desk", {});
        EXPECT_EQ(record.GetControllerIndex(), row.expected);
        CPlayer player(row.playerSlot, nullptr, nullptr);
        player.SetController(&record);
        EXPECT_EQ(player.GetController(), row.expected);
    }
}

TEST(HubSlotRecordTest, APlayerWithoutARecordPlaysWithNoController)
{
    const CPlayer player(1, nullptr, nullptr);
    EXPECT_EQ(player.GetController(), -1);
}
} // namespace
