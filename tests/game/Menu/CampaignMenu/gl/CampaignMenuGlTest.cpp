/*
 * Draws the ship builder and the hull, weapon and artifact previews in a real window. Most tests
 * compare one frame with a named golden image, while the last compares frames with each other. The
 * base fixture supplies the window, the loader, the font and the screen. SetUp adds the skin and a
 * player rig, and MakeBuilder then fits the player's ship and puts a builder on the screen. A test
 * changes the control's state first and calls Draw after it, because the picture shows only what
 * was set before the frame. TearDown lets go of these objects in a fixed order before the base
 * closes the device.
 */
#include "CampaignMenuRig.h"
#include "GoldenImage.h"
#include "MenuInterfacePictureTest.h"

#include "Core/Services/FontLoading.h"
#include "Menu/CampaignMenu/HullPreview.h"
#include "Menu/CampaignMenu/PlaceholderPreviews.h"
#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Graphics/Graphics.h"
#include "Interface/Control/ListElement.h"
#include "Interface/GuiCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

using platform::gpu::Image;

// A hull preview's four sockets: a turret, two mixed sockets and a large artifact socket.
std::unique_ptr<CHullComponent> ShippedHull()
{
    std::vector<SSocketDesc> sockets;
    const STestSocket layout[] = {
        {kComponentTurret, kSizeSmall, 0.55f, 0.35f},
        {kComponentShield | kComponentBattery, kSizeMedium, 0.0f, 0.0f},
        {kComponentTurret | kComponentEngine, kSizeSmall, 0.55f, -0.35f},
        {kComponentActiveArtifact | kComponentPassiveArtifact, kSizeLarge, -0.55f, 0.0f},
    };
    for (size_t i = 0; i < std::size(layout); ++i)
    {
        SSocketDesc socket;
        // The number equals the place in the table, so MakeBuilder's 1 is the medium shield or
        // battery socket and its 3 is the large artifact socket. Reordering the table changes what
        // fits there.
        socket.m_Number = static_cast<int32_t>(i);
        socket.m_Type = layout[i].m_Type;
        socket.m_Size = layout[i].m_Size;
        socket.m_PreviewX = layout[i].m_PreviewX;
        socket.m_PreviewY = layout[i].m_PreviewY;
        sockets.push_back(socket);
    }
    SComponentDesc desc;
    desc.m_Name = "Skiff Frame";
    desc.m_Mesh = "Data/Models/hull.xmsh";
    desc.m_Material = "Data/Models/hull.xmat";
    desc.m_Size = kSizeLarge;
    desc.m_Stats = SObjectStats{0.0f};
    desc.m_Stats.m_Engine = 10.0f;
    desc.m_Stats.m_Shield = 20.0f;
    return std::make_unique<CHullComponent>(desc, std::move(sockets));
}

// The hub's controls in a player's interface over the whole window, with the built data set.
class CampaignMenuGlTest : public MenuInterfacePictureTest
{
protected:
    void SetUp() override
    {
        OpenInterface("campaign menu test", 0xC100,
                      {Corvath::SLOT_BUTTON, Corvath::SLOT_LIST_BOX, Corvath::SLOT_LIST_ELEMENT,
                       Corvath::SLOT_SCROLLBAR, Corvath::SLOT_SCROLLBAR_BUTTON, Corvath::SLOT_SCROLLBAR_THUMB,
                       Corvath::SLOT_SCROLL_BOX, Corvath::SLOT_DIALOG, Corvath::SLOT_POPUP,
                       Corvath::SLOT_TITLE_BAR});
        // A fatal assertion inside OpenInterface only leaves that function, so SetUp has to stop
        // here itself before it uses a font that may not be there.
        if (HasFatalFailure())
        {
            return;
        }
        m_Skin = std::make_unique<CMenuSkin>(m_Load, m_Lithos.Get());
        // The same two colours are passed to SetHull by the tests that draw a hull preview on its
        // own.
        m_Rig->m_Profile.m_Colour1 = 0xFF3070E0u;
        m_Rig->m_Profile.m_Colour2 = 0xFFF0C040u;
        // The rig takes ownership of the hull; m_Hull is a plain pointer that is valid only until
        // TearDown resets the rig.
        m_Hull = m_Rig->Hold(ShippedHull());
    }

    void TearDown() override
    {
        // Everything that holds images or models goes while the device is still there.
        m_Interface.reset();
        // The builder was created with this skin and given the rig's player, so the interface goes
        // first, then the skin and the rig.
        m_Skin.reset();
        m_Rig.reset();
        MenuInterfacePictureTest::TearDown();
    }

