/*
 * Draws the mission overlay and the four player HUDs in a real window and compares each captured
 * frame with a golden picture. SetUp opens the window, then makes a test game on the fixture's
 * clock, a texture loader that notes missing names, and the font. Each test builds its displays
 * from these, sets their state, runs their update calls itself and hands Draw a function that only
 * renders. The clock moves in Draw alone, after those updates, so running time does not alter what
 * they have set.
 */
#include "DataPictureTest.h"
#include "GoldenImage.h"
#include "TestGame.h"
#include "TestMatterObject.h"

#include "Core/GameElement.h"
#include "Core/GameTimerEntry.h"
#include "Core/GameVariable.h"
#include "Core/Services/FontLoading.h"
#include "Item/ItemEffects.h"
#include "Menu/MissionMenu/MissionMenu.h"
#include "Menu/PlayerHud/CoinModel.h"
#include "Menu/PlayerHud/PlayerMissionMenu.h"
#include "Player/Player.h"

#include "Graphics/Material.h"
#include "Graphics/MaterialFile.h"
#include "Graphics/Texture.h"
#include "Interface/Interface.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>

namespace
{

using platform::gpu::Image;

// With four players each HUD has a quarter of this window, 640 x 360 pixels.
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 720;
// Opaque colours indexed by player slot, used for the overlay's backdrops and arrow as well as for
// the HUDs.
constexpr std::array<uint32_t, 4> kPlayerColours{0xFFE04030u, 0xFF30A0F0u, 0xFF40D060u, 0xFFF0D040u};

// The overlay and the HUDs with the built data set, over a game whose clock stands still.
class MissionHudGlTest : public DataPictureTest
{
protected:
    void SetUp() override
    {
        OpenWindow("mission HUD test", kWidth, kHeight);
        // GoogleTest skips the test body after a fatal failure here but still calls TearDown,
        // which copes with the pointers that are still null.
        if (HasFatalFailure())
        {
            return;
        }
        SGameSetup setup;
        setup.m_Clock = &m_Clock;
        m_Game = std::make_unique<GameTesting::CTestGame>(setup);
        // The loader is kept as a member because the tests pass it on to the overlay and the HUDs.
        // It returns null for a missing texture and records the name, so that a test can say which
        // image was absent.
        m_Load = [this](const std::string& name)
        {
            Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(name);
            if (!texture)
            {
                m_Missing.insert(name);
            }
            return texture;
        };
        m_Lithos = LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png");
    }

    // The overlay was given a plain pointer to the game, so it goes first. Displays and game both
    // go before the base class's teardown, which ends the device their textures came from.
    void TearDown() override
    {
        m_Huds = {};
        m_Overlay.reset();
        m_Game.reset();
        DataPictureTest::TearDown();
    }

    Image Draw(Corvath::IGraphics& graphics, const std::function<void()>& render)
    {
        m_Clock.Update();
        (void)graphics;
        return CaptureFrame(render);
    }

    // The game makes the element and the caller gets a reference to fill in further. The offsets
    // used below move an element inwards from its anchor: negative y at the top, positive y at the
    // bottom, negative x at the right.
    SGameElement& AddElement(uint32_t type, uint32_t mapping, uint32_t anchor, float x, float y, float width,
                             float height)
    {
        SGameElement* const element = m_Game->CreateElement();
        element->m_Type = type;
        element->m_Mapping = mapping;
        element->m_Anchor = anchor;
        element->m_OffsetX = x;
        element->m_OffsetY = y;
        element->m_Width = width;
        element->m_Height = height;
        return *element;
    }

