/*
 * Drives CShipBuilder through frame events and checks its texts, images and raised events as well
 * as the ship behind it. ShipBuilderTest makes the control, Fit gives the ship a hull and binds
 * the player, and Own adds parts to the inventory in the order in which the builder lists them.
 * The helpers then open a socket, hover over a frame or choose a candidate. Parts installed
 * straight into the ship bypass the builder, so several tests refresh its buttons or figures
 * afterwards. The last tests save the selection to a packet and load it back, also from altered or
 * shortened bytes.
 */
#include "CampaignMenuRig.h"

#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Interface/Control/ListElement.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Network/NetPacket.h"

#include <map>

namespace
{

// Leaves out kComponentTurret, so a socket with this mask takes no place in the numbering of the
// turret sockets.
constexpr uint32_t kAnyPart = kComponentEngine | kComponentShield | kComponentBattery |
                              kComponentActiveArtifact | kComponentPassiveArtifact;

// A builder 20 x 15 on the rig's screen and a player of slot 0; it notes the 'bldr' events it raises.
class ShipBuilderTest : public CampaignMenuRig
{
protected:
    // Makes the builder without a player, so a test can look at the unbound state first; Fit or
    // SetPlayer binds one later.
    ShipBuilderTest()
    {
        m_Rig.m_Profile.m_Colour1 = 0xFF3080E0u;
        m_Builder = CShipBuilder::Create(nullptr, m_Screen, 20.0f, 15.0f, m_Skin, m_Load);
        for (uint32_t code = 0; code <= 6; ++code)
        {
            // The handler sits on the screen, above the builder, and receives what the builder
            // raises. Only sub codes 0 to 6 are noted: an event with a higher one would be missing
            // from m_Events until the bound of the loop is raised.
            m_Screen->AddHandler(CShipBuilder::kEventCode, code, OnBuilderEvent, this);
        }
    }

    static bool OnBuilderEvent(Corvath::IFrame*, Corvath::SEvent event, void*, void* user)
    {
        // A static handler has no object of its own; user is the fixture pointer that the
        // constructor handed to AddHandler.
        static_cast<ShipBuilderTest*>(user)->m_Events.push_back(event.m_SubCode);
        return true;
    }

    // Hands the part to the rig and returns a plain pointer for later checks. The order of the
    // calls matters, because the tests find candidate 0, 1 and so on in the order in which the
    // parts were added.
    template <class T> T* Own(std::unique_ptr<T> component) { return m_Rig.Hold(std::move(component)); }

    // A hull of the sockets in the inventory, installed, and the builder bound to the player.
    CHullComponent* Fit(const std::vector<STestSocket>& sockets)
    {
        // The hull is the first item a test puts in the inventory, so it is the front entry there
        // and candidate 0 of the hull slot.
        CHullComponent* const hull = Own(MakeTestHull(sockets));
        EXPECT_TRUE(Ship().SetHull(hull));
        m_Builder->SetPlayer(m_Rig.m_Player.get());
        // Drops whatever binding the player raised, so that a test sees only the events of its own
        // steps.
        m_Events.clear();
        return hull;
    }

    // The ship belongs to the rig's player; changes made through this reference do not pass
    // through the builder.
    CPlayerShip& Ship() { return *m_Rig.m_Player->GetShip(); }

    // Fires only the pointer event, without moving a pointer, so a hover lasts until Leave is
    // called for the same frame or another frame is entered.
    void Enter(Corvath::IFrame* frame)
    {
        Corvath::IFrame::FireEvent(frame, frame, nullptr, Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    }
    void Leave(Corvath::IFrame* frame)
    {
        Corvath::IFrame::FireEvent(frame, frame, nullptr, Corvath::kPointerCode, Corvath::POINTER_LEFT);
    }
    void Click(Corvath::IFrame* button) { button->FireEvent(Corvath::kButtonCode, 0); }
    // Picks an entry of the open selection, so OpenSocket or a click on the hull slot has to come
    // first.
    void Choose(size_t candidate)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the check keeps
        // the index from reading past the list.
        ASSERT_LT(candidate, m_Builder->GetCandidates().size());
        m_Builder->GetCandidates()[candidate].m_Element->FireEvent(Corvath::kListElementCode, 0);
    }
    // The index counts the builder's socket entries, which follow the sockets of the hull in the
    // order given to Fit.
    void OpenSocket(size_t entry)
    {
        ASSERT_LT(entry, m_Builder->GetSocketEntries().size());
        Click(m_Builder->GetSocketEntries()[entry].m_Button);
    }

