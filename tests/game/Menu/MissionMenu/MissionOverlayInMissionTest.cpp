/*
 * Runs a mission together with its overlay and checks that the mission's own updates drive the
 * timer text, the backdrops and the leave notice. Make builds the mission against a forwarder,
 * then the overlay on that mission, and then links the two. Steps moves the time by one frame and
 * updates the mission, which reaches the overlay through the forwarder. The tests call the overlay
 * directly just to build displays, raise a notice and read results.
 */
#include "MissionDoubles.h"

#include "Core/GameElement.h"
#include "Core/GameTimerEntry.h"
#include "Core/GameVariable.h"
#include "Menu/MissionMenu/MissionMenu.h"
#include "Mission/Mission.h"

#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "System/GameTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace MissionTesting;

namespace
{

constexpr double kStep = 1.0 / 30.0;

// The mission is made before its overlay, which needs the mission's clock: the mission reaches the overlay
// through this until it is there.
class CLateMissionMenu final : public IMissionMenu
{
public:
    // Calls made before m_Menu is set are dropped, so the mission can be constructed with this
    // object already in its services.
    void UpdateInterface() override
    {
        if (m_Menu != nullptr)
        {
            m_Menu->UpdateInterface();
        }
    }
    void UpdateElements(CMission& mission) override
    {
        if (m_Menu != nullptr)
        {
            m_Menu->UpdateElements(mission);
        }
    }
    void ShowPlayerBackdrop(int32_t slot, bool shown) override
    {
        if (m_Menu != nullptr)
        {
            m_Menu->ShowPlayerBackdrop(slot, shown);
        }
    }
    void SetPlayerBackdropColor(int32_t slot, uint32_t colour) override
    {
        if (m_Menu != nullptr)
        {
            m_Menu->SetPlayerBackdropColor(slot, colour);
        }
    }
    // Answers false as long as there is no overlay to ask.
    bool IsWidescreen() const override { return m_Menu != nullptr && m_Menu->IsWidescreen(); }
    void Resize(int32_t width, int32_t height) override
    {
        if (m_Menu != nullptr)
        {
            m_Menu->Resize(width, height);
        }
    }
    void SetElementVisible(SGameElement& element, bool visible) override
    {
        if (m_Menu != nullptr)
        {
            m_Menu->SetElementVisible(element, visible);
        }
    }
    void RefreshVariableTexts(const CGame& game, const SVariable& variable) override
    {
        if (m_Menu != nullptr)
        {
            m_Menu->RefreshVariableTexts(game, variable);
        }
    }

    // Not owned: the fixture's m_Overlay holds the overlay, and Make sets this pointer.
    CMissionMenu* m_Menu = nullptr;
};

const MenuTextureLoader kNoImages = [](const std::string&)
{ return Corvath::CountedPtr<Corvath::ITexture>(); };

class MissionOverlayInMissionTest : public ::testing::Test, protected SMissionFixture
{
protected:
    // The mission owns its overlay and lets it go first, while its clock is still there.
    CMission* Make()
    {
        // The order is forced: the services need the forwarder's address before the mission is
        // made, the overlay needs the finished mission, and the link can be set only when both
        // exist.
        SMissionServices services = Services();
        services.m_MissionMenu = &m_Late;
        m_Mission = std::make_unique<CMission>(m_Game.Setup(), services);
        m_Overlay = std::make_unique<CMissionMenu>(m_Game.m_SystemClock, 800, 600, kNoImages,
                                                   Corvath::CountedPtr<Corvath::CFont>(), m_Mission.get());
        m_Late.m_Menu = m_Overlay.get();
        return m_Mission.get();
    }

    void Steps(CMission& mission, int32_t count)
    {
        for (int32_t step = 0; step < count; ++step)
        {
            // Time moves first, so that the update that follows already sees the new frame.
            Pass(kStep);
            mission.Update();
        }
    }

    // Destruction runs backwards through these members: the overlay goes while the mission it
    // points to is still there, and the forwarder outlives both.
    CLateMissionMenu m_Late;
    std::unique_ptr<CMission> m_Mission;
    std::unique_ptr<CMissionMenu> m_Overlay;
};

TEST_F(MissionOverlayInMissionTest, ARunningMissionCountsItsTimerTextDown)
{
    CMission* const mission = Make();
    PlaceCamera(*mission);
    SGameTimerEntry* const timer = mission->CreateTimer();
    timer->m_Timer->SetDuration(90.0);
    SGameElement* const element = mission->CreateElement();
    element->m_Type = GAME_ELEMENT_TEXT;
    element->m_Mapping = ELEMENT_MAPS_TIMER;
    element->m_LinkedId = timer->m_Id;
    m_Overlay->BuildElementDisplays(*mission);
    ASSERT_TRUE(mission->Initialize());
    ASSERT_TRUE(mission->Start());
    mission->Update();
    mission->SetRunning();
    // The mission has been updated once by now, but the hidden text keeps the bare duration it was
    // built with.
    EXPECT_STREQ(element->m_TextControl->GetText(), "<0xFFFFFFFF>90");

    mission->SetElementVisible(*element, true);
    EXPECT_TRUE(element->m_TextControl->IsVisible());
    timer->m_Timer->Start();
    // After 1/30 s about 89.97 seconds are left, which round up to 90 and read 01:30.
    Steps(*mission, 1);
    EXPECT_STREQ(element->m_TextControl->GetText(), "<0xFFFFFFFF>01:30");
    // These 932 steps and the one before make 933 / 30 = 31.1 seconds. That leaves 58.9, rounded
    // up to 59; the two extra steps keep the check clear of the change at 31 seconds.
    Steps(*mission, 31 * 30 + 2);
    EXPECT_STREQ(element->m_TextControl->GetText(), "<0xFFFFFFFF>0:59");
}

TEST_F(MissionOverlayInMissionTest, TheMissionsHudFlagShowsAndHidesThePresentPlayersBackdrops)
{
    // Players come before Make, so the mission is made with slots 0 and 2 taken and slot 1 empty.
    AddPlayer(0);
    AddPlayer(2);
    CMission* const mission = Make();
    mission->SetDisplayHUD(true);
    EXPECT_TRUE(m_Overlay->GetBackdrop(0)->IsVisible());
    EXPECT_TRUE(m_Overlay->GetBackdrop(2)->IsVisible());
    mission->SetDisplayHUD(false);
    EXPECT_FALSE(m_Overlay->GetBackdrop(0)->IsVisible());
    EXPECT_FALSE(m_Overlay->GetBackdrop(2)->IsVisible());
    EXPECT_TRUE(m_Overlay->GetBackdrop(1)->IsVisible()) << "an empty slot is left as it was";
}

TEST_F(MissionOverlayInMissionTest, ALeaveNoticeGoesAfterThreeAndAHalfSecondsOfTheMissionsTime)
{
    CMission* const mission = Make();
    PlaceCamera(*mission);
    ASSERT_TRUE(mission->Initialize());
    ASSERT_TRUE(mission->Start());
    mission->Update();
    mission->SetRunning();
    m_Overlay->ShowPlayerDisconnected("Ada");
    // 100 steps are 3.33 seconds, short of the 3.5 a notice lasts; ten more make 3.67 and pass it.
    Steps(*mission, 100);
    EXPECT_TRUE(m_Overlay->IsNoticeShown());
    Steps(*mission, 10);
    EXPECT_FALSE(m_Overlay->IsNoticeShown());
}

} // namespace
