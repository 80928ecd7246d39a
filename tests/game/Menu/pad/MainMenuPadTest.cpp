/*
 * Plays the main menu with a virtual pad from end to end: stick and button states pass through
 * SDL, the input object and player 1's bindings into the menu's pointer and its Ok and Back
 * controls. Each step of a test sets a pad state and runs frames, since the menu notices nothing
 * until the input is polled and the menu updated.
 */
#include "InputFixture.h"
#include "MenuFixture.h"
#include "VirtualPad.h"

#include "Input/DXInput.h"

#include <algorithm>
#include <memory>

namespace
{

// Player 1's pad, a virtual SDL pad attached to the input object as device 2, drives the main menu: its
// left stick's vertical half moves the pointer, its a button is Ok and b is Back.
class MainMenuPadTest : public InputFixture
{
protected:
    static constexpr int32_t kPad = 2;
    static constexpr int32_t kStickDown = 1002;
    static constexpr int32_t kStickUp = 1003;
    // kOk and kBack serve twice: as the control in a binding and as the button index on the
    // virtual pad, so the two numberings have to agree.
    static constexpr int kOk = 0;
    static constexpr int kBack = 1;
    static constexpr int kStickY = 1;

    void SetUp() override
    {
        InputFixture::SetUp();
        // The pad must exist before Attach, which is what makes it the third device, index 2; the
        // count of 3 below confirms it.
        m_Pad = std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15);
        ASSERT_TRUE(m_Input.Attach(nullptr));
        ASSERT_EQ(m_Input.GetDeviceCount(), 3);
        m_Player.SetControlCount(20);
        m_Player.AddBinding(0, kPad, kStickUp);
        m_Player.AddBinding(1, kPad, kStickDown);
        m_Player.AddBinding(8, kPad, kOk);
        m_Player.AddBinding(9, kPad, kBack);
        SMainMenuServices services;
        services.clock = &m_Clock;
        for (int32_t device = 0; device < m_Input.GetDeviceCount(); ++device)
        {
            services.devices.push_back(m_Input.GetDevice(device));
        }
        services.players = {&m_Player, nullptr, nullptr, nullptr};
        services.exitGame = [this]() { ++m_Exits; };
        // Every image is null and so is the font: this test follows pages and pointer and never
        // renders.
        const MenuTextureLoader noImages = [](const std::string&)
        { return Corvath::CountedPtr<Corvath::ITexture>(); };
        m_Menu =
            std::make_unique<CMainMenu>(std::move(services), noImages, Corvath::CountedPtr<Corvath::CFont>());
        m_Menu->AttachPointer();
    }

    void TearDown() override
    {
        // The menu holds pointers to the devices and to m_Player, so it goes before the input; the
        // pad goes last.
        m_Menu.reset();
        InputFixture::TearDown();
        m_Pad.reset();
    }

    void Frame()
    {
        m_Input.Poll();
        m_Time.Advance(1.0 / 60.0);
        m_Clock.Update();
        m_Menu->Update();
    }

    bool IsHovered(const Corvath::IFrame& frame) const
    {
        const std::vector<Corvath::IFrame*>& hovered = m_Menu->GetInterface().GetHoveredFrames();
        return std::find(hovered.begin(), hovered.end(), &frame) != hovered.end();
    }

    // Pushes the stick down until the pointer is over the frame.
    bool MoveDownTo(const Corvath::IFrame& frame)
    {
        m_Pad->SetAxis(kStickY, 1.0);
        // The limit of 240 frames is four seconds at 60 a second, so an unreachable frame fails
        // the test instead of hanging it. The pointer only travels down here, so targets have to
        // be visited from top to bottom.
        for (int frames = 0; frames < 240 && !IsHovered(frame); ++frames)
        {
            Frame();
        }
        m_Pad->SetAxis(kStickY, 0.0);
        // One frame with the stick centred follows, and the answer is taken after it, so a pointer
        // that slid past the frame counts as a miss.
        Frame();
        return IsHovered(frame);
    }

    void Press(int button)
    {
        // Press and release each get a frame of their own, because a change undone before the next
        // poll would go unseen.
        m_Pad->SetButton(button, true);
        Frame();
        m_Pad->SetButton(button, false);
        Frame();
    }

    MenuTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    std::unique_ptr<VirtualPad> m_Pad;
    Corvath::CGameController m_Player;
    int m_Exits = 0;
    std::unique_ptr<CMainMenu> m_Menu;
};

TEST_F(MainMenuPadTest, TheStickOkAndBackGoToTheOptionsPageBackToTheTitleAndToExit)
{
    ASSERT_TRUE(MoveDownTo(*m_Menu->GetTitleButtons()[5]))
        << "the stick never brought the pointer to Options";
    Press(kOk);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_OPTIONS);
    Press(kBack);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAGE_TITLE);
    ASSERT_TRUE(MoveDownTo(*m_Menu->GetTitleButtons().back()))
        << "the stick never brought the pointer to Exit";
    Press(kOk);
    EXPECT_EQ(m_Exits, 1);
}

} // namespace
