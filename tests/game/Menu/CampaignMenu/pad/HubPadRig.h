#pragma once

#include "CampaignDoubles.h"
#include "GameStartDoubles.h"
#include "InputFixture.h"
#include "TempFolder.h"
#include "VirtualPad.h"

#include "Campaign/Campaign.h"
#include "Component/PlainComponents.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"
#include "Input/GamePointer.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The hub of a campaign on this computer alone, played through the engine's input object with virtual SDL
// pads: pad p is input device 2 + p and drives player controller p unless a test binds otherwise. Each
// frame polls the devices, reads the controllers and updates the campaign, as the program does.
class HubPadRig : public InputFixture
{
protected:
    static constexpr int32_t kKeyboard = 0;
    static constexpr int32_t kFirstPad = 2;
    static constexpr int32_t kStickRight = 1000;
    static constexpr int32_t kStickLeft = 1001;
    static constexpr int32_t kStickDown = 1002;
    static constexpr int32_t kStickUp = 1003;
    static constexpr int kFire = 0;
    static constexpr int kBack = 1;
    static constexpr int kStart = SDL_CONTROLLER_BUTTON_START;
    static constexpr int32_t kStartCode = 7;
    static constexpr int kStickX = 0;
    static constexpr int kStickY = 1;
    // A slow stick, so that the pointer stops on what it reaches.
    static constexpr float kPush = 0.45f;
    // The menu reaches 4/3 to each side and 1 up and down; the sweep keeps a little inside.
    static constexpr float kSide = 1.3f;
    static constexpr float kTop = 0.97f;
    static constexpr float kRowStep = 0.04f;
    static constexpr float kNear = 0.01f;

    // What a test's hub is made of.
    virtual size_t PadCount() const { return 1; }
    virtual std::vector<std::string> ProfileNames() const { return {"Ana"}; }
    virtual void ConfigureCampaign(CampaignTesting::SCampaignFixture&) {}
    // Fills the made campaign before it is initialised; a new campaign by default.
    virtual bool LoadCampaign(CCampaign& campaign) { return campaign.New(); }
    // Controller p on pad p: stick to moves, Fire to Ok, Back to Back, Start to Start.
    virtual void BindControllers()
    {
        for (size_t pad = 0; pad < PadCount(); ++pad)
        {
            BindPad(m_Controllers[pad], kFirstPad + static_cast<int32_t>(pad));
        }
    }

    // The engine the shop tests sell: "Thruster" for 100.
    static std::unique_ptr<CEngineComponent> Thruster(const int32_t id)
    {
        SComponentDesc engine;
        engine.m_Id = id;
        engine.m_Name = "Thruster";
        engine.m_Cost = 100;
        return std::make_unique<CEngineComponent>(engine);
    }
    // A new campaign whose players start with that much money.
    static bool NewCampaignWithMoney(CCampaign& campaign, const uint32_t money)
    {
        const bool made = campaign.New();
        campaign.GetShop().m_StartingMoney = money;
        return made;
    }

