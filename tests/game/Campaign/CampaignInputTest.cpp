// The controlling player's input on the campaign map: travel, the mission choice and its guards.

#include "CampaignDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CampaignTesting;

namespace
{

// Action numbers as the player's controls report them. They differ from the directions MoveCursor
// takes: move right is action 3 here, but travelling east is direction 0.
constexpr uint32_t kMoveUp = 0;
constexpr uint32_t kMoveDown = 1;
constexpr uint32_t kMoveLeft = 2;
constexpr uint32_t kMoveRight = 3;
constexpr uint32_t kOk = 8;
constexpr uint32_t kBack = 9;

// The choice opens only if a slot points to a mission, so the tests need an entry that exists and
// has a name, and nothing more.
struct SMissionEntryStub final : IMissionEntry
{
    std::string GetName() const override { return "Mission"; }
};

// The map is two levels joined by one enabled path, with the cursor on the western one, which has
// a mission. The level and path pointers are not owners; the campaign keeps the records.
class CampaignInputTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    void SetUp() override
    {
        m_Campaign = MakePlayedCampaign({0});
        m_Start = m_Campaign->GetStartLevel();
        m_Start->AddMission()->m_Mission = &m_Entry;
        m_East = m_Campaign->CreateLevel();
        m_East->SetPosition(10.0f, 0.0f);
        m_Path = m_Campaign->CreatePath();
        // End 0 is at the start level's side 0 and end 1 at the eastern level's side 2, so
        // travelling east runs the path forwards and travelling west runs it backwards.
        m_Path->Connect(0, m_Start, 0);
        m_Path->Connect(1, m_East, 2);
        m_Path->SetState(SCampaignPath::kEnabled);
    }

    // One frame with the actions pressed.
    void Frame(std::initializer_list<uint32_t> actions)
    {
        // The actions must be pressed before Update, which reads them. The frame time of 0.01 is
        // short enough that a cursor which sets off is still on its way when Update returns.
        Member(*m_Campaign, 0).Press(actions);
        SetFrameTime(0.01);
        m_Campaign->Update();
    }

    // Compares whole entries, so "hub map hints" does not match "hub clear map hints". It searches
    // everything since the last clear, so a test that asks about one frame clears the journal
    // first.
    bool Journalled(const std::string& entry) const
    {
        return std::find(m_Journal.begin(), m_Journal.end(), entry) != m_Journal.end();
    }

    bool Played(const uint32_t sound) const
    {
        return std::find(m_Sounds.m_Played.begin(), m_Sounds.m_Played.end(), sound) !=
               m_Sounds.m_Played.end();
    }

    // The third component of the map view's position shows whether the view is zoomed in on the
    // choice or out on the map.
    float Zoom() const { return m_Campaign->GetMapView().position[2]; }

    std::unique_ptr<CCampaign> m_Campaign;
    SMissionEntryStub m_Entry;
    SCampaignLevel* m_Start = nullptr;
    SCampaignLevel* m_East = nullptr;
    SCampaignPath* m_Path = nullptr;
};

