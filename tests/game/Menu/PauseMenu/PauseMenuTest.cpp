/*
 * Runs a real pause menu inside a started mission of fakes and checks what opening, paging,
 * confirming and closing do to the menu, the mission and the program around them. Start presses
 * travel through the mission's host and take effect in its next update, while most buttons are
 * pressed by firing their event directly, and a few tests move and click the fake mouse instead.
 * Players are added before Make, which builds and starts the mission; objectives are created on
 * the mission that Make returns. Results are read from the menu's controls, the mission's clock
 * and mode, and the counters of the recording fakes.
 */
#include "PauseMenuFixture.h"

#include "Menu/MainMenu/MenuColours.h"
#include "Menu/MainMenu/MenuSounds.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <algorithm>
#include <string>

using namespace PauseTesting;

namespace
{

class PauseMenuTest : public PauseMenuFixture
{
};

TEST_F(PauseMenuTest, AnotherPlayersStartDoesNothingAndTheOwnersClosesItAndTheClockRunsAgain)
{
    IMissionPlayer& first = AddPlayerWithProfile(0, "Ada");
    AddPlayerWithProfile(1, "Brin");
    Make();
    // Makes sure that the clock ran beforehand, so that the stop seen below comes from opening the
    // menu.
    ASSERT_TRUE(ClockRuns());

    PressStart(0);
    ASSERT_TRUE(m_Menu->IsOpen());
    EXPECT_EQ(m_Menu->GetOwner(), &first);
    EXPECT_FALSE(ClockRuns()) << "alone on this computer the game stops";

    // The menu is already open for slot 0, so Start from controller 1 must neither close it nor
    // hand it to another owner.
    PressStart(1);
    EXPECT_TRUE(m_Menu->IsOpen());
    EXPECT_EQ(m_Menu->GetOwner(), &first);
    EXPECT_FALSE(ClockRuns());

    PressStart(0);
    EXPECT_FALSE(m_Menu->IsOpen());
    EXPECT_TRUE(ClockRuns());
}

TEST_F(PauseMenuTest, HostingWithAClientTheClockRunsOnAndClosingSendsTheUnpause)
{
    // A host with a client connected may not stop time for the others, so here the clock has to
    // run on behind the open menu.
    m_Networked = true;
    m_Network.m_Host = true;
    m_Network.m_Clients = true;
    AddPlayerWithProfile(0, "Ada");
    Make();
    PressStart(0);
    ASSERT_TRUE(m_Menu->IsOpen());
    EXPECT_TRUE(ClockRuns());
    // Opening sends no message; the single one expected at the end therefore belongs to the
    // closing.
    EXPECT_TRUE(m_Network.m_Sent.empty());

    PressStart(0);
    EXPECT_FALSE(m_Menu->IsOpen());
    ASSERT_EQ(m_Network.m_Sent.size(), 1u);
    EXPECT_EQ(m_Network.m_Sent[0].m_Id, IMissionNetwork::kUnpause);
}

TEST_F(PauseMenuTest, WhileTheMenuIsOpenTheLocalPlayersTakeNoInput)
{
    m_Networked = true;
    AddPlayerWithProfile(0, "Ada");
    Make();
    m_Mission->SetRunning();
    PressStart(0);
    // Emptied after the menu has opened, so that a blocked entry found below was written by a
    // frame that ran with the menu open.
    m_Log.clear();
    Steps(1);
    EXPECT_NE(std::find(m_Log.begin(), m_Log.end(), "player 0 blocked"), m_Log.end());
}

struct SViewportRow
{
    const char* name;
    int32_t width;
    int32_t height;
    // Edges in the order left, top, right, bottom, not a position with a size.
    SMenuViewport expected;
};

class PauseViewportTest : public PauseMenuFixture, public testing::WithParamInterface<SViewportRow>
{
};

TEST_P(PauseViewportTest, TheMenuKeepsToTheLargestCentredFourByThreeRectangle)
{
    // The viewport depends on the window's size alone, so no player is added and the menu stays
    // closed.
    Make(GetParam().width, GetParam().height);
    EXPECT_EQ(m_Menu->GetViewport(), GetParam().expected);
    // The resize is given to the mission and not to the menu, which proves that the mission passes
    // it on. As 800 x 600 is exactly four by three, the whole window is expected.
    m_Mission->Resize(0, 0, 800, 600);
    EXPECT_EQ(m_Menu->GetViewport(), (SMenuViewport{0, 0, 800, 600})) << "the mission's resize reaches it";
}

// Wide: a height of 720 allows a width of 960, the 320 left over are split into 160 on each side,
// and the right edge is 160 + 960 = 1120. Tall: a width of 1024 allows a height of 768, which
// leaves 128 above and below, and the bottom edge is 896.
INSTANTIATE_TEST_SUITE_P(Windows, PauseViewportTest,
                         testing::Values(SViewportRow{"Exact", 1024, 768, {0, 0, 1024, 768}},
                                         SViewportRow{"Wide", 1280, 720, {160, 0, 1120, 720}},
                                         SViewportRow{"Tall", 1024, 1024, {0, 128, 1024, 896}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseMenuTest, AMissionWithoutObjectivesShowsOnlyNoObjectives)
{
    AddPlayerWithProfile(0, "Ada");
    Make();
    PressStart(0);
    m_Menu->ShowPage(PAUSE_OBJECTIVES);
    EXPECT_TRUE(m_Menu->GetNoObjectives()->IsVisible());
    // Hidden boxes are not enough: the texts must be empty too, or a row could show a description
    // without its box.
    for (size_t row = 0; row < CPauseMenu::kObjectiveRows; ++row)
    {
        EXPECT_FALSE(m_Menu->GetObjectiveCheck(row)->IsVisible());
        EXPECT_STREQ(m_Menu->GetObjectiveText(row)->GetText(), "");
    }
}

TEST_F(PauseMenuTest, ASecretObjectiveShowsOnlyOnceItIsCompleteAndThenChecked)
{
    AddPlayerWithProfile(0, "Ada");
    CMission& mission = Make();
    SObjective* const open = mission.CreateObjective();
    open->m_Description = "Find the relay";
    SObjective* const secret = mission.CreateObjective();
    secret->m_Description = "Spare the freighter";
    secret->m_Secret = true;
    SObjective* const inactive = mission.CreateObjective();
    inactive->m_Description = "Not yet";
    inactive->m_Active = false;
    PressStart(0);
    m_Menu->ShowPage(PAUSE_OBJECTIVES);
    EXPECT_FALSE(m_Menu->GetNoObjectives()->IsVisible());
    // The text carries a colour code in front of the description, so the expected string is built
    // with the same prefix.
    EXPECT_EQ(std::string(m_Menu->GetObjectiveText(0)->GetText()),
              MenuColours::kNormal + std::string("Find the relay"));
    EXPECT_TRUE(m_Menu->GetObjectiveCheck(0)->IsVisible());
    EXPECT_EQ(m_Menu->GetObjectiveCheck(0)->GetState(), 0);
    // Neither the unfinished secret nor the inactive objective may take row 1.
    EXPECT_STREQ(m_Menu->GetObjectiveText(1)->GetText(), "");
    EXPECT_FALSE(m_Menu->GetObjectiveCheck(1)->IsVisible());
    EXPECT_FALSE(m_Menu->GetObjectiveCheck(2)->IsVisible()) << "an inactive objective is not listed";

    secret->m_Complete = true;
    // The page is left and shown again before its rows are read, so the test asks nothing of a
    // page that stays open while an objective changes.
    m_Menu->ShowPage(PAUSE_TITLE);
    m_Menu->ShowPage(PAUSE_OBJECTIVES);
    EXPECT_TRUE(m_Menu->GetObjectiveCheck(1)->IsVisible());
    EXPECT_EQ(m_Menu->GetObjectiveCheck(1)->GetState(), 1);
}

TEST_F(PauseMenuTest, TheObjectivesBoxesCannotBeChangedByAClick)
{
    AddPlayerWithProfile(0, "Ada");
    CMission& mission = Make();
    mission.CreateObjective()->m_Description = "Find the relay";
    PressStart(0);
    m_Menu->ShowPage(PAUSE_OBJECTIVES);
    // A full click with the pointer over the box, which would turn a box that takes input to state
    // 1.
    ClickOn(*m_Menu->GetObjectiveCheck(0));
    EXPECT_EQ(m_Menu->GetObjectiveCheck(0)->GetState(), 0);
}

TEST_F(PauseMenuTest, OpenedForNoPlayerControlsAndProfileAreDisabledAndTheNameIsEmpty)
{
    AddPlayerWithProfile(0, "Ada");
    Make();
    // No player sits in slot 3. The menu opens all the same, with a null owner, so whatever needs
    // an owner's controller or profile has to be switched off.
    PressStart(3);
    ASSERT_TRUE(m_Menu->IsOpen());
    EXPECT_EQ(m_Menu->GetOwner(), nullptr);
    EXPECT_FALSE(m_Menu->GetTitleButtons()[PAUSE_CONTROLS]->IsEnabled());
    EXPECT_FALSE(m_Menu->GetTitleButtons()[PAUSE_PROFILE]->IsEnabled());
    EXPECT_STREQ(m_Menu->GetNameLabel()->GetText(), "");

    // The same controller closes the ownerless menu. Opening it again for slot 0 shows that the
    // buttons and the name are set anew for the new owner and do not keep the disabled state.
    PressStart(3);
    PressStart(0);
    EXPECT_TRUE(m_Menu->GetTitleButtons()[PAUSE_CONTROLS]->IsEnabled());
    EXPECT_TRUE(m_Menu->GetTitleButtons()[PAUSE_PROFILE]->IsEnabled());
    EXPECT_EQ(std::string(m_Menu->GetNameLabel()->GetText()), MenuColours::kNormal + std::string("Ada"));
}

TEST_F(PauseMenuTest, ResumeClosesTheMenuWhoeverOpenedIt)
{
    AddPlayerWithProfile(0, "Ada");
    Make();
    PressStart(0);
    m_Menu->GetTitleButtons()[0]->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_FALSE(m_Menu->IsOpen());
    EXPECT_TRUE(ClockRuns());
}

TEST_F(PauseMenuTest, RestartsConfirmIsDisabledEvenOnTheHost)
{
    AddPlayerWithProfile(0, "Ada");
    Make();
    // Rules out being a client as the reason for the disabled button.
    ASSERT_TRUE(m_Mission->IsHosting());
    PressStart(0);
    m_Menu->ShowPage(PAUSE_RESTART);
    EXPECT_FALSE(m_Menu->GetRestartConfirm()->IsEnabled());
}

TEST_F(PauseMenuTest, QuitGameConfirmEndsTheProgram)
{
    AddPlayerWithProfile(0, "Ada");
    Make();
    PressStart(0);
    m_Menu->ShowPage(PAUSE_QUIT);
    // The quit page's button leads to the shared confirm page, where the picture of the same index
    // shows which choice is pending. The confirm button has no index of its own and acts on that
    // pending choice.
    m_Menu->GetQuitButton(2)->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAUSE_CONFIRM);
    EXPECT_TRUE(m_Menu->GetConfirmPicture(2)->IsVisible());
    EXPECT_FALSE(m_Menu->GetConfirmPicture(1)->IsVisible());
    m_Menu->GetConfirmButton()->FireEvent(Corvath::kButtonCode, 0);
    // Ending the program is counted by the settings fake, and the way back to the main menu by the
    // program fake, so the two outcomes cannot be mistaken for each other.
    EXPECT_EQ(m_Settings->ends, 1);
    EXPECT_EQ(m_Program.m_MainMenuReturns, 0);
    EXPECT_FALSE(m_Menu->IsOpen());
    EXPECT_EQ(m_Mission->GetMode(), CMission::EMode::Ending) << "the mission ends as quit";
}

TEST_F(PauseMenuTest, QuitCampaignConfirmOnAClientReturnsToTheMainMenu)
{
    // Networked but not the host makes this machine a client, which the assertion after Make
    // confirms.
    m_Networked = true;
    m_Network.m_Host = false;
    m_Network.m_Clients = false;
    AddPlayerWithProfile(0, "Ada");
    Make();
    ASSERT_FALSE(m_Mission->IsHosting());
    PressStart(0);
    m_Menu->ShowPage(PAUSE_QUIT);
    EXPECT_FALSE(m_Menu->GetQuitButton(0)->IsEnabled()) << "only the host ends the mission for everyone";
    m_Menu->GetQuitButton(1)->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_TRUE(m_Menu->GetConfirmPicture(1)->IsVisible());
    m_Menu->GetConfirmButton()->FireEvent(Corvath::kButtonCode, 0);
    // A client both ends its campaign and goes back to the main menu, while the program itself
    // keeps running.
    EXPECT_EQ(m_Program.m_CampaignsEnded, 1);
    EXPECT_EQ(m_Program.m_MainMenuReturns, 1);
    EXPECT_EQ(m_Settings->ends, 0);
    EXPECT_FALSE(m_Menu->IsOpen());
}

TEST_F(PauseMenuTest, QuitCampaignOnTheHostEndsTheCampaignButStaysForItsEnd)
{
    AddPlayerWithProfile(0, "Ada");
    Make();
    PressStart(0);
    m_Menu->ShowPage(PAUSE_QUIT);
    m_Menu->GetQuitButton(1)->FireEvent(Corvath::kButtonCode, 0);
    m_Menu->GetConfirmButton()->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(m_Program.m_CampaignsEnded, 1);
    // On the host the same choice ends the campaign without the jump to the main menu, which is
    // the difference from the client's case above.
    EXPECT_EQ(m_Program.m_MainMenuReturns, 0);
}

TEST_F(PauseMenuTest, TheSecondaryButtonPressesThePagesBack)
{
    AddPlayerWithProfile(0, "Ada");
    Make();
    PressStart(0);
    for (const EPausePage page : {PAUSE_OBJECTIVES, PAUSE_SOUND, PAUSE_PROFILE, PAUSE_RESTART, PAUSE_QUIT})
    {
        SCOPED_TRACE(static_cast<int>(page));
        m_Menu->ShowPage(page);
        // Input 1 is held for one frame and released in the next, so that the following page gets
        // a press of its own.
        m_Mouse.Set(1, 1.0f);
        Steps(1);
        m_Mouse.Set(1, 0.0f);
        Steps(1);
        EXPECT_EQ(m_Menu->GetVisiblePage(), PAUSE_TITLE);
    }
}

TEST_F(PauseMenuTest, ThePointerAndAClickPlayTheInterfaceSounds)
{
    AddPlayerWithProfile(0, "Ada");
    Make();
    PressStart(0);
    // Drops the sounds made while the menu opened, so that the counts belong to this click.
    m_Played.clear();
    ClickOn(*m_Menu->GetTitleButtons()[2]);
    EXPECT_NE(std::find(m_Played.begin(), m_Played.end(), MENU_SOUND_ENTER), m_Played.end());
    // The click must sound exactly once, while for the enter sound it is enough that it was
    // played.
    EXPECT_EQ(std::count(m_Played.begin(), m_Played.end(), MENU_SOUND_CLICK), 1);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAUSE_SOUND);
}

} // namespace
