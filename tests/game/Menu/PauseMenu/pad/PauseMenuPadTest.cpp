/*
 * Drives the pause menu from a virtual SDL pad through the real input object and a player's
 * controller, with no images or font loaded. A test sets a button or axis on the pad, and Frame
 * carries it through polling and the controller to the mission, which opens, steers and closes the
 * menu. Start takes a separate way: the mission asks its host, and the host reads the same
 * controller. The pad has to exist before the input object attaches, and the controller has to be
 * updated before the mission in each frame.
 */
#include "FakeMenuSettings.h"
#include "InputFixture.h"
#include "MissionDoubles.h"
#include "VirtualPad.h"

#include "Menu/PauseMenu/PauseMenu.h"

#include "Input/DXInput.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <memory>

using namespace MissionTesting;

namespace
{

constexpr uint32_t kStartAction = 10;

// Start as the program sees it: the action of player controller 0 went down at its last update.
class CControllerStartHost final : public IMissionHost
{
public:
    explicit CControllerStartHost(const Corvath::CGameController& player) : m_Player(player) {}
    bool IsMissionStateCurrent() const override { return true; }
    void ClearPostProcessing() override {}
    // True only in the frame where the action goes down. A press gives value 1 after 0 and counts;
    // held for another frame it is 1 after 1 and no longer does, so holding Start does not flip
    // the menu again. Controllers other than 0 get false.
    bool WasPausePressed(const int32_t controller) const override
    {
        return controller == 0 && m_Player.GetValue(kStartAction) != 0.0f &&
               m_Player.GetPreviousValue(kStartAction) == 0.0f;
    }

private:
    // Held by reference, so the controller has to outlive the host; the fixture declares it just
    // before the host for that reason.
    const Corvath::CGameController& m_Player;
};

// A mission of fakes whose player 1 plays with a virtual SDL pad, device 2 of the input object: its left
// stick's vertical half is Move Up and Down, a is Ok/Fire, b is Back/Swap and start is Start.
class PauseMenuPadTest : public InputFixture, protected SMissionFixture
{
protected:
    static constexpr int32_t kPad = 2;
    static constexpr int32_t kStickDown = 1002;
    static constexpr int32_t kStickUp = 1003;
    static constexpr int kOk = 0;
    static constexpr int kBack = 1;
    // The virtual pad's start button, and the code the pad device reads it as.
    static constexpr int kStart = SDL_CONTROLLER_BUTTON_START;
    static constexpr int32_t kStartCode = 7;
    static constexpr int kStickY = 1;
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override
    {
        InputFixture::SetUp();
        // The pad is plugged in before Attach so that the input object finds it there. The count
        // of three devices then confirms that index 2, used by the bindings below, exists.
        m_Pad = std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15);
        ASSERT_TRUE(m_Input.Attach(nullptr));
        ASSERT_EQ(m_Input.GetDeviceCount(), 3);
        m_Player.SetControlCount(20);
        for (int32_t device = 0; device < m_Input.GetDeviceCount(); ++device)
        {
            m_Player.AddDevice(m_Input.GetDevice(device));
        }
        m_Player.AddBinding(0, kPad, kStickUp);
        m_Player.AddBinding(1, kPad, kStickDown);
        m_Player.AddBinding(8, kPad, kOk);
        m_Player.AddBinding(9, kPad, kBack);
        m_Player.AddBinding(kStartAction, kPad, kStartCode);
        m_Settings->players[0] = &m_Player;
        AddPlayer(0);