// While the choice is open, moves neither travel nor close it. Back closes it unless up, down or
// ok is pressed in the same frame; left does not hold it back.
TEST_F(CampaignInputTest, OkOpensTheChoiceAndBackAloneClosesIt)
{
    Frame({kOk});
    ASSERT_TRUE(m_Campaign->IsMissionChoiceOpen());
    EXPECT_TRUE(Played(CCampaign::kSoundOpenChoice));
    EXPECT_FLOAT_EQ(Zoom(), CCampaign::kZoomIn);
    EXPECT_TRUE(Journalled("hub mission panel Level 1"));
    EXPECT_TRUE(Journalled("hub lock"));
    EXPECT_TRUE(Journalled("net move 4"));

    struct SRow
    {
        const char* m_Name;
        std::initializer_list<uint32_t> m_Actions;
        bool m_StaysOpen;
    };
    // The rows share one open choice, so the row that closes it has to be last.
    const SRow rows[] = {
        {"move up does nothing", {kMoveUp}, true},
        {"move right does nothing", {kMoveRight}, true},
        {"back with move up is a slip", {kBack, kMoveUp}, true},
        {"back with move down is a slip", {kBack, kMoveDown}, true},
        {"back with ok is a slip", {kBack, kOk}, true},
        {"back with move left closes", {kBack, kMoveLeft}, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Clearing for every row makes the sound check speak of that row alone. After the loop the
        // journal holds only the closing frame, which the last two checks rely on.
        m_Journal.clear();
        m_Sounds.m_Played.clear();
        Frame(row.m_Actions);
        EXPECT_EQ(m_Campaign->IsMissionChoiceOpen(), row.m_StaysOpen);
        EXPECT_FALSE(m_Campaign->GetCursor().IsTravelling());
        EXPECT_EQ(Played(CCampaign::kSoundCloseChoice), !row.m_StaysOpen);
    }
    EXPECT_FLOAT_EQ(Zoom(), CCampaign::kZoomOut);
    EXPECT_TRUE(Journalled("hub join prompts"));
    EXPECT_TRUE(Journalled("hub unlock"));
}

TEST_F(CampaignInputTest, TheChoiceDoesNotOpenWithoutAMissionOrAProfile)
{
    struct SRow
    {
        const char* m_Name;
        bool m_Mission;
        bool m_Profile;
        bool m_Opens;
    };
    const SRow rows[] = {
        {"a mission and every profile", true, true, true},
        {"no slot with a mission", false, true, false},
        {"a player without a profile", true, false, false},
    };
    // A second player joins so that the missing profile can be someone else's: one player without
    // a profile blocks the choice even though player 0 gives the input.
    CFakeSlotRecord record;
    m_Campaign->AddPlayer(2, record);
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // The slot stays and only its mission is taken away, so a slot alone is not enough to open
        // the choice.
        m_Start->GetMission(0)->m_Mission = row.m_Mission ? &m_Entry : nullptr;
        Member(*m_Campaign, 2).m_Profile =
            row.m_Profile ? std::optional<ProfileId>(ProfileId{}) : std::nullopt;
        m_Sounds.m_Played.clear();
        Frame({kOk});
        EXPECT_EQ(m_Campaign->IsMissionChoiceOpen(), row.m_Opens);
        EXPECT_EQ(Played(CCampaign::kSoundOpenChoice), row.m_Opens);
        EXPECT_FLOAT_EQ(Zoom(), row.m_Opens ? CCampaign::kZoomIn : CCampaign::kZoomOut);
        // Closing the choice returns the view to the map, so the next row starts closed and zoomed
        // out.
        if (row.m_Opens)
        {
            m_Campaign->MoveCursor(CCampaign::kCloseChoice);
        }
    }
}

// JoinPlayer returns the slot given, or -1 if the player is refused. The same record is refused
// while the choice is open and gets slot 1 once it is closed.
TEST_F(CampaignInputTest, JoiningWhileTheChoiceIsOpenGetsNoSlot)
{
    Frame({kOk});
    ASSERT_TRUE(m_Campaign->IsMissionChoiceOpen());
    CFakeSlotRecord record;
    EXPECT_EQ(m_Campaign->JoinPlayer(&record), -1);
    EXPECT_EQ(m_Campaign->GetPlayerCount(), 1);
    m_Campaign->MoveCursor(CCampaign::kCloseChoice);
    EXPECT_EQ(m_Campaign->JoinPlayer(&record), 1);
    EXPECT_EQ(m_Campaign->GetPlayerCount(), 2);
}

