// The settings screen's hidden controls for the most players, the most computers and the network.

#include "HubRig.h"
#include "RemoteSlot.h"
#include "UserChange.h"

#include "Menu/CampaignMenu/HubSettingsControls.h"
#include "Menu/CampaignMenu/HubSlotRecord.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/Slider.h"

namespace
{
using HubTesting::HubRigOf;
using HubTesting::TextOf;
using HubTesting::UserMoves;
using HubTesting::UserToggles;
using ESetting = CHubSettingsControls::ESetting;

enum EChange
{
    MOVE_PLAYERS,
    MOVE_COMPUTERS,
    TURN_NETWORK_OFF,
};

struct SChange
{
    const char* name;
    EChange change;
    // Counts from 0, so step 1 asks for 2 and step 7 for 8. The network rows do not read it.
    uint32_t step;
    // Hands Bo to another computer before the change is made.
    bool remotePlayer;
    const char* refusal; // empty when accepted
    // This and the next two are the settings expected afterwards. A refused row repeats the
    // starting values: 4, 4 and networked.
    int32_t players;
    int32_t computers;
    bool networked;
};

// The base is a parameter so that the table test and the plain tests share one setup. Members of a
// dependent base are not found by name alone, hence the this-> throughout.
template <typename Base> class HubSettingsRigOf : public HubRigOf<Base>
{
protected:
    // Ana, the host player, and Bo play here; one client computer is connected; Ana's settings screen is
    // open. The game starts networked for four players and four computers.
    void SetUp() override
    {
        HubRigOf<Base>::SetUp();
        this->m_Net.m_Connections = {{"Far", 7, 0x0A000002u, 10}};
        this->SetNetworked(true, 4);
        this->JoinAs(0, "Ana");
        this->JoinAs(1, "Bo");
        this->m_Hub->CloseNotice();
        this->Menu(0).ShowSettingsScreen();
        // Emptied last, so that the messages a test compares begin with its own change and not
        // with the joins above.
        this->m_Net.m_Sent.clear();
    }

    CHubSettingsControls& Controls(const int32_t slot) const
    {
        return this->Menu(slot).GetSettingsControls();
    }
    // Bo plays on another computer.
    void MakeBoRemote()
    {
        // Both the menu and the player's controller have to change, since each holds its own part
        // of where Bo plays.
        this->Menu(1).SetRemote(true);
        this->PlayerIn(1)->SetController(&m_Remote);
    }

    // The player is given the address of this object, so it is a member; a local in MakeBoRemote
    // would be gone when that returns.
    SRemoteSlot m_Remote;
};

class HubSettingsChangeTest : public HubSettingsRigOf<testing::TestWithParam<SChange>>
{
};

TEST_P(HubSettingsChangeTest, AChangeThatNeedsNobodyRemovedIsKeptAndSharedAndAnotherIsRefused)
{
    const SChange& row = GetParam();
    // Has to come before the change, because whether the network may be turned off depends on
    // where the players are.
    if (row.remotePlayer)
    {
        MakeBoRemote();
    }
    switch (row.change)
    {
    case MOVE_PLAYERS:
        // Goes through UserMoves because a step set by the program is not taken as a player's
        // request.
        UserMoves(*Controls(0).GetSlider(CHubSettingsControls::SETTING_PLAYERS), row.step);
        break;
    case MOVE_COMPUTERS:
        UserMoves(*Controls(0).GetSlider(CHubSettingsControls::SETTING_COMPUTERS), row.step);
        break;
    case TURN_NETWORK_OFF:
        UserToggles(*Controls(0).GetNetworkBox());
        break;
    }
    const SCampaignHostSettings& settings = m_Campaign->GetHostSettings();
    EXPECT_EQ(settings.m_MaxPlayers, row.players);
    EXPECT_EQ(settings.m_Computers, row.computers);
    EXPECT_EQ(settings.m_Networked, row.networked);
    // The one flag picks the branch below: a refusal opens a notice, and an accepted change opens
    // none.
    const bool refused = *row.refusal != '\0';
    EXPECT_EQ(Menu(0).IsPopupOpen(HUB_POPUP_NOTICE), refused);
    if (refused)
    {
        EXPECT_EQ(Menu(0).GetPopup(HUB_POPUP_NOTICE)->GetMessage(),
                  std::string("<0xFFAAAAAA>") + row.refusal);
        // A refused change must leave no trace: nothing is stored and the client hears nothing.
        EXPECT_TRUE(m_Stored.empty());
        EXPECT_TRUE(m_Net.m_Sent.empty());
    }
    else
    {
        // Exactly one record and one message, so a change that is saved or sent twice fails as
        // well. Turning the network off also sends its message.
        ASSERT_EQ(m_Stored.size(), 1u);
        EXPECT_EQ(m_Stored[0].m_Players, row.players);
        EXPECT_EQ(m_Stored[0].m_Networked, row.networked);
        EXPECT_EQ(m_Net.m_Sent, std::vector<std::string>{"settings"});
    }
    // The controls show the settings as they are now, whatever was asked.
    const auto shown = [&](const ESetting setting) { return TextOf(Controls(0).GetValue(setting)); };
    // After a refusal the slider must have gone back. Asking for 1 player moves it to step 0, and
    // it has to stand at step 3 again to show 4.
    EXPECT_EQ(Controls(0).GetSlider(CHubSettingsControls::SETTING_PLAYERS)->GetStep() + 1, row.players);
    EXPECT_EQ(shown(CHubSettingsControls::SETTING_PLAYERS), "<0xFFAAAAAA>" + std::to_string(row.players));
    // With the network off the label shows 1 computer, while the stored setting keeps its 4 for
    // when the network is on again.
    EXPECT_EQ(shown(CHubSettingsControls::SETTING_COMPUTERS),
              "<0xFFAAAAAA>" + std::to_string(row.networked ? row.computers : 1));
    EXPECT_EQ(Controls(0).GetSlider(CHubSettingsControls::SETTING_COMPUTERS)->IsEnabled(), row.networked);
    EXPECT_EQ(Controls(0).GetNetworkBox()->GetState(), row.networked ? 1 : 0);
    EXPECT_EQ(TextOf(Menu(0).GetSettingValue(4)), "<0xFFAAAAAA>" + std::to_string(row.players));
    // The free slots the game has room for show their join prompts.
    int32_t prompts = 0;
    // Ana and Bo hold slots 0 and 1, so just slots 2 and 3 can prompt: a limit of 2 gives no
    // prompt, 3 gives one and 4 gives two.
    for (int32_t slot = 2; slot < 4; ++slot)
    {
        prompts += Menu(slot).IsScreenVisible(HUB_JOIN) ? 1 : 0;
    }
    EXPECT_EQ(prompts, row.players - 2);
}

// The rows sit on both sides of the limits. Two players are in, so a limit of 1 is refused and 2
// is accepted; the host and one client make two computers, so a limit of 1 is refused. The names
// become test names, which must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, HubSettingsChangeTest,
    testing::Values(SChange{"FewerPlayersThanPlay", MOVE_PLAYERS, 0, false,
                            "This action requires removing players", 4, 4, true},
                    SChange{"AsManyPlayersAsPlay", MOVE_PLAYERS, 1, false, "", 2, 4, true},
                    SChange{"ThreePlayers", MOVE_PLAYERS, 2, false, "", 3, 4, true},
                    SChange{"FewerComputersThanAreIn", MOVE_COMPUTERS, 0, false,
                            "This action requires removing computers", 4, 4, true},
                    SChange{"EightComputers", MOVE_COMPUTERS, 7, false, "", 4, 8, true},
                    SChange{"TheNetworkOffWithEveryPlayerHere", TURN_NETWORK_OFF, 0, false, "", 4, 4, false},
                    SChange{"TheNetworkOffWithAPlayerOfAnotherComputer", TURN_NETWORK_OFF, 0, true,
                            "This action requires removing all computers", 4, 4, true}),
    [](const testing::TestParamInfo<SChange>& info) { return info.param.name; });