    void SetUp() override
    {
        InputFixture::SetUp();
        for (size_t pad = 0; pad < PadCount(); ++pad)
        {
            m_Pads.push_back(std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15));
        }
        ASSERT_TRUE(m_Input.Attach(nullptr));
        ASSERT_EQ(m_Input.GetDeviceCount(), kFirstPad + static_cast<int32_t>(PadCount()));
        for (Corvath::CGameController& controller : m_Controllers)
        {
            controller.SetControlCount(20);
            for (int32_t device = 0; device < m_Input.GetDeviceCount(); ++device)
            {
                controller.AddDevice(m_Input.GetDevice(device));
            }
        }
        BindControllers();
        m_Files.MakeFolder("Save/Profiles");
        m_Profiles = std::make_unique<CProfileManager>();
        m_Profiles->LoadAll();
        for (const std::string& name : ProfileNames())
        {
            ASSERT_NE(m_Profiles->CreateProfile(name), nullptr) << name;
        }
        m_Fixture.m_Maker = &m_Makers;
        ConfigureCampaign(m_Fixture);
        m_Fixture.m_MakeHub = [this](CCampaign& campaign)
        {
            auto hub = std::make_unique<CCampaignMenu>(campaign, Services());
            m_Hub = hub.get();
            return hub;
        };
        m_Campaign = m_Fixture.MakeCampaign();
        ASSERT_TRUE(LoadCampaign(*m_Campaign));
        ASSERT_TRUE(m_Campaign->Initialize());
        m_Hub->RefreshPlayerMenus();
    }

    void TearDown() override
    {
        m_Campaign.reset();
        m_Profiles.reset();
        Corvath::FsMountTable::Global().Destroy();
        InputFixture::TearDown();
        m_Pads.clear();
    }

    static void BindPad(Corvath::CGameController& controller, const int32_t device)
    {
        controller.AddBinding(0, device, kStickUp);
        controller.AddBinding(1, device, kStickDown);
        controller.AddBinding(2, device, kStickLeft);
        controller.AddBinding(3, device, kStickRight);
        controller.AddBinding(8, device, kFire);
        controller.AddBinding(9, device, kBack);
        controller.AddBinding(10, device, kStartCode);
    }

    SCampaignMenuServices Services()
    {
        SCampaignMenuServices services;
        services.m_Clock = &m_Fixture.m_Game.m_SystemClock;
        services.m_DisplayWidth = 1280;
        services.m_DisplayHeight = 720;
        for (int32_t device = 0; device < m_Input.GetDeviceCount(); ++device)
        {
            services.m_Devices.push_back(m_Input.GetDevice(device));
        }
        for (size_t index = 0; index < m_Controllers.size(); ++index)
        {
            services.m_Controllers[index] = &m_Controllers[index];
        }
        services.m_Load = [](const std::string&) { return Corvath::CountedPtr<Corvath::ITexture>(); };
        services.m_Profiles = m_Profiles.get();
        services.m_Network = &m_LoneHost;
        services.m_ComputerName = "Desk";
        return services;
    }

    // One frame of the program: the devices polled, the controllers read, the campaign updated.
    void Frame()
    {
        m_Input.Poll();
        Corvath::SystemClock& clock = m_Fixture.m_Game.m_SystemClock;
        clock.m_Elapsed += 1.0 / 60.0;
        clock.m_Time = clock.m_Elapsed;
        clock.m_FrameDelta = 1.0 / 60.0;
        for (Corvath::CGameController& controller : m_Controllers)
        {
            controller.Update(static_cast<float>(clock.m_Time), 1.0f / 60.0f);
        }
        m_Campaign->Update();
    }
    VirtualPad& Pad(const size_t pad) const { return *m_Pads.at(pad); }
    void PressPad(const int button, const size_t pad = 0)
    {
        Pad(pad).SetButton(button, true);
        Frame();
        Pad(pad).SetButton(button, false);
        Frame();
        Frame();
    }
    static bool IsHovered(const Corvath::CInterface& interface, const Corvath::IFrame& frame)
    {
        const std::vector<Corvath::IFrame*>& hovered = interface.GetHoveredFrames();
        return std::find(hovered.begin(), hovered.end(), &frame) != hovered.end();
    }
    CPlayerCampaignMenu& Menu(const int32_t slot = 0) const { return m_Hub->GetPlayerMenu(slot); }
    CPlayer* PlayerIn(const int32_t slot) const
    {
        return dynamic_cast<CPlayer*>(m_Campaign->GetPlayer(slot));
    }
    // Sweeps the slot's pointer with the pad's stick row by row over its menu, from the top left, until it
    // is over the frame, as a player looks for a button.
    bool SteerTo(const Corvath::IFrame& frame, const int32_t slot = 0, const size_t pad = 0)
    {
        const SSteering steering{frame, Menu(slot), Pad(pad)};
        for (float y = kTop; y > -kTop; y -= kRowStep)
        {
            const float x = static_cast<int>((kTop - y) / kRowStep) % 2 == 0 ? -kSide : kSide;
            if (MoveTo(steering, PointerX(steering), y) || MoveTo(steering, x, y))
            {
                return true;
            }
        }
        return false;
    }

    TempFolder m_Files;
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::vector<std::unique_ptr<VirtualPad>> m_Pads;
    std::array<Corvath::CGameController, 4> m_Controllers;
    std::unique_ptr<CProfileManager> m_Profiles;
    GameStartTesting::Journal m_NetJournal;
    GameStartTesting::CRecordingNetwork m_LoneHost{m_NetJournal};
    CPlayerMaker m_Makers{nullptr, nullptr};
    CampaignTesting::SCampaignFixture m_Fixture;
    std::unique_ptr<CCampaign> m_Campaign;
    CCampaignMenu* m_Hub = nullptr;

private:
    struct SSteering
    {
        const Corvath::IFrame& m_Target;
        const CPlayerCampaignMenu& m_Menu;
        VirtualPad& m_Pad;
    };
    // The pointer in the menu's coordinates, one unit for each half of the menu's height.
    static float PointerX(const SSteering& steering)
    {
        return steering.m_Menu.GetPointer()->GetPointer().m_Normalized.x;
    }
    static float PointerY(const SSteering& steering)
    {
        return steering.m_Menu.GetPointer()->GetPointer().m_Normalized.y;
    }
    static bool Over(const SSteering& steering)
    {
        return IsHovered(steering.m_Menu.GetInterface(), steering.m_Target);
    }
    // Pushes the stick toward the point, slower as it nears, until the pointer is there or over the target.
    bool MoveTo(const SSteering& steering, const float x, const float y)
    {
        const auto push = [](const float distance)
        {
            const float size = std::min(kPush, std::max(0.3f, std::fabs(distance) * 4.0f));
            return std::fabs(distance) < kNear ? 0.0 : static_cast<double>(std::copysign(size, distance));
        };
        bool hovered = Over(steering);
        for (int frame = 0; frame < 900 && !hovered; ++frame)
        {
            const float dx = x - PointerX(steering);
            const float dy = y - PointerY(steering);
            if (std::fabs(dx) < kNear && std::fabs(dy) < kNear)
            {
                break;
            }
            // The stick's positive Y is down, the menu's up.
            steering.m_Pad.SetAxis(kStickX, push(dx));
            steering.m_Pad.SetAxis(kStickY, -push(dy));
            Frame();
            hovered = Over(steering);
        }
        steering.m_Pad.SetAxis(kStickX, 0.0);
        steering.m_Pad.SetAxis(kStickY, 0.0);
        Frame();
        return Over(steering);
    }
};