    // Outlives the player and its ship.
    std::unique_ptr<CComponent> m_Kept;
    // Has to stay declared after m_Kept: members are destroyed in reverse order, so the ship goes
    // first and never refers to a hull that is already gone.
    SPlayerRig m_Rig;
    // Made with m_Screen as its screen and no other parent; the fixture does not delete it.
    CShipBuilder* m_Builder = nullptr;
    // Sub codes in the order they were raised, so comparing the whole vector also checks the
    // sequence and that nothing else was raised.
    std::vector<uint32_t> m_Events;
};

// A bound player whose ship has no hull must look the same as no player at all, except that the
// player's colour is taken over.
TEST_F(ShipBuilderTest, WithoutPlayerOrHullThereAreNoSocketsAndTheHullReadsEmpty)
{
    EXPECT_TRUE(m_Builder->GetSocketEntries().empty());
    EXPECT_EQ(m_Builder->GetHullName(), "<0xFFAAAAAA>EMPTY");
    m_Builder->SetPlayer(m_Rig.m_Player.get());
    EXPECT_TRUE(m_Builder->GetSocketEntries().empty());
    EXPECT_EQ(m_Builder->GetHullName(), "<0xFFAAAAAA>EMPTY");
    EXPECT_EQ(m_Builder->GetColour(), 0xFF3080E0u);
    EXPECT_EQ(m_Builder->GetDescription(), "<0xFFAAAAAA>No Selection");
}

// An empty socket's button takes its side from the socket's size: 1.3 for small, 1.55 for medium,
// 1.8 for large. Once filled, the part decides instead, so the small shield in the large socket 3
// brings that button down from 1.8 to 1.3, while its size badge still shows the large socket.
TEST_F(ShipBuilderTest, SocketButtonSidesFollowTheSocketOrTheInstalledComponent)
{
    Fit({{kAnyPart, kSizeSmall},
         {kAnyPart, kSizeMedium, 0.5f},
         {kAnyPart, kSizeLarge, -0.5f},
         {kAnyPart, kSizeLarge, 0.0f, 0.5f}});
    CComponent* const small = Own(MakePart(kComponentShield, kSizeSmall, "Small Shield"));
    ASSERT_TRUE(Ship().InstallComponent(3, small, false));
    // The shield was installed directly in the ship, so the buttons know nothing of it until they
    // are refreshed.
    m_Builder->RefreshSocketButtons();
    const float expected[] = {1.3f, 1.55f, 1.8f, 1.3f};
    const auto& entries = m_Builder->GetSocketEntries();
    ASSERT_EQ(entries.size(), 4u);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(entries[i].m_Side, expected[i]);
        EXPECT_FLOAT_EQ(entries[i].m_Button->GetWidth(), expected[i]);
        // Only the installed component lies on a backdrop.
        EXPECT_EQ(entries[i].m_Backdrop != nullptr, i == 3);
    }
    // At the preview point, 0.9 of the height over two, moved right by 0.05 of the width.
    EXPECT_FLOAT_EQ(entries[1].m_Button->GetX(), 0.9f * 15.0f * 0.5f * 0.5f + 1.0f);
    // With a height of 15 the preview is 13.5 high, and the offset of 0.5 gives 13.5 / 2 * 0.5 =
    // 3.375. Only x gets the shift to the right, 0.05 * 20 = 1, so entry 1 lies at x = 4.375 and
    // entry 3 at y = 3.375.
    EXPECT_FLOAT_EQ(entries[3].m_Button->GetY(), 0.9f * 15.0f * 0.5f * 0.5f);
    EXPECT_EQ(NameOf(entries[3].m_SizeBadge), "Data/Menus/list_socket_large.png");
    EXPECT_EQ(NameOf(entries[3].m_Backdrop), "Data/Menus/Icons/backdrop_square_shield.png");
}

// Turret sockets are numbered among themselves, from 0, and the badge shows that number plus one.
// The shield socket at index 1 is skipped with ordinal -1, so the mixed socket at index 2 has
// ordinal 1 and shows dock_wg2.png next to its engine badge.
TEST_F(ShipBuilderTest, TurretSocketsShowTheirWeaponGroupAndASeventhShowsNone)
{
    std::vector<STestSocket> sockets{
        {kComponentTurret}, {kComponentShield}, {kComponentTurret | kComponentEngine}};
    // Five more turret sockets make eight sockets, seven of them for turrets: entry 6 has ordinal
    // 5 and the last badge, entry 7 has ordinal 6.
    for (int i = 0; i < 5; ++i)
    {
        sockets.push_back({kComponentTurret});
    }
    Fit(sockets);
    const auto& entries = m_Builder->GetSocketEntries();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].m_KindBadgeNames, std::vector<std::string>{"dock_wg1.png"});
    EXPECT_EQ(entries[1].m_TurretOrdinal, -1);
    EXPECT_EQ(entries[1].m_KindBadgeNames, std::vector<std::string>{"list_shield.png"});
    EXPECT_EQ(entries[2].m_KindBadgeNames, (std::vector<std::string>{"list_engine.png", "dock_wg2.png"}));
    EXPECT_EQ(NameOf(entries[2].m_KindBadges[1]), "Data/Menus/dock_wg2.png");
    EXPECT_EQ(entries[6].m_KindBadgeNames, std::vector<std::string>{"dock_wg6.png"});
    // The ship has six weapon groups: the seventh turret socket has no badge to show.
    EXPECT_EQ(entries[7].m_TurretOrdinal, 6);
    // The name list keeps an empty string for the badge that is not there, while the list of
    // images leaves it out, so the two can differ in length and must not be walked with one index.
    EXPECT_EQ(entries[7].m_KindBadgeNames, std::vector<std::string>{""});
    EXPECT_TRUE(entries[7].m_KindBadges.empty());
}