    // A builder of 20 x 15.5 with the hull fitted: a shield, a turret and an artifact in, spares in store.
    CShipBuilder* MakeBuilder()
    {
        CPlayerShip& ship = *m_Rig->m_Player->GetShip();
        // The hull goes in before any part because the sockets belong to it. EXPECT is used since
        // ASSERT needs a function that returns void, and this one returns the builder.
        EXPECT_TRUE(ship.SetHull(m_Hull));
        CComponent* const shield =
            m_Rig->Hold(MakePart(kComponentShield, kSizeMedium, "Shell Shield", 30.0f, 0.5f, 3));
        m_Rig->Hold(MakePart(kComponentBattery, kSizeSmall, "Cell Pack", 0.0f, 0.5f, 4));
        m_Rig->Hold(MakePart(kComponentShield, kSizeSmall, "Thin Shield", 10.0f, 0.2f, 5));
        m_Rig->Hold(MakePart(kComponentShield, kSizeLarge, "Bulwark", 60.0f, 3.0f, 6));
        CComponent* const plating =
            m_Rig->Hold(MakePart(kComponentPassiveArtifact, kSizeSmall, "Plating", 0, 0, 7));
        EXPECT_TRUE(ship.InstallComponent(1, shield, false));
        EXPECT_TRUE(ship.InstallComponent(3, plating, false));
        CShipBuilder* const builder = CShipBuilder::Create(nullptr, m_Screen, 20.0f, 15.5f, *m_Skin, m_Load);
        // The player is handed over last, when the ship is already fitted, so the builder starts
        // from the finished ship.
        builder->SetPlayer(m_Rig->m_Player.get());
        return builder;
    }

    std::unique_ptr<CMenuSkin> m_Skin;
    // Made with the fixture itself, so it is there when SetUp writes the profile colours. Each
    // test gets a new fixture and with it a new rig.
    std::unique_ptr<SPlayerRig> m_Rig = std::make_unique<SPlayerRig>();
    CHullComponent* m_Hull = nullptr;
};

TEST_F(CampaignMenuGlTest, TheBuilderShowsTheHullItsSocketsAndTheBasicStats)
{
    MakeBuilder();
    const Image image = Draw();
    // The streamed name is evaluated only when the expectation fails, so begin() is not
    // dereferenced on an empty set.
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("ship-builder-basic", image), "");
}

TEST_F(CampaignMenuGlTest, TheAdvancedPanelListsEveryStat)
{
    MakeBuilder()->ShowAdvanced(true);
    const Image image = Draw();
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("ship-builder-advanced", image), "");
}

TEST_F(CampaignMenuGlTest, TheSelectionPanelListsTheCandidatesOfASocket)
{
    CShipBuilder* const builder = MakeBuilder();
    builder->ShowAdvanced(true);
    builder->SelectSocket(1, true);
    Corvath::IFrame* const bulwark = builder->GetCandidates().at(2).m_Element;
    // The event is fired straight at the candidate's element, so the hovered state is drawn
    // without moving a real pointer.
    Corvath::IFrame::FireEvent(bulwark, bulwark, nullptr, Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    const Image image = Draw();
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("ship-builder-selection", image), "");
}

TEST_F(CampaignMenuGlTest, TheHullPreviewShowsKindIconsAndSizeBadges)
{
    CHullPreview* const preview = CHullPreview::Create(nullptr, m_Screen, 16.0f, 12.0f, m_Load);
    preview->SetHull(m_Hull, 0xFF3070E0u, 0xFFF0C040u);
    const Image image = Draw();
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("hull-preview", image), "");
}

// Shown or hidden, the weapon and artifact previews leave the picture as it is.
TEST_F(CampaignMenuGlTest, ShowingTheWeaponAndArtifactPreviewsChangesNothingOnScreen)
{
    CHullPreview* const preview = CHullPreview::Create(nullptr, m_Screen, 16.0f, 12.0f, m_Load);
    preview->SetHull(m_Hull, 0xFF3070E0u, 0xFFF0C040u);
    CWeaponPreview* const weapon = CWeaponPreview::Create(nullptr, m_Screen, 16.0f, 12.0f);
    CArtifactPreview* const artifact = CArtifactPreview::Create(nullptr, m_Screen, 16.0f, 12.0f);
    // The preview gets only a plain pointer, so this local has to live past the last Draw.
    auto turret = MakePart(kComponentShield, kSizeSmall, "stand-in");
    weapon->SetComponent(turret.get());
    artifact->SetArtifact(3);
    weapon->SetVisible(false);
    artifact->SetVisible(false);
    // The first frame after the images are made is not yet the steady one.
    Draw();
    const Image hidden = Draw();
    weapon->SetVisible(true);
    artifact->SetVisible(true);
    const Image shown = Draw();
    weapon->SetVisible(false);
    artifact->SetVisible(false);
    const Image hiddenAgain = Draw();
    // The sizes are checked first because pixel buffers of equal length can belong to different
    // shapes, such as 2 x 6 and 3 x 4.
    ASSERT_EQ(hidden.width, shown.width);
    ASSERT_EQ(hidden.height, shown.height);
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing both pixel buffers.
    EXPECT_TRUE(hidden.pixels == shown.pixels);
    // The second hidden frame shows that the picture also stays the same over time and after the
    // previews were shown once.
    EXPECT_TRUE(hidden.pixels == hiddenAgain.pixels);
}

} // namespace
