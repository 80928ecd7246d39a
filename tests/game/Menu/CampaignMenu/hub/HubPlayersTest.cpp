// The players screen, kicking, quitting and the settings screen.

#include "HubRig.h"

#include "Interface/Control/Popup.h"

namespace
{
using HubTesting::HubRig;
using HubTesting::TextOf;

class HubPlayersTest : public HubRig
{
protected:
    // Counts the visible rows without regard to their place, so tests that care about the order
    // compare the rows themselves as well.
    size_t ShownComputerRows(const int32_t slot) const
    {
        size_t shown = 0;
        for (size_t row = 0; row < CPlayerCampaignMenu::kComputerRows; ++row)
        {
            shown += Menu(slot).GetComputerRow(row)->IsVisible() ? 1 : 0;
        }
        return shown;
    }
    // Main button 5 leads to the players screen. The click is sent straight to the control, so no
    // frame has to run first.
    void OpenPlayers(const int32_t slot) { Click(Menu(slot).GetMainButton(5)); }
};

TEST_F(HubPlayersTest, AComputerNotNetworkedShowsOneRowAndNoOpenRows)
{
    // Four computers are allowed, but without a network that number must not bring up open rows:
    // one row for this computer is expected.
    SetNetworked(false, 4);
    JoinAs(0, "Ana");
    JoinAs(1, "Bo");
    OpenPlayers(0);
    ASSERT_TRUE(Menu(0).IsScreenVisible(HUB_PLAYERS));
    EXPECT_EQ(ShownComputerRows(0), 1u);
    EXPECT_EQ(ButtonCaption(*Menu(0).GetComputerRow(0)), "<0xFFAAAAAA>Desk");
    EXPECT_EQ(TextOf(Menu(0).GetLatencyText(0)), "<0xFF00FF00>0");
    EXPECT_EQ(ButtonCaption(*Menu(0).GetPlayerRow(0)), "<0xFFAAAAAA>Ana");
    EXPECT_EQ(ButtonCaption(*Menu(0).GetPlayerRow(1)), "<0xFFAAAAAA>Bo");
    EXPECT_FALSE(Menu(0).GetPlayerRow(2)->IsVisible());
}

TEST_F(HubPlayersTest, TheHostListsItsConnectionsWithLatencyColoursThenOpenSlots)
{
    // The latencies sit on both sides of the colour limits: 100 is still green, 101 and 200 are
    // yellow, 201 is red. The connections are set before the screen is opened.
    m_Net.m_Connections = {{"Far", 1, 0x0A000002u, 100},
                           {"Near", 2, 0x0A000003u, 101},
                           {"Deep", 3, 0x0A000004u, 200},
                           {"Moon", 4, 0x0A000005u, 201}};
    // Six computers are this one, the four connections and one place left over, which becomes the
    // "Open" row.
    SetNetworked(true, 6);
    JoinAs(0, "Ana");
    OpenPlayers(0);
    const std::pair<const char*, const char*> rows[] = {
        {"<0xFFAAAAAA>Desk", "<0xFF00FF00>0"},   {"<0xFFAAAAAA>Far", "<0xFF00FF00>100"},
        {"<0xFFAAAAAA>Near", "<0xFFFFFF00>101"}, {"<0xFFAAAAAA>Deep", "<0xFFFFFF00>200"},
        {"<0xFFAAAAAA>Moon", "<0xFFFF0000>201"}, {"<0xFF606060>Open", ""},
    };
    EXPECT_EQ(ShownComputerRows(0), std::size(rows));
    for (size_t row = 0; row < std::size(rows); ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_EQ(ButtonCaption(*Menu(0).GetComputerRow(row)), rows[row].first);
        EXPECT_EQ(TextOf(Menu(0).GetLatencyText(row)), rows[row].second);
    }
    // The open row is visible but has no computer behind it, so it must not take clicks.
    EXPECT_FALSE(Menu(0).GetComputerRow(5)->IsEnabled());
    EXPECT_EQ(m_Net.m_Sent.front(), "players") << "the host sends its list first";
    // Connection 0 is shown in row 1, since row 0 is the host itself. One frame is enough to bring
    // the new number and its colour to the screen.
    m_Net.m_Connections[0].m_Latency = 250;
    Frame();
    EXPECT_EQ(TextOf(Menu(0).GetLatencyText(1)), "<0xFFFF0000>250") << "latencies follow while shown";
}

TEST_F(HubPlayersTest, AClientListsTheHostsComputersAndSlotsOnlyUnderListedComputers)
{
    SetNetworked(true, 4);
    JoinAs(0, "Ana");
    // The player joins while this computer is still the host, and the role changes afterwards.
    BecomeClient();
    SHostComputers list;
    // Far more names than rows: eight rows are expected, and the rest must not be written past the
    // last one.
    list.m_Names.assign(300, "Host");
    // One latency for 300 names. Row 0 shows it, and row 1, which has none, shows a dash in the
    // ordinary colour.
    list.m_Latencies = {30};
    // Slot 0 is on computer 12, beyond the eight rows shown, so there is no row to put its player
    // under. The other slots hold -1.
    list.m_SlotComputers = {12, -1, -1, -1};
    m_Hub->SetHostComputers(list);
    OpenPlayers(0);
    EXPECT_EQ(ShownComputerRows(0), 8u);
    EXPECT_EQ(TextOf(Menu(0).GetLatencyText(0)), "<0xFF00FF00>30");
    EXPECT_EQ(TextOf(Menu(0).GetLatencyText(1)), "<0xFFAAAAAA>-");
    EXPECT_FALSE(Menu(0).GetPlayerRow(0)->IsVisible()) << "an index past the list is under no row";
}

TEST_F(HubPlayersTest, TheHostComputerCannotBeModifiedAndAnotherAsksFirst)
{
    // Two computers behind one router: the kick names the connection, not the shared address.
    m_Net.m_Connections = {{"Far", 7, 0x0A000002u, 10}, {"Twin", 8, 0x0A000002u, 10}};
    SetNetworked(true, 4);
    JoinAs(0, "Ana");
    OpenPlayers(0);
    // Row 0 is the host, so the click brings a notice instead of the question about changing a
    // computer.
    Click(Menu(0).GetComputerRow(0));
    ASSERT_TRUE(Menu(0).IsPopupOpen(HUB_POPUP_NOTICE));
    EXPECT_EQ(Menu(0).GetPopup(HUB_POPUP_NOTICE)->GetMessage(),
              "<0xFFAAAAAA>Cannot modify the host computer!");
    // The notice is answered before the next row is clicked.
    Answer(*Menu(0).GetPopup(HUB_POPUP_NOTICE), 0);
    // Row 2 is the second connection, after the host and serial 7, so the message must carry
    // serial 8. The address could not tell the two apart.
    Click(Menu(0).GetComputerRow(2));
    ASSERT_TRUE(Menu(0).IsPopupOpen(HUB_POPUP_MODIFY_COMPUTER));
    Answer(*Menu(0).GetPopup(HUB_POPUP_MODIFY_COMPUTER), 2);
    EXPECT_EQ(m_Net.m_Sent.back(), "close 8");
}

TEST_F(HubPlayersTest, KickRemovesThePlayerOfTheRowOnlyForTheHostPlayerAndOnlyWhileItIsThere)
{
    struct SRow
    {
        const char* name;
        bool hostPlayer;
        // Whether somebody else sits in the slot by the time the popup is answered.
        bool slotTakenAgain;
        bool kicked;
    };
    const SRow rows[] = {
        {"the host player kicks", true, false, true},
        {"a player of a client", false, false, false},
        {"the kicked player left and another took the slot", true, true, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        JoinAs(0, "Ana");
        JoinAs(1, "Bo");
        // Done after both have joined, so the rows differ in who may kick and not in how the
        // players came in.
        if (!row.hostPlayer)
        {
            BecomeClient();
        }
        OpenPlayers(0);
        Click(Menu(0).GetPlayerRow(1));
        ASSERT_TRUE(Menu(0).IsPopupOpen(HUB_POPUP_MODIFY_PLAYER));
        if (row.slotTakenAgain)
        {
            // The popup was opened for Bo and stays open while Cy takes slot 1. The answer must
            // therefore go by the player it was asked about; going by the slot number would remove
            // Cy.
            m_Hub->RemovePlayer(1, false);
            JoinAs(1, "Cy");
        }
        Answer(*Menu(0).GetPopup(HUB_POPUP_MODIFY_PLAYER), 2);
        EXPECT_EQ(m_Campaign->GetPlayer(1) == nullptr, row.kicked);
        if (row.kicked)
        {
            EXPECT_EQ(m_Hub->GetNoticeText(), "Bo (Desk) has been removed from the Game");
        }
        // Undoes BecomeClient, which clears both flags, so the next row starts as the host again.
        m_Fixture.m_Network.m_Hosting = true;
        m_CoreNet.m_Hosting = true;
        m_Hub->RemovePlayer(0, false);
        m_Hub->RemovePlayer(1, false);
    }
}

TEST_F(HubPlayersTest, QuitPlayerLeavesTheCampaignRunningAndQuitCampaignEndsIt)
{
    struct SRow
    {
        const char* name;
        size_t button;
        bool finished;
        int32_t exits;
    };
    const SRow rows[] = {{"Player", 0, false, 0}, {"Campaign", 1, true, 0}, {"Game", 2, false, 1}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        JoinAs(0, "Ana");
        JoinAs(1, "Bo");
        // The player in slot 1 quits, so slot 0 shows that the others stay in whichever button was
        // used.
        Click(Menu(1).GetQuitButton(row.button));
        ASSERT_TRUE(Menu(1).IsPopupOpen(HUB_POPUP_CHOICE));
        // Answer 0 confirms; the test below uses 1 to cancel.
        Answer(*Menu(1).GetPopup(HUB_POPUP_CHOICE), 0);
        EXPECT_EQ(m_Campaign->GetPlayer(1), nullptr);
        EXPECT_NE(m_Campaign->GetPlayer(0), nullptr);
        // The controllers read the keyboard before every frame of the campaign, as the core's input does.
        for (Corvath::CGameController& pad : m_Pads)
        {
            pad.Update(0.0f, 0.016f);
        }
        // The campaign reports its end through the result of Update, and that happens for the
        // "Campaign" button. Leaving the game goes through the exit callback instead, which
        // m_Exits counts.
        EXPECT_EQ(m_Campaign->Update(), row.finished);
        EXPECT_EQ(m_Exits, row.exits);
        EXPECT_EQ(m_Hub->GetNoticeText(), "Bo (Desk) has left the Game");
        EXPECT_TRUE(Menu(1).IsScreenVisible(HUB_JOIN));
        m_Hub->RemovePlayer(0, false);
        m_Exits = 0;
        // A row may have ended its campaign, so the next one gets a fresh one. The rig's factory
        // points m_Hub at the new hub; a reference to an old menu must not be kept across this.
        m_Campaign = m_Fixture.MakeCampaign();
        m_Campaign->New();
        m_Campaign->Initialize();
    }
}

TEST_F(HubPlayersTest, CancelAsksNothingMore)
{
    JoinAs(0, "Ana");
    Click(Menu(0).GetQuitButton(0));
    Answer(*Menu(0).GetPopup(HUB_POPUP_CHOICE), 1);
    EXPECT_NE(m_Campaign->GetPlayer(0), nullptr);
}

TEST_F(HubPlayersTest, TheSettingsScreenShowsTheGameAndOnlyTheHostKeepsItsSettings)
{
    // The host round comes first because the client round changes the role and does not change it
    // back.
    for (const bool hosting : {true, false})
    {
        SCOPED_TRACE(hosting ? "host" : "client");
        m_Stored.clear();
        if (!hosting)
        {
            BecomeClient();
        }
        Menu(0).ShowSettingsScreen();
        // The value is shown as stars, as many as the host password given by the rig has letters,
        // and not as text.
        EXPECT_EQ(TextOf(Menu(0).GetSettingValue(2)), "<0xFFAAAAAA>***");
        EXPECT_EQ(TextOf(Menu(0).GetSettingValue(3)), "<0xFFAAAAAA>Easy");
        EXPECT_EQ(TextOf(Menu(0).GetSettingValue(6)), "<0xFFAAAAAA>True");
        // Leaving for another screen is the moment at which the settings are stored: one entry for
        // the host and none for a client.
        Menu(0).ShowScreen(HUB_PLAYERS);
        EXPECT_EQ(m_Stored.size(), hosting ? 1u : 0u);
    }
}

TEST_F(HubPlayersTest, APlayerWhoLeavesBeforeChoosingAProfileLeavesNoNotice)
{
    // Start alone puts a player in the slot with no profile chosen yet, so JoinAs would go too far
    // here.
    Tap(0, kStart);
    ASSERT_NE(m_Campaign->GetPlayer(0), nullptr);
    Click(Menu(0).GetProfileCancel());
    Answer(*Menu(0).GetPopup(HUB_POPUP_CHOICE), 0);
    EXPECT_EQ(m_Campaign->GetPlayer(0), nullptr);
    // There is no profile name yet to put into a "has left" message. The slot must also be free to
    // join again.
    EXPECT_FALSE(m_Hub->IsNoticeOpen());
    EXPECT_TRUE(m_Hub->CanJoin(0));
}
} // namespace