TEST_F(ShipBuilderTest, AnEmptyInventoryListsNothingAndSaysSoInRed)
{
    Fit({{kComponentShield, kSizeSmall}});
    // The hull leaves the inventory but stays alive: the ship still holds it.
    m_Kept = std::move(m_Rig.m_Record.m_Inventory.front());
    m_Rig.m_Record.m_Inventory.clear();
    OpenSocket(0);
    EXPECT_TRUE(m_Builder->IsSelectionOpen());
    EXPECT_TRUE(m_Builder->GetCandidates().empty());
    EXPECT_TRUE(m_Builder->IsNoMatchingShown());
    EXPECT_EQ(m_Builder->GetNoMatchingText(), "<0xFFFF0000>No Matching Items");
    EXPECT_EQ(m_Events, std::vector<uint32_t>{BUILDER_SELECTION_OPENED});
}

// The list is filtered by kind: the engine is left out although its size would fit. The icon row
// is fixed at six kinds in a fixed order, and a kind the socket does not take gets the image whose
// name ends in g, so only shield and battery appear without it here.
TEST_F(ShipBuilderTest, TheSelectionListsTheSocketsKindsWithHeaderAndKindIcons)
{
    Fit({{kComponentShield | kComponentBattery, kSizeMedium}});
    Own(MakePart(kComponentShield, kSizeSmall, "Shell", 0.0f, 0.0f, 3));
    Own(MakePart(kComponentEngine, kSizeSmall, "Drive", 0.0f, 0.0f, 2));
    Own(MakePart(kComponentBattery, kSizeSmall, "Cell", 0.0f, 0.0f, 4));
    OpenSocket(0);
    EXPECT_EQ(m_Builder->GetHeader(), "<0xFFAAAAAA>Medium Socket");
    EXPECT_EQ(m_Builder->GetKindIconNames(),
              (std::vector<std::string>{"list_engineg.png", "list_shield.png", "list_battery.png",
                                        "list_turretg.png", "list_aartifactg.png", "list_partifactg.png"}));
    ASSERT_EQ(m_Builder->GetCandidates().size(), 2u);
    EXPECT_EQ(m_Builder->GetCandidates()[0].m_Text, "Shell");
    EXPECT_EQ(m_Builder->GetCandidates()[1].m_Text, "Cell");
    EXPECT_FALSE(m_Builder->IsNoMatchingShown());
    EXPECT_FALSE(m_Builder->GetMainView()->IsVisible());
    EXPECT_TRUE(m_Builder->GetSelectionPanel()->IsVisible());
}

// A part that is too large is still listed, but in grey, and choosing it changes nothing on the
// ship. The selection stays open after the refusal, which is why the message hangs on the
// selection panel and not on the main view.
TEST_F(ShipBuilderTest, AMediumPartIsGreyForASmallSocketAndRefusedWithAMessage)
{
    Fit({{kComponentShield, kSizeSmall}});
    CComponent* const medium = Own(MakePart(kComponentShield, kSizeMedium, "Wide Shield"));
    OpenSocket(0);
    ASSERT_EQ(m_Builder->GetCandidates().size(), 1u);
    EXPECT_EQ(m_Builder->GetCandidates()[0].m_Colour, "<0xFF606060>");
    m_Events.clear();
    Choose(0);
    EXPECT_EQ(m_Events, std::vector<uint32_t>{BUILDER_REFUSED});
    EXPECT_TRUE(m_Builder->IsMessageOpen());
    EXPECT_EQ(m_Builder->GetMessage(), "<0xFFAAAAAA>Component is too large for this Socket");
    EXPECT_EQ(m_Builder->GetMessagePopup()->GetParent(), m_Builder->GetSelectionPanel()->GetClientFrame());
    EXPECT_EQ(Ship().GetSocketComponent(0), nullptr);
    EXPECT_FALSE(medium->IsInstalled());
    EXPECT_TRUE(m_Builder->IsSelectionOpen());
}