    Corvath::SystemClock m_Clock;
    std::unique_ptr<GameTesting::CTestGame> m_Game;
    MenuTextureLoader m_Load;
    Corvath::CountedPtr<Corvath::CFont> m_Lithos;
    std::unique_ptr<CMissionMenu> m_Overlay;
    std::array<std::unique_ptr<CPlayerMissionMenu>, 4> m_Huds;
    std::set<std::string> m_Missing;
};

TEST_F(MissionHudGlTest, TheOverlayShowsItsElementsBackdropsAndAMarker)
{
    auto object = MakeTestObject();
    object->SetID(7);
    SObjectStats stats;
    stats.m_Shield = 40.0f;
    object->SetStats(stats);
    // A shield of 20 against a maximum of 40 gives a half-filled bar. The maximum is set first,
    // through the stats.
    object->SetShield(20.0f, false);
    ASSERT_TRUE(m_Game->AddObject(object.get()));
    SVariable* const variable = m_Game->CreateVariable();
    // The long fraction makes the picture also show how the text shortens a value.
    variable->m_Value = 2.53333f;
    SGameTimerEntry* const timer = m_Game->CreateTimer();
    timer->m_Timer->SetDuration(90.0);

    SGameElement& title = AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_NOTHING, ELEMENT_ANCHOR_TOP_LEFT, 3.0f,
                                     -3.0f, 12.0f, 1.5f);
    title.m_Text = "Reach the gate";
    SGameElement& countdown =
        AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_TIMER, ELEMENT_ANCHOR_TOP, 0.0f, -1.5f, 9.0f, 3.0f);
    countdown.m_LinkedId = timer->m_Id;
    SGameElement& value =
        AddElement(GAME_ELEMENT_TEXT, ELEMENT_MAPS_VARIABLE, ELEMENT_ANCHOR_RIGHT, -3.0f, 0.0f, 9.0f, 2.25f);
    value.m_LinkedId = variable->m_Id;
    SGameElement& box =
        AddElement(GAME_ELEMENT_BOX, ELEMENT_MAPS_NOTHING, ELEMENT_ANCHOR_BOTTOM, 0.0f, 3.0f, 24.0f, 4.5f);
    SGameElement& health =
        AddElement(GAME_ELEMENT_BAR, ELEMENT_MAPS_OBJECT, ELEMENT_ANCHOR_BOTTOM, 0.0f, 4.5f, 18.0f, 1.5f);
    // This is the ID given to the object above, and it is how the bar finds its shield.
    health.m_LinkedId = 7;

    m_Overlay = std::make_unique<CMissionMenu>(m_Clock, kWidth, kHeight, m_Load, m_Lithos, m_Game.get());
    // The displays are built from the elements the game has at this moment, so the elements are
    // added before this call and made visible after it.
    m_Overlay->BuildElementDisplays(*m_Game);
    for (SGameElement* element : {&title, &countdown, &value, &box, &health})
    {
        m_Overlay->SetElementVisible(*element, true);
    }
    // The clock does not move between the start and the text update, so the countdown is pictured
    // with its whole 90 seconds left.
    timer->m_Timer->Start();
    m_Overlay->UpdateTimerTexts(*m_Game);
    m_Overlay->UpdateHealthBars(*m_Game);
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        m_Overlay->SetPlayerBackdropColor(slot, kPlayerColours[static_cast<size_t>(slot)]);
        // Every slot gets its colour, but the backdrops of slots 0 and 1 alone are shown.
        m_Overlay->ShowPlayerBackdrop(slot, slot < 2);
    }
    m_Overlay->ShowOffscreenArrow(1, kPlayerColours[1], {10.0f, -6.0f, 0.0f});
    m_Overlay->UpdateOffscreenArrow(1, {10.0f, -6.0f, 0.0f}, -0.6f, 3.5f);
    m_Overlay->UpdateInterface();

    const Image image = Draw(*m_Graphics, [this] { m_Overlay->Render(*m_Graphics); });
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("mission-overlay", image), "");
    // The object belongs to this test body while the game lives on until TearDown, so it is taken
    // out before it is destroyed.
    m_Game->RemoveObject(object.get());
}

// The notice comes from the overlay itself: no element is added and no element displays are built.
TEST_F(MissionHudGlTest, ALeaveNoticeShowsAtTheTopCentre)
{
    m_Overlay = std::make_unique<CMissionMenu>(m_Clock, kWidth, kHeight, m_Load, m_Lithos, m_Game.get());
    m_Overlay->ShowPlayerDisconnected("Ada");
    m_Overlay->UpdateInterface();
    const Image image = Draw(*m_Graphics, [this] { m_Overlay->Render(*m_Graphics); });
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("mission-overlay-notice", image), "");
}

