// Choosing a profile on joining: the list, the marks of profiles in use, and what the choice brings.

#include "HubRig.h"
#include "RemoteSlot.h"

#include "Component/Component.h"
#include "Component/ComponentFile.h"
#include "PlayerShip/PlayerShip.h"

#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"

namespace
{
using HubTesting::HubRig;
using HubTesting::TextOf;

class HubProfileTest : public HubRig
{
protected:
    // A hull with one shield socket and a shield: what a new player starts with.
    void ConfigureCampaign(CampaignTesting::SCampaignFixture& fixture) override
    {
        // Whatever definitions the fixture brought are dropped, so the fitted ship depends on this
        // text alone.
        fixture.m_Definitions.clear();
        CComponentFile file;
        file.LoadText(
            "<components>\n<hull>\nname = \"Frame\"\n<socket>\ntype = 4\nsize = 3\n</socket>\n</hull>\n"
            "<shield>\nname = \"Guard\"\n</shield>\n</components>\n",
            fixture.m_Definitions);
    }
    // The states of the marks in list order, 1 for a profile in use and 0 for a free one.
    std::vector<int32_t> Marks(const int32_t slot) const
    {
        std::vector<int32_t> marks;
        for (const Corvath::CCheckBox* const mark : Menu(slot).GetUsedMarks())
        {
            marks.push_back(mark->GetState());
        }
        return marks;
    }
    // Counts the installed parts among everything the player owns. The slot must hold a player, as
    // the result of PlayerIn is used unchecked.
    size_t InstalledCount(const int32_t slot) const
    {
        size_t installed = 0;
        for (int32_t item = 0; item < PlayerIn(slot)->GetInventoryCount(); ++item)
        {
            installed += PlayerIn(slot)->GetInventoryComponent(item)->IsInstalled() ? 1 : 0;
        }
        return installed;
    }
};

TEST_F(HubProfileTest, TheListShowsEveryProfileWithItsUseAndAHeldOneCannotBeChosen)
{
    JoinAs(0, "Bo");
    Tap(1, kStart);
    ASSERT_EQ(Menu(1).GetProfileList()->GetItemCount(), 3u);
    // The list runs Ana, Bo, Cy, and Bo is held by slot 0.
    EXPECT_EQ(Marks(1), (std::vector<int32_t>{0, 1, 0}));
    Choose(1, "Bo");
    EXPECT_EQ(Menu(1).GetProfile(), nullptr) << "held by slot 0";
    EXPECT_TRUE(Menu(1).IsScreenVisible(HUB_PROFILE));
    // Slot 2 opens its list before slot 1 chooses, so the marks checked below belong to a list
    // that was already on show and had to be updated.
    Tap(2, kStart);
    Choose(1, "Cy");
    EXPECT_EQ(Menu(1).GetProfile()->m_Name, "Cy");
    EXPECT_EQ(Marks(2), (std::vector<int32_t>{0, 1, 1})) << "the others' marks follow";
    EXPECT_TRUE(Menu(1).IsScreenVisible(HUB_MAIN));
    // The refused choice of Bo must not appear: the callback ran for slot 0 and then for slot 1.
    EXPECT_EQ(m_Chosen, (std::vector<int32_t>{0, 1}));
}

TEST_F(HubProfileTest, AChoiceNamesThePlayerAndTellsEveryone)
{
    // Controller 2 lands in slot 0. The label counts controllers from one, hence "Control 3" in
    // the first menu.
    JoinAs(2, "Ana");
    EXPECT_EQ(TextOf(Menu(0).GetControlLabel()), "<0xFFAAAAAA>Control 3");
    EXPECT_EQ(TextOf(Menu(0).GetPlayerName()), "<0xFFAAAAAA>Ana");
    EXPECT_EQ(TextOf(Menu(0).GetComputerName()), "<0xFFAAAAAA>(Desk)");
    EXPECT_EQ(m_Hub->GetNoticeText(), "Ana (Desk) has joined the Game");
    EXPECT_EQ(Menu(0).GetColour(), m_Profiles->FindProfile("Ana")->m_Colour1);
}

TEST_F(HubProfileTest, ARemotePlayersMenuOffersOnlyThePlaceholder)
{
    Tap(0, kStart);
    CPlayer& player = *PlayerIn(0);
    // The menu is marked remote before the player is set again, so that setting the player fills
    // the list for a remote one.
    Menu(0).SetRemote(true);
    // Lives on the test's stack while the player keeps a pointer to it, so the player has to be
    // removed before the test ends.
    SRemoteSlot remote;
    player.SetController(&remote);
    Menu(0).SetPlayer(&player);
    ASSERT_EQ(Menu(0).GetProfileList()->GetItemCount(), 1u);
    Corvath::CListElement& entry = *Menu(0).GetProfileList()->GetItem(0);
    // No profile stands behind the placeholder.
    EXPECT_EQ(entry.GetUserPointer(), nullptr);
    EXPECT_EQ(TextOf(entry.GetLabels().GetNormal()), "<0xFFAAAAAA>Remote Profile Selection");
    EXPECT_EQ(TextOf(Menu(0).GetControlLabel()), "<0xFFAAAAAA>Remote");
    // The argument tells where the readiness comes from: false is a click at this computer, true
    // is word from the player's own.
    Menu(0).OnReady(false);
    EXPECT_FALSE(Menu(0).IsReady()) << "a click does not make another computer's player ready";
    Menu(0).OnReady(true);
    EXPECT_TRUE(Menu(0).IsReady());
    m_Hub->RemovePlayer(0, false);
}

TEST_F(HubProfileTest, ChoosingWithoutAnEntryBeforeAFirstChoiceDoesNothing)
{
    Tap(0, kStart);
    // Stands for a choice that names no entry. The menu must stay on the profile screen and the
    // chosen callback must not run.
    Menu(0).OnProfileChosen(nullptr);
    EXPECT_EQ(Menu(0).GetProfile(), nullptr);
    EXPECT_TRUE(Menu(0).IsScreenVisible(HUB_PROFILE));
    EXPECT_TRUE(m_Chosen.empty());
}

TEST_F(HubProfileTest, SavedProgressKeepsItsShipAndANewProfileIsEquipped)
{
    const ProfileId ana = m_Profiles->FindProfile("Ana")->m_Id;
    // Saved progress whose ship has its hull and nothing in the socket.
    m_Campaign->FindOrCreatePlayerRecord(ana);
    JoinAs(0, "Ana");
    // Counted before Bo joins, so the number describes Ana's ship as it was restored.
    const size_t keptInstalled = InstalledCount(0);
    JoinAs(1, "Bo");
    EXPECT_LE(keptInstalled, 1u) << "the saved ship as it was: at most its hull";
    // With the definitions above a fitted ship has its hull and the shield in the socket, which
    // makes two installed parts.
    EXPECT_GT(InstalledCount(1), 1u) << "a first-time profile's ship is fitted";
}
} // namespace