// Size is an upper limit, not an exact match. The overlay for new parts shows while the part has
// not been used, and installing it marks it as used.
TEST_F(ShipBuilderTest, ASmallPartGoesIntoALargeSocket)
{
    Fit({{kComponentShield, kSizeLarge}});
    CComponent* const small = Own(MakePart(kComponentShield, kSizeSmall, "Shell"));
    OpenSocket(0);
    EXPECT_EQ(m_Builder->GetCandidates()[0].m_Colour, "<0xFFAAAAAA>");
    EXPECT_TRUE(m_Builder->GetCandidates()[0].m_NewOverlay->IsVisible());
    m_Events.clear();
    Choose(0);
    // The selection closes before the installation is reported, so a handler of BUILDER_INSTALLED
    // finds it already announced as closed.
    EXPECT_EQ(m_Events, (std::vector<uint32_t>{BUILDER_SELECTION_CLOSED, BUILDER_INSTALLED}));
    EXPECT_EQ(Ship().GetSocketComponent(0), small);
    EXPECT_TRUE(small->IsInstalled());
    EXPECT_TRUE(small->IsUsed());
    EXPECT_FALSE(m_Builder->IsSelectionOpen());
    EXPECT_FALSE(m_Builder->IsMessageOpen());
    EXPECT_EQ(m_Builder->GetCurrentComponent(), small);
    // The socket button now shows the part's size.
    EXPECT_FLOAT_EQ(m_Builder->GetSocketEntries()[0].m_Side, 1.3f);
}

// Grey does not by itself mean refused: this part fits and only sits in another socket. Choosing
// it takes it out of socket 0 and puts it into socket 1, so one part is never in two sockets.
TEST_F(ShipBuilderTest, APartInstalledElsewhereIsGreyWithTheEquippedOverlayAndMovesWhenChosen)
{
    Fit({{kComponentShield}, {kComponentShield}});
    CComponent* const shield = Own(MakePart(kComponentShield, kSizeSmall, "Shell"));
    ASSERT_TRUE(Ship().InstallComponent(0, shield, false));
    m_Builder->RefreshSocketButtons();
    OpenSocket(1);
    ASSERT_EQ(m_Builder->GetCandidates().size(), 1u);
    const CShipBuilder::SCandidate& candidate = m_Builder->GetCandidates()[0];
    EXPECT_EQ(candidate.m_Colour, "<0xFF606060>");
    EXPECT_TRUE(candidate.m_EquippedOverlay->IsVisible());
    EXPECT_FALSE(candidate.m_NewOverlay->IsVisible());
    Choose(0);
    EXPECT_EQ(Ship().GetSocketComponent(0), nullptr);
    EXPECT_EQ(Ship().GetSocketComponent(1), shield);
    EXPECT_FALSE(m_Builder->IsMessageOpen());
}

// Picking the hull that is already in place must not reinstall it, or the shield in its socket
// would be lost. The choice is still reported, but without the message that a new hull brings.
TEST_F(ShipBuilderTest, ChoosingTheInstalledHullInstallsNothingYetClosesAndReports)
{
    CHullComponent* const hull = Fit({{kComponentShield}});
    CComponent* const shield = Own(MakePart(kComponentShield, kSizeSmall, "Shell"));
    ASSERT_TRUE(Ship().InstallComponent(0, shield, false));
    Click(m_Builder->GetHullSlotButton());
    EXPECT_EQ(m_Builder->GetHeader(), "<0xFFAAAAAA>Hull Slot");
    // The hull slot takes no component kinds, so all six icon names are empty; the row keeps its
    // length.
    EXPECT_EQ(m_Builder->GetKindIconNames(), std::vector<std::string>(6));
    ASSERT_EQ(m_Builder->GetCandidates().size(), 1u);
    m_Events.clear();
    Choose(0);
    EXPECT_EQ(m_Events, (std::vector<uint32_t>{BUILDER_SELECTION_CLOSED, BUILDER_HULL_CHOSEN}));
    EXPECT_EQ(Ship().GetHull(), hull);
    EXPECT_EQ(Ship().GetSocketComponent(0), shield);
    EXPECT_FALSE(m_Builder->IsMessageOpen());
    EXPECT_FALSE(m_Builder->IsSelectionOpen());
}

// The new hull brings its own sockets, so the entries grow from one to two, and the battery from
// the inventory goes into socket 0 without being chosen. By then the selection is closed, so the
// message belongs to the main view.
TEST_F(ShipBuilderTest, AnotherHullIsInstalledAutoEquippedAndAnnounced)
{
    Fit({{kComponentShield}});
    CHullComponent* const second = Own(MakeTestHull({{kComponentBattery}, {kComponentShield}}, "Barge"));
    CComponent* const battery = Own(MakePart(kComponentBattery, kSizeSmall, "Cell"));
    Click(m_Builder->GetHullSlotButton());
    ASSERT_EQ(m_Builder->GetCandidates().size(), 2u);
    ASSERT_EQ(m_Builder->GetCandidates()[1].m_Component, second);
    m_Events.clear();
    Choose(1);
    EXPECT_EQ(m_Events, (std::vector<uint32_t>{BUILDER_SELECTION_CLOSED, BUILDER_HULL_CHOSEN}));
    EXPECT_EQ(Ship().GetHull(), second);
    EXPECT_EQ(Ship().GetSocketComponent(0), battery);
    EXPECT_EQ(m_Builder->GetSocketEntries().size(), 2u);
    EXPECT_EQ(m_Builder->GetHullName(), "<0xFFAAAAAA>Barge");
    EXPECT_TRUE(m_Builder->IsMessageOpen());
    EXPECT_EQ(m_Builder->GetMessage(), "<0xFFAAAAAA>Hull is ready to be equipped");
    EXPECT_EQ(m_Builder->GetMessagePopup()->GetParent(), m_Builder->GetMainView()->GetClientFrame());
}