TEST_F(MissionHudGlTest, FourPlayersHudsFillTheirQuarters)
{
    // One setup serves all four HUDs. The loop replaces its coin each time, so every HUD has a
    // model of its own.
    SPlayerHudSetup setup;
    setup.m_Clock = &m_Clock;
    setup.m_Width = kWidth;
    setup.m_Height = kHeight;
    setup.m_Load = m_Load;
    setup.m_Lithos = m_Lithos;
    setup.m_Digits = LoadFontWithPage("Data/Fonts/digits.xfnt", "Data/Fonts/digits.png");
    setup.m_MaxMoney = [] { return std::optional<uint32_t>(5000); };
    setup.m_GameTime = [] { return 0.0; };
    // Powerups ending 5, 10 and 15 s into the game; a player without a ship shows the actions' images.
    std::array<CPowerEffect, 3> powerups{CPowerEffect(12, 1.0f, 5.0f), CPowerEffect(17, 1.0f, 10.0f),
                                         CPowerEffect(9, 1.0f, 15.0f)};
    for (CPowerEffect& powerup : powerups)
    {
        // The game time is fixed at 0, so an expiry equal to the duration leaves each powerup its
        // full 5, 10 or 15 seconds.
        powerup.SetExpiresAt(powerup.GetDuration());
    }
    const CPlayer shipless(0, nullptr, nullptr);
    for (uint32_t slot = 0; slot < 4; ++slot)
    {
        auto& hud = m_Huds[slot];
        setup.m_Coin = MakeCoinModel();
        ASSERT_NE(setup.m_Coin->GetMesh(), nullptr);
        // The test has no material cache: the coin takes its material from the file.
        Corvath::CMaterial* const material = Corvath::CMaterialFile("Data/Models/money.xmat").Load();
        ASSERT_NE(material, nullptr);
        setup.m_Coin->SetMaterial(material);
        // Load hands the caller a reference. It is given up after the coin has taken the material,
        // since releasing it earlier could destroy the material.
        material->Release();
        hud = std::make_unique<CPlayerMissionMenu>(slot, setup);
        hud->SetPlayerColor(kPlayerColours[slot]);
        // The slots differ so that one picture covers several states: shields of 10, 22, 34 and 46
        // out of 50, batteries of 20, 15, 10 and 5 out of 20, and money of 1234, 2468, 3702 and
        // finally 5000, which is the maximum.
        hud->SetShield(10.0f + 12.0f * static_cast<float>(slot), 50.0f);
        hud->SetBattery(20.0f - 5.0f * static_cast<float>(slot), 20.0f);
        hud->SetMoney(slot == 3 ? 5000u : 1234u * (slot + 1));
        hud->SetDockIcons(shipless, static_cast<int32_t>(slot + 1), slot == 0 ? 7 : -1);
        hud->SetDockReadiness(1.0f, kPlayerColours[slot]);
        hud->ShowPushToTalk(slot == 2);
        // Slot 0 gets one powerup, slot 1 two, and slots 2 and 3 all three, as the second
        // condition stops slot 3 from reading past the array.
        for (size_t i = 0; i <= slot && i < powerups.size(); ++i)
        {
            hud->AddPowerup(powerups[i]);
        }
        // The timers are updated after the powerups are added, so that the new entries are
        // included.
        hud->UpdatePowerupTimers();
        hud->Update();
    }
    // The coin is lit: without the mission's lights it takes the ambient light alone.
    m_Graphics->SetAmbientLight(0xFFFFFFFFu);
    const Image image = Draw(*m_Graphics,
                             [this]
                             {
                                 for (const auto& hud : m_Huds)
                                 {
                                     hud->Draw(*m_Graphics);
                                 }
                             });
    // Checked before the picture, so that a missing image is reported by name and not just as a
    // difference in pixels.
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("player-huds", image), "");
}

} // namespace
