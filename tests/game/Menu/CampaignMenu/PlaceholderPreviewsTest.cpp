/*
 * Checks the weapon and artifact previews and the ship tester on the screen of CampaignMenuRig.
 * The previews come from Create, which gives null when it has neither a parent nor a screen, and
 * they keep a component pointer or an artifact number to be read back. None of the three controls
 * starts with a child.
 */
#include "CampaignMenuRig.h"

#include "Menu/CampaignMenu/PlaceholderPreviews.h"

#include "Interface/Container.h"
#include "Interface/GuiCodes.h"

namespace
{

using CampaignPlaceholderTest = CampaignMenuRig;

TEST_F(CampaignPlaceholderTest, PreviewsAreMadeOnlyUnderAParentAndMoveIntoTheirContainer)
{
    EXPECT_EQ(CWeaponPreview::Create(nullptr, nullptr, 4.0f, 3.0f), nullptr);
    EXPECT_EQ(CArtifactPreview::Create(nullptr, nullptr, 4.0f, 3.0f), nullptr);
    Corvath::CContainer* const area =
        m_Interface.GetFactory()->CreateContainer(m_Screen, 1.0f, 2.0f, 6.0f, 5.0f);
    // Given both an area and a screen, the preview goes to the area; without an area it goes to
    // the screen. Either way its parent is the client frame.
    CWeaponPreview* const weapon = CWeaponPreview::Create(area, m_Screen, 4.0f, 3.0f);
    CArtifactPreview* const artifact = CArtifactPreview::Create(nullptr, m_Screen, 4.0f, 3.0f);
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(artifact, nullptr);
    EXPECT_EQ(weapon->GetParent(), area->GetClientFrame());
    EXPECT_EQ(artifact->GetParent(), m_Screen->GetClientFrame());
    for (const Corvath::IFrame* const frame :
         {static_cast<Corvath::IFrame*>(weapon), static_cast<Corvath::IFrame*>(artifact)})
    {
        EXPECT_FLOAT_EQ(frame->GetX(), 0.0f);
        EXPECT_FLOAT_EQ(frame->GetY(), 0.0f);
        EXPECT_FLOAT_EQ(frame->GetWidth(), 4.0f);
        EXPECT_FLOAT_EQ(frame->GetHeight(), 3.0f);
        EXPECT_EQ(frame->GetChildCount(), 0u);
    }
}

TEST_F(CampaignPlaceholderTest, PreviewsKeepWhatTheyAreGiven)
{
    CWeaponPreview* const weapon = CWeaponPreview::Create(nullptr, m_Screen, 4.0f, 3.0f);
    CArtifactPreview* const artifact = CArtifactPreview::Create(nullptr, m_Screen, 4.0f, 3.0f);
    EXPECT_EQ(weapon->GetComponent(), nullptr);
    EXPECT_EQ(artifact->GetArtifact(), 0);
    auto turret = MakePart(kComponentShield, kSizeSmall, "stand-in");
    weapon->SetComponent(turret.get());
    EXPECT_EQ(weapon->GetComponent(), turret.get());
    // SetArtifact returns the preview itself, so calls can be chained.
    EXPECT_EQ(artifact->SetArtifact(7), artifact);
    EXPECT_EQ(artifact->GetArtifact(), 7);
    // Deleting the preview must leave the part alone: turret still owns it and frees it when the
    // test ends.
    weapon->Delete();
}

TEST_F(CampaignPlaceholderTest, TheShipTesterIsAPlainControl)
{
    auto* const tester = new CShipTester(m_Screen, 5.0f, 4.0f);
    EXPECT_EQ(tester->GetParent(), m_Screen->GetClientFrame());
    EXPECT_EQ(tester->GetType(), Corvath::kControlCode);
    EXPECT_EQ(tester->GetChildCount(), 0u);
}

} // namespace