// Hovering shows the figures the ship would have with the candidate, without units and coloured
// against the present ones. Green means a higher number, not a better one: the weight goes from 1
// to 1 + 2 = 3 and is green too. The shield goes from 1 to 30 rather than 31, since the 1 is a
// floor and not an amount added.
TEST_F(ShipBuilderTest, HoveringAStrongerHeavierShieldShowsShieldAndWeightInGreen)
{
    Fit({{kComponentShield}});
    Own(MakePart(kComponentShield, kSizeSmall, "Bulwark", 30.0f, 2.0f));
    Own(MakePart(kComponentShield, kSizeSmall, "Nothing", 0.0f, 0.0f));
    OpenSocket(0);
    Enter(m_Builder->GetCandidates()[0].m_Element);
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, true), "<0xFF00FF00>30");
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, false), "<0xFF00FF00>30");
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_WEIGHT, true), "<0xFF00FF00>3");
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_BATTERY, true), "<0xFFAAAAAA>0");
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_ABILITY, true), "None");
    EXPECT_EQ(m_Builder->GetCandidates()[0].m_Name->GetText(), std::string("<0xFFFFFFFF>Bulwark"));
    // A ship never has less than 1 shield.
    Leave(m_Builder->GetCandidates()[0].m_Element);
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, true), "<0xFFAAAAAA>1");
    // A part with no shield and no weight leaves both figures at 1, so they stay in the neutral
    // grey.
    Enter(m_Builder->GetCandidates()[1].m_Element);
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, true), "<0xFFAAAAAA>1");
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_WEIGHT, true), "<0xFFAAAAAA>1");
}

// Each figure is compared with the installed shield of 30: the candidate of 5 lowers it and shows
// red, and clearing the socket would leave 1. Leaving through the back button discards the
// preview, so the text returns to the real value with its unit.
TEST_F(ShipBuilderTest, ASmallerShieldShowsRedAndTheBackButtonRestoresTheUnits)
{
    Fit({{kComponentShield}});
    CComponent* const strong = Own(MakePart(kComponentShield, kSizeSmall, "Bulwark", 30.0f));
    Own(MakePart(kComponentShield, kSizeSmall, "Thin", 5.0f));
    ASSERT_TRUE(Ship().InstallComponent(0, strong, false));
    OpenSocket(0);
    Enter(m_Builder->GetCandidates()[1].m_Element);
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, true), "<0xFFFF0000>5");
    Enter(m_Builder->GetClearButton());
    // Down to the ship's least shield.
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, true), "<0xFFFF0000>1");
    Click(m_Builder->GetBackButton());
    EXPECT_FALSE(m_Builder->IsSelectionOpen());
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, true), "<0xFFAAAAAA>30 SP");
    EXPECT_EQ(Ship().GetSocketComponent(0), strong);
}

// The preview puts a shield installed in another socket into the selected one as choosing it would:
// taken out of its own socket, so that it counts once.
TEST_F(ShipBuilderTest, APartInstalledElsewhereIsPreviewedAsMovedNotCountedTwice)
{
    Fit({{kComponentShield}, {kComponentShield}});
    CComponent* const shield = Own(MakePart(kComponentShield, kSizeSmall, "Shell", 20.0f));
    ASSERT_TRUE(Ship().InstallComponent(0, shield, false));
    // Brings the shown figures up to the 20 that the direct installation gave the ship.
    m_Builder->RefreshStats();
    OpenSocket(1);
    Enter(m_Builder->GetCandidates()[0].m_Element);
    // Grey proves that nothing changes: 20 before and 20 after the move. Counting the shield in
    // both sockets would give 40 in green.
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, true), "<0xFFAAAAAA>20");
    EXPECT_EQ(Ship().GetSocketComponent(0), shield);
    EXPECT_EQ(Ship().GetSocketComponent(1), nullptr);
    EXPECT_TRUE(shield->IsInstalled());
}

// One case of the hover test: the socket to open and the frames to enter and leave in turn.
struct SHoverSequence
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* m_Name;
    // Also limits the candidates: sockets 0 and 1 take only shields and list A and B as 0 and 1;
    // socket 2 takes batteries too and adds C as 2.
    size_t m_Socket;
    std::vector<int> m_Hovers; // candidate index, -1 the clear button, -2 the back button
};

class ShipBuilderHoverTest : public ShipBuilderTest, public testing::WithParamInterface<SHoverSequence>
{
};

