// The players screen's way to ban a client computer: no button offers it, the computer popup's handler knows
// it.

#include "HubRig.h"

#include "Interface/Control/Popup.h"

namespace
{
using HubTesting::HubRig;

class HubBanTest : public HubRig
{
};

TEST_F(HubBanTest, TheHostPlayerBansTheChosenComputerByItsAddressThenKicksIt)
{
    // The popup holds two items, so no click yields this choice; the test passes it to
    // OnPopupClosed directly.
    constexpr int32_t kBanChoice = 3;
    const struct
    {
        const char* name;
        bool hostPlayer;
        bool leftBeforeTheAnswer;
        std::vector<uint32_t> banned;
        // What the network layer is told, in order: the running host refuses the address before the kick.
        std::vector<std::string> told;
    } rows[] = {
        {"the host player bans the second computer",
         true,
         false,
         {0x0A000003u},
         {"refuse " + std::to_string(0x0A000003u), "close 8"}},
        {"a player of a client", false, false, {}, {}},
        {"the computer left before the answer", true, true, {}, {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Filled anew for each row, because the last row removes a connection.
        m_Net.m_Connections = {{"Far", 7, 0x0A000002u, 10}, {"Near", 8, 0x0A000003u, 10}};
        m_Net.m_Sent.clear();
        m_Banned.clear();
        SetNetworked(true, 4);
        JoinAs(0, "Ana");
        if (!row.hostPlayer)
        {
            BecomeClient();
            // A client has its list of computers from the host. Here too the host comes first, so
            // row 2 is "Near" in every case.
            m_Hub->SetHostComputers({{"Host", "Far", "Near"}, {0, 10, 10}, {0, -1, -1, -1}});
        }
        Click(Menu(0).GetMainButton(5));
        Click(Menu(0).GetComputerRow(2));
        ASSERT_TRUE(Menu(0).IsPopupOpen(HUB_POPUP_MODIFY_COMPUTER));
        EXPECT_EQ(Menu(0).GetPopup(HUB_POPUP_MODIFY_COMPUTER)->GetItemCount(), 2u) << "Kick and Cancel only";
        if (row.leftBeforeTheAnswer)
        {
            // "Near" goes after the popup has opened on it, so the answer finds no such computer
            // and must neither ban nor kick.
            m_Net.m_Connections.pop_back();
        }
        Menu(0).OnPopupClosed(HUB_POPUP_MODIFY_COMPUTER, kBanChoice);
        EXPECT_EQ(m_Banned, row.banned);
        std::vector<std::string> told;
        for (const std::string& sent : m_Net.m_Sent)
        {
            // rfind with position 0 tests for a prefix; other messages are dropped, and the order
            // of the rest is kept for the comparison.
            if (sent.rfind("close", 0) == 0 || sent.rfind("refuse", 0) == 0)
            {
                told.push_back(sent);
            }
        }
        EXPECT_EQ(told, row.told);
        // Frees slot 0 and restores both hosting flags, which the client row changes, so that the
        // next row starts as a host.
        m_Hub->RemovePlayer(0, false);
        m_Fixture.m_Network.m_Hosting = true;
        m_CoreNet.m_Hosting = true;
    }
}

} // namespace