using HubSettingsControlsTest = HubSettingsRigOf<testing::Test>;

TEST_F(HubSettingsControlsTest, TheControlsAreHiddenAndOnlyTheHostPlayersMove)
{
    // The order matters: BecomeClient is not undone, so the host's row has to come first.
    const struct
    {
        const char* name;
        bool client;
    } rows[] = {
        {"the host's player", false},
        {"a client's player", true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.client)
        {
            BecomeClient();
        }
        // Shown again after the change of role, so that the controls are set for the role being
        // tested.
        Menu(0).ShowSettingsScreen();
        for (const ESetting setting :
             {CHubSettingsControls::SETTING_PLAYERS, CHubSettingsControls::SETTING_COMPUTERS})
        {
            EXPECT_FALSE(Controls(0).GetSlider(setting)->IsVisible());
            EXPECT_FALSE(Controls(0).GetLabel(setting)->IsVisible());
            // Being hidden and being enabled are separate: the host's controls are out of sight
            // yet still take changes.
            EXPECT_EQ(Controls(0).GetSlider(setting)->IsEnabled(), !row.client);
        }
        EXPECT_FALSE(Controls(0).GetNetworkBox()->IsVisible());
        EXPECT_EQ(Controls(0).GetNetworkBox()->IsEnabled(), !row.client);
    }
}