// A preview must leave no trace on the ship once the pointer has gone. A sits in socket 0 and B in
// socket 2, so the sequences cover an empty socket, the part in its own socket and parts that
// would have to move from another one.
TEST_P(ShipBuilderHoverTest, HoveringLeavesEverySocketAndEveryPartAsBefore)
{
    Fit({{kComponentShield}, {kComponentShield}, {kComponentShield | kComponentBattery}});
    CComponent* const a = Own(MakePart(kComponentShield, kSizeSmall, "A", 10.0f, 1.0f));
    CComponent* const b = Own(MakePart(kComponentShield, kSizeSmall, "B", 20.0f, 2.0f));
    Own(MakePart(kComponentBattery, kSizeSmall, "C", 0.0f, 0.5f));
    ASSERT_TRUE(Ship().InstallComponent(0, a, false));
    ASSERT_TRUE(Ship().InstallComponent(2, b, false));
    m_Builder->Rebuild();
    // The mount position is compared as well, so a part put back into the right socket but at
    // another place fails the test.
    struct SState
    {
        bool m_Installed;
        bool m_Used;
        float m_X;
        float m_Y;
        bool operator==(const SState&) const = default;
    };
    // Records every inventory item, the hull included, and the part in each socket by pointer, so
    // two parts that changed places are noticed even if the totals stay equal.
    const auto snapshot = [&]
    {
        std::vector<SState> states;
        for (const auto& part : m_Rig.m_Record.m_Inventory)
        {
            states.push_back({part->IsInstalled(), part->IsUsed(), part->GetMountX(), part->GetMountY()});
        }
        std::vector<CComponent*> sockets;
        for (int32_t socket = 0; socket < Ship().GetSocketCount(); ++socket)
        {
            sockets.push_back(Ship().GetSocketComponent(socket));
        }
        return std::make_pair(states, sockets);
    };
    const auto before = snapshot();
    const float shieldBefore = Ship().GetStats().m_Shield;
    const float weightBefore = Ship().GetStats().m_Weight;
    OpenSocket(GetParam().m_Socket);
    for (const int hover : GetParam().m_Hovers)
    {
        // Negative values stand for the two buttons; at() throws if a sequence names a candidate
        // that the opened socket does not list.
        Corvath::IFrame* const frame =
            hover == -1   ? m_Builder->GetClearButton()
            : hover == -2 ? m_Builder->GetBackButton()
                          : m_Builder->GetCandidates().at(static_cast<size_t>(hover)).m_Element;
        Enter(frame);
        Leave(frame);
    }
    // Checked while the selection is still open: leaving the frame is enough to undo a preview,
    // without closing the panel.
    EXPECT_TRUE(snapshot() == before);
    EXPECT_FLOAT_EQ(Ship().GetStats().m_Shield, shieldBefore);
    EXPECT_FLOAT_EQ(Ship().GetStats().m_Weight, weightBefore);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ShipBuilderHoverTest,
                         testing::Values(SHoverSequence{"OneCandidate", 1, {0}},
                                         SHoverSequence{"EachCandidateInTurn", 1, {0, 1}},
                                         SHoverSequence{"TheInstalledOneAndAnother", 0, {0, 1, 0}},
                                         SHoverSequence{"ClearThenBack", 0, {-1, -2}},
                                         SHoverSequence{"CandidatesAroundClear", 2, {2, -1, 1, -2, 0}}),
                         [](const testing::TestParamInfo<SHoverSequence>& info)
                         { return info.param.m_Name; });