// A move needs a path on the side it points to, and that path must be enabled. If either is
// missing, the cursor stays and no travel sound plays.
TEST_F(CampaignInputTest, AMoveSetsOffAlongTheEnabledPathOfThatSide)
{
    struct SRow
    {
        const char* m_Name;
        uint32_t m_Action;
        uint32_t m_PathState;
        bool m_Travels;
    };
    const SRow rows[] = {
        {"right along an enabled path", kMoveRight, SCampaignPath::kEnabled, true},
        {"right along a disabled path", kMoveRight, SCampaignPath::kDisabled, false},
        {"up where there is no path", kMoveUp, SCampaignPath::kEnabled, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Path->SetState(row.m_PathState);
        m_Sounds.m_Played.clear();
        Frame({row.m_Action});
        EXPECT_EQ(m_Campaign->GetCursor().IsTravelling(), row.m_Travels);
        EXPECT_EQ(Played(CCampaign::kSoundTravel), row.m_Travels);
        // A row that travels would leave the cursor at the eastern level, so the travel is
        // finished and the cursor put back on the start level before the next row.
        m_Campaign->GetCursor().FinishTravel();
        m_Campaign->SetStartLevel(m_Start);
    }
}

// The second frame begins with the cursor still under way, so its ok is ignored.
TEST_F(CampaignInputTest, WhileTheCursorTravelsNoInputIsRead)
{
    Frame({kMoveRight});
    ASSERT_TRUE(m_Campaign->GetCursor().IsTravelling());
    Frame({kOk});
    EXPECT_FALSE(m_Campaign->IsMissionChoiceOpen());
}

// Readiness and the shop's permission to move are separate conditions. Each is switched off alone,
// then both are on and the same press sets off.
TEST_F(CampaignInputTest, NoMoveUntilEveryPlayerIsReadyOrWhenMovingIsNotAllowed)
{
    m_Hub->m_Ready = false;
    Frame({kMoveRight});
    EXPECT_FALSE(m_Campaign->GetCursor().IsTravelling());
    EXPECT_TRUE(Journalled("hub clear map hints"));
    m_Hub->m_Ready = true;
    m_Campaign->GetShop().m_AllowMove = false;
    Frame({kMoveRight});
    EXPECT_FALSE(m_Campaign->GetCursor().IsTravelling());
    m_Campaign->GetShop().m_AllowMove = true;
    Frame({kMoveRight});
    EXPECT_TRUE(m_Campaign->GetCursor().IsTravelling());
}

// Update picks the controlling player by the host flag. Without one there is nobody to read moves
// from, so the press has no effect. The label is a colour tag followed by the player's name.
TEST_F(CampaignInputTest, TheHostsOwnPlayerControlsTheCursorAndIsNamedOverIt)
{
    Member(*m_Campaign, 0).m_HostPlayer = false;
    Frame({kMoveRight});
    EXPECT_EQ(m_Campaign->GetControllingPlayer(), nullptr);
    EXPECT_FALSE(m_Campaign->GetCursor().IsTravelling());
    Member(*m_Campaign, 0).m_HostPlayer = true;
    m_Journal.clear();
    Frame({});
    EXPECT_EQ(m_Campaign->GetControllingPlayer(), m_Campaign->GetPlayer(0));
    EXPECT_EQ(m_Campaign->GetNameLabel(), "<0xFF8000>Pilot");
    EXPECT_TRUE(Journalled("hub map hints"));
    // A visible mission panel replaces the map hints, so the hub is told to clear them instead of
    // showing them.
    m_Hub->m_PanelVisible = true;
    m_Journal.clear();
    Frame({});
    EXPECT_TRUE(Journalled("hub clear map hints"));
    EXPECT_FALSE(Journalled("hub map hints"));
}

// Start can be called with the choice open and closes it as back would, with the zoom and the
// sound. The exact sound list shows that nothing else plays, and the network hears "net loaded"
// after all the other calls.
TEST_F(CampaignInputTest, StartingAgainClosesTheChoiceAndRefreshesTheHub)
{
    Frame({kOk});
    ASSERT_TRUE(m_Campaign->IsMissionChoiceOpen());
    m_Journal.clear();
    m_Sounds.m_Played.clear();
    ASSERT_TRUE(m_Campaign->Start());
    EXPECT_FALSE(m_Campaign->IsMissionChoiceOpen());
    EXPECT_FLOAT_EQ(Zoom(), CCampaign::kZoomOut);
    EXPECT_EQ(m_Sounds.m_Played, (std::vector<uint32_t>{CCampaign::kSoundCloseChoice}));
    EXPECT_TRUE(Journalled("hub refresh"));
    EXPECT_TRUE(Journalled("hub join prompts"));
    EXPECT_EQ(m_Journal.back(), "net loaded");
}

// No frame has run, so Update has not yet picked a controlling player. The log is created before
// the call so that it catches the warning.
TEST_F(CampaignInputTest, MovingWithoutAControllingPlayerIsWarnedOf)
{
    CEchoedLog log;
    m_Campaign->MoveCursor(CCampaign::kEast);
    EXPECT_TRUE(log.Contains("[WARN] Source/Campaign/Campaign:")) << log.Text();
    EXPECT_TRUE(log.Contains("WARNING: ControlPlayer is NULL in MoveCursor!")) << log.Text();
    EXPECT_FALSE(log.Contains("Cursor move direction")) << "nothing else is done";
    EXPECT_FALSE(m_Campaign->GetCursor().IsTravelling());
    EXPECT_TRUE(Journalled("net move 0")) << "the host still tells the clients";
}

// The unfinished trip east is completed first, then the cursor leaves for the west. That begins at
// end 1 of the path, so it travels backwards, and GetLevel names the level it left until it
// arrives.
TEST_F(CampaignInputTest, ACursorStillTravellingArrivesBeforeTheNextMove)
{
    Frame({kMoveRight});
    ASSERT_TRUE(m_Campaign->GetCursor().IsTravelling());
    CEchoedLog log;
    m_Campaign->MoveCursor(CCampaign::kWest);
    EXPECT_TRUE(log.Contains("Cursor move direction 2")) << log.Text();
    EXPECT_EQ(m_Campaign->GetCursor().GetLevel(), m_East) << "arrived, then set off back";
    EXPECT_TRUE(m_Campaign->GetCursor().IsTravelling());
    EXPECT_FALSE(m_Campaign->GetCursor().IsForward());
}

} // namespace