TEST_F(HubSettingsControlsTest, AnotherMenusOpenSettingsScreenShowsTheChange)
{
    Menu(1).ShowSettingsScreen();
    // Step 2 asks for 3 players, one more than are playing, so it is accepted. Bo's screen is
    // already open and must follow without being shown again.
    UserMoves(*Controls(0).GetSlider(CHubSettingsControls::SETTING_PLAYERS), 2);
    EXPECT_EQ(TextOf(Menu(1).GetSettingValue(4)), "<0xFFAAAAAA>3");
    EXPECT_EQ(TextOf(Controls(1).GetValue(CHubSettingsControls::SETTING_PLAYERS)), "<0xFFAAAAAA>3");
    // A change the program makes is no player's: it changes nothing.
    Controls(0).GetSlider(CHubSettingsControls::SETTING_PLAYERS)->SetStep(1);
    // Step 1 stands for 2 players, a limit that would be accepted from a player. That it is still
    // 3 shows the step was ignored, not refused.
    EXPECT_EQ(m_Campaign->GetHostSettings().m_MaxPlayers, 3);
}

TEST_F(HubSettingsControlsTest, ALabelLightsUpWhileThePointerIsOverItsSlider)
{
    for (const ESetting setting :
         {CHubSettingsControls::SETTING_PLAYERS, CHubSettingsControls::SETTING_COMPUTERS})
    {
        SCOPED_TRACE(setting);
        const std::string caption =
            setting == CHubSettingsControls::SETTING_PLAYERS ? "Max Players" : "Max Computers";
        Corvath::CSlider& slider = *Controls(0).GetSlider(setting);
        // The event is fired at the slider itself, which is hidden on this screen.
        slider.FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED, nullptr);
        EXPECT_EQ(TextOf(Controls(0).GetLabel(setting)), "<0xFFFFFFFF>" + caption);
        slider.FireEvent(Corvath::kPointerCode, Corvath::POINTER_LEFT, nullptr);
        // The colour is a tag at the front of the text, so lighting up replaces the tag and the
        // caption stays the same.
        EXPECT_EQ(TextOf(Controls(0).GetLabel(setting)), "<0xFFAAAAAA>" + caption);
    }
}

} // namespace