// An empty socket is described by its size, a filled one by the name of its part, and leaving a
// frame brings back the text for no selection. The back button has no description, so it keeps
// that text while hovered.
TEST_F(ShipBuilderTest, DescriptionsNameTheSocketTheStatOrNothing)
{
    Fit({{kComponentShield, kSizeSmall},
         {kComponentShield, kSizeMedium},
         {kComponentShield, kSizeLarge},
         {kComponentShield, kSizeLarge}});
    ASSERT_TRUE(Ship().InstallComponent(3, Own(MakePart(kComponentShield, kSizeSmall, "Shell")), false));
    m_Builder->RefreshSocketButtons();
    const auto& entries = m_Builder->GetSocketEntries();
    struct SRow
    {
        const char* m_Name;
        Corvath::IFrame* m_Frame;
        const char* m_Description;
    };
    const SRow rows[] = {
        {"small socket", entries[0].m_Button, "<0xFFAAAAAA>Empty Small Socket"},
        {"medium socket", entries[1].m_Button, "<0xFFAAAAAA>Empty Medium Socket"},
        {"large socket", entries[2].m_Button, "<0xFFAAAAAA>Empty Large Socket"},
        {"filled socket", entries[3].m_Button, "<0xFFAAAAAA>Shell"},
        {"hull slot", m_Builder->GetHullSlotButton(), "<0xFFAAAAAA>Test Frame"},
        {"damage icon", m_Builder->GetStatIcon(BUILDER_STAT_DAMAGE, true), "<0xFFAAAAAA>Damage per Second"},
        {"basic shield icon", m_Builder->GetStatIcon(BUILDER_STAT_SHIELD, false), "<0xFFAAAAAA>Shield"},
        {"the back button", m_Builder->GetBackButton(), "<0xFFAAAAAA>No Selection"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        ASSERT_NE(row.m_Frame, nullptr);
        Enter(row.m_Frame);
        EXPECT_EQ(m_Builder->GetDescription(), row.m_Description);
        Leave(row.m_Frame);
        EXPECT_EQ(m_Builder->GetDescription(), "<0xFFAAAAAA>No Selection");
    }
    Enter(entries[1].m_Button);
    // Hovering swaps the badge for its _sel image, and leaving has to put the plain one back.
    EXPECT_EQ(NameOf(entries[1].m_SizeBadge), "Data/Menus/list_socket_medium_sel.png");
    Leave(entries[1].m_Button);
    EXPECT_EQ(NameOf(entries[1].m_SizeBadge), "Data/Menus/list_socket_medium.png");
    Enter(m_Builder->GetHullSlotButton());
    EXPECT_EQ(m_Builder->GetHullName(), "<0xFFFFFFFF>Test Frame");
    Leave(m_Builder->GetHullSlotButton());
    EXPECT_EQ(m_Builder->GetHullName(), "<0xFFAAAAAA>Test Frame");
}

// Outside a preview the figures carry units and the neutral grey. A fraction is kept, as in 12.5,
// but a whole number has no decimals.
TEST_F(ShipBuilderTest, StatTextsCarryTheirUnits)
{
    Fit({{kComponentShield}});
    ASSERT_TRUE(
        Ship().InstallComponent(0, Own(MakePart(kComponentShield, kSizeSmall, "Shell", 12.5f)), false));
    m_Builder->RefreshStats();
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, false), "<0xFFAAAAAA>12.5 SP");
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_WEIGHT, true), "<0xFFAAAAAA>1 Tons");
    // \xB2 is the one-byte Latin-1 code of the superscript two; in UTF-8 the sign would take two
    // bytes and the comparison would fail.
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_CONTROL, true), "<0xFFAAAAAA>1 Blocks/s\xB2");
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_ABILITY, false), "<0xFFAAAAAA>None");
    // The Basic panel has only ability, gravity power, speed, battery and shield.
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_WEIGHT, false), "");
    EXPECT_EQ(m_Builder->GetStatIcon(BUILDER_STAT_WEIGHT, false), nullptr);
}

// No getter for the panels is used: each is reached as the parent of one of its stat icons. This
// works without a player or hull.
TEST_F(ShipBuilderTest, TheAdvancedAndBasicButtonsSwapThePanels)
{
    EXPECT_FALSE(m_Builder->IsAdvancedShown());
    Corvath::IFrame* const basicPanel = m_Builder->GetStatIcon(BUILDER_STAT_SHIELD, false)->GetParent();
    Corvath::IFrame* const advancedPanel = m_Builder->GetStatIcon(BUILDER_STAT_DAMAGE, true)->GetParent();
    EXPECT_TRUE(basicPanel->IsVisible());
    EXPECT_FALSE(advancedPanel->IsVisible());
    // Each panel's button is its last child.
    Click(basicPanel->GetChild(basicPanel->GetChildCount() - 1));
    EXPECT_TRUE(m_Builder->IsAdvancedShown());
    EXPECT_TRUE(advancedPanel->IsVisible());
    EXPECT_FALSE(basicPanel->IsVisible());
    Click(advancedPanel->GetChild(advancedPanel->GetChildCount() - 1));
    EXPECT_FALSE(m_Builder->IsAdvancedShown());
    EXPECT_TRUE(basicPanel->IsVisible());
}

// Clearing takes effect at once: the part is uninstalled, the backdrop goes and the shown shield
// falls from 20 to the floor of 1. The builder refreshes itself here, and only the closing is
// raised, with no BUILDER_INSTALLED.
TEST_F(ShipBuilderTest, TheClearButtonEmptiesTheSocketAndClosesTheSelection)
{
    Fit({{kComponentShield}, {kComponentShield}});
    CComponent* const shield = Own(MakePart(kComponentShield, kSizeSmall, "Shell", 20.0f));
    ASSERT_TRUE(Ship().InstallComponent(1, shield, false));
    m_Builder->RefreshSocketButtons();
    OpenSocket(1);
    m_Events.clear();
    Click(m_Builder->GetClearButton());
    EXPECT_EQ(Ship().GetSocketComponent(1), nullptr);
    EXPECT_FALSE(shield->IsInstalled());
    EXPECT_FALSE(m_Builder->IsSelectionOpen());
    EXPECT_EQ(m_Builder->GetSocketEntries()[1].m_Backdrop, nullptr);
    EXPECT_EQ(m_Builder->GetStatText(BUILDER_STAT_SHIELD, false), "<0xFFAAAAAA>1 SP");
    EXPECT_EQ(m_Events, std::vector<uint32_t>{BUILDER_SELECTION_CLOSED});
}