        SPauseMenuServices services;
        services.clock = &m_Game.m_SystemClock;
        for (int32_t device = 0; device < m_Input.GetDeviceCount(); ++device)
        {
            services.devices.push_back(m_Input.GetDevice(device));
        }
        services.settings = m_Settings;
        const MenuTextureLoader noImages = [](const std::string&)
        { return Corvath::CountedPtr<Corvath::ITexture>(); };
        // The loader returns null textures and the font is null, which is enough here because the
        // test follows pages and the pointer and draws nothing.
        m_Menu = std::make_unique<CPauseMenu>(std::move(services), noImages,
                                              Corvath::CountedPtr<Corvath::CFont>());
        SMissionServices missionServices = Services();
        // Replaces the host from Services(), so that Start reaches the mission through the pad and
        // the controller instead of a value set by the test.
        missionServices.m_Host = &m_StartHost;
        missionServices.m_PauseMenu = m_Menu.get();
        m_Mission = std::make_unique<CMission>(m_Game.Setup(), missionServices);
        m_Menu->SetMission(m_Mission.get());
        PlaceCamera(*m_Mission);
        m_Mission->Initialize();
        m_Mission->Start();
        m_Mission->Update();
        m_Mission->SetRunning();
    }

    void TearDown() override
    {
        // The mission holds the menu's pointer and goes first, then the menu, which holds the
        // input devices. The virtual pad is unplugged only after the base fixture has finished
        // with the input object.
        m_Mission.reset();
        m_Menu.reset();
        InputFixture::TearDown();
        m_Pad.reset();
    }

    // One frame of the program: the devices polled, the player's controller read, the mission updated.
    void Frame()
    {
        // Each step reads what the one before it wrote. With the mission updated ahead of the
        // controller, it would act on the last frame's buttons.
        m_Input.Poll();
        Corvath::SystemClock& clock = m_Game.m_SystemClock;
        clock.m_Elapsed += kFrame;
        clock.m_Time = clock.m_Elapsed;
        clock.m_FrameDelta = kFrame;
        m_Player.Update(static_cast<float>(clock.m_Time), static_cast<float>(kFrame));
        m_Mission->Update();
    }

    // Takes two frames, one with the button down and one with it up. The second frame brings the
    // action back to 0, without which the next Press of the same button would not count as newly
    // pressed.
    void Press(int button)
    {
        m_Pad->SetButton(button, true);
        Frame();
        m_Pad->SetButton(button, false);
        Frame();
    }

    bool IsHovered(const Corvath::IFrame& frame) const
    {
        const std::vector<Corvath::IFrame*>& hovered = m_Menu->GetInterface().GetHoveredFrames();
        return std::find(hovered.begin(), hovered.end(), &frame) != hovered.end();
    }

    // Pushes the stick up until the pointer is over the frame.
    bool MoveUpTo(const Corvath::IFrame& frame)
    {
        m_Pad->SetAxis(kStickY, -1.0);
        // Gives up after 240 frames, four seconds at 60 frames a second, so a pointer that never
        // arrives fails the test instead of hanging it.
        for (int frames = 0; frames < 240 && !IsHovered(frame); ++frames)
        {
            Frame();
        }
        m_Pad->SetAxis(kStickY, 0.0);
        Frame();
        // Asked again after the stick is centred, because the frame that releases it could still
        // have carried the pointer off the button.
        return IsHovered(frame);
    }

    std::unique_ptr<VirtualPad> m_Pad;
    Corvath::CGameController m_Player;
    CControllerStartHost m_StartHost{m_Player};
    std::shared_ptr<FakeMenuSettings> m_Settings = std::make_shared<FakeMenuSettings>();
    std::unique_ptr<CPauseMenu> m_Menu;
    std::unique_ptr<CMission> m_Mission;
};

TEST_F(PauseMenuPadTest, StartOpensTheStickAndOkReachSoundBackReturnsAndStartCloses)
{
    Press(kStart);
    ASSERT_TRUE(m_Menu->IsOpen());
    EXPECT_FALSE(m_Mission->GetClock().IsRunning());
    // The title buttons are indexed by the page they open, so PAUSE_SOUND picks the button for the
    // Sound page.
    ASSERT_TRUE(MoveUpTo(*m_Menu->GetTitleButtons()[PAUSE_SOUND]))
        << "the stick never brought the pointer to Sound";
    Press(kOk);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAUSE_SOUND);
    Press(kBack);
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAUSE_TITLE);
    Press(kStart);
    EXPECT_FALSE(m_Menu->IsOpen());
    EXPECT_TRUE(m_Mission->GetClock().IsRunning());
}

} // namespace