// Button 0 on the panel itself must do nothing; only button 1 closes the selection.
TEST_F(ShipBuilderTest, ASecondaryReleaseClosesAnOpenSelection)
{
    Fit({{kComponentShield}});
    OpenSocket(0);
    m_Events.clear();
    Corvath::SPointerEvent primary{.m_Scale = kScale, .m_Button = 0};
    m_Builder->GetSelectionPanel()->FireEvent(Corvath::kPointerCode, Corvath::POINTER_CLICKED, &primary);
    EXPECT_TRUE(m_Builder->IsSelectionOpen());
    Corvath::SPointerEvent secondary{.m_Scale = kScale, .m_Button = 1};
    m_Builder->GetSelectionPanel()->FireEvent(Corvath::kPointerCode, Corvath::POINTER_CLICKED, &secondary);
    EXPECT_FALSE(m_Builder->IsSelectionOpen());
    EXPECT_EQ(m_Events, std::vector<uint32_t>{BUILDER_SELECTION_CLOSED});
}

// Entry -1 has two readings: with the selection open it is the hull slot, with it closed nothing
// is selected. The open flag therefore has to be stored beside the index.
TEST_F(ShipBuilderTest, SavedSelectionAndPanelComeBack)
{
    Fit({{kComponentShield}, {kComponentShield}});
    struct SRow
    {
        const char* m_Name;
        int32_t m_Entry;
        bool m_Open;
        bool m_Advanced;
    };
    const SRow rows[] = {{"closed basic", -1, false, false},
                         {"second socket open advanced", 1, true, true},
                         {"hull slot open", -1, true, false},
                         {"first socket open basic", 0, true, false}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Builder->SelectSocket(row.m_Entry, row.m_Open);
        m_Builder->ShowAdvanced(row.m_Advanced);
        Corvath::NetPacket packet;
        ASSERT_TRUE(m_Builder->Save(packet));
        // Moves the builder away from the saved state, so the checks pass only if Load really
        // restores it.
        m_Builder->CloseSelection();
        m_Builder->ShowAdvanced(!row.m_Advanced);
        Corvath::NetPacket reader(std::vector<uint8_t>(packet.GetBytes().begin(), packet.GetBytes().end()));
        ASSERT_TRUE(m_Builder->Load(reader));
        EXPECT_EQ(m_Builder->GetSelectedEntry(), row.m_Entry);
        EXPECT_EQ(m_Builder->IsSelectionOpen(), row.m_Open);
        EXPECT_EQ(m_Builder->IsAdvancedShown(), row.m_Advanced);
        // Load must read exactly what Save wrote; bytes left over would shift whatever follows in
        // the same packet.
        EXPECT_EQ(reader.GetRemaining(), 0u);
        m_Builder->CloseSelection();
    }
}

// Two sockets make 0 and 1 the valid indices, so 2 is the first one past the end. A bad index does
// not fail the load; it falls back to -1.
TEST_F(ShipBuilderTest, ALoadedIndexOutsideTheEntriesSelectsNothing)
{
    Fit({{kComponentShield}, {kComponentShield}});
    for (const int32_t stored : {2, 99, -2, INT32_MIN})
    {
        SCOPED_TRACE(stored);
        // Selects a real entry first, so that the -1 found at the end must come from Load.
        m_Builder->SelectSocket(0, false);
        Corvath::NetPacket packet;
        ASSERT_TRUE(m_Builder->Save(packet));
        std::vector<uint8_t> bytes(packet.GetBytes().begin(), packet.GetBytes().end());
        // The three values are the last twelve bytes; the index is the first of them.
        const uint32_t raw = static_cast<uint32_t>(stored);
        for (size_t i = 0; i < 4; ++i)
        {
            // Writes the index with its lowest byte first: 99 becomes 63 00 00 00 in hex and -2
            // becomes FE FF FF FF.
            bytes[bytes.size() - 12 + i] = static_cast<uint8_t>(raw >> (8 * i));
        }
        Corvath::NetPacket reader(bytes);
        ASSERT_TRUE(m_Builder->Load(reader));
        EXPECT_EQ(m_Builder->GetSelectedEntry(), -1);
    }
}

TEST_F(ShipBuilderTest, AShortRecordIsRefused)
{
    Corvath::NetPacket packet;
    ASSERT_TRUE(m_Builder->Save(packet));
    std::vector<uint8_t> bytes(packet.GetBytes().begin(), packet.GetBytes().end());
    // One byte less cuts into the last stored value, so Load has to report failure instead of
    // accepting a partial record.
    bytes.resize(bytes.size() - 1);
    Corvath::NetPacket reader(bytes);
    EXPECT_FALSE(m_Builder->Load(reader));
}

} // namespace
