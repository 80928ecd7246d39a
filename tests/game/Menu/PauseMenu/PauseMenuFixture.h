#pragma once

#include "FakeInputDevice.h"
#include "FakeMenuSettings.h"
#include "MissionDoubles.h"

#include "Menu/PauseMenu/PauseMenu.h"
#include "ProfileManager/PlayerProfile.h"

#include "Input/GameController.h"
#include "Input/GamePointer.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace PauseTesting
{

// The profiles of the players and what the menu asked of the program around the mission.
class CRecordingProgram final : public IPauseProgram
{
public:
    SPlayerProfile* GetProfile(const IMissionPlayer& player) override
    {
        const auto found = m_Profiles.find(&player);
        return found != m_Profiles.end() ? &found->second : nullptr;
    }
    void SendProfile(const IMissionPlayer&) override { ++m_ProfilesSent; }
    void EndCampaign() override { ++m_CampaignsEnded; }
    void ReturnToMainMenu() override { ++m_MainMenuReturns; }

    std::map<const IMissionPlayer*, SPlayerProfile> m_Profiles;
    int m_ProfilesSent = 0;
    int m_CampaignsEnded = 0;
    int m_MainMenuReturns = 0;
};

// A started mission of fakes with a real pause menu of 800 x 600 without images or font. The players'
// controllers hold a fake keyboard (device 0), mouse (1) and pad (2); each player's Start is pressed
// through the mission's host. Player slot s plays with controller s.
class PauseMenuFixture : public testing::Test, protected MissionTesting::SMissionFixture
{
protected:
    static constexpr double kStep = 1.0 / 30.0;

    void SetUp() override
    {
        for (size_t slot = 0; slot < m_Controllers.size(); ++slot)
        {
            m_Controllers[slot].SetControlCount(20);
            for (Corvath::IInputDevice* const device : {&m_Keyboard, &m_Mouse, &m_Pad})
            {
                m_Controllers[slot].AddDevice(device);
            }
            m_Settings->players[slot] = &m_Controllers[slot];
        }
    }

    void TearDown() override
    {
        m_Mission.reset();
        m_Menu.reset();
    }

    MissionTesting::CRecordingPlayer& AddPlayerWithProfile(int32_t slot, const std::string& name)
    {
        MissionTesting::CRecordingPlayer& player = AddPlayer(slot);
        SPlayerProfile& profile = m_Program.m_Profiles[&player];
        profile.m_Name = name;
        profile.m_Colour1 = 0xFF3080F0u;
        return player;
    }

    // The menu first, then the mission that holds it.
    CMission& Make(int32_t width = 800, int32_t height = 600)
    {
        SPauseMenuServices services;
        services.clock = &m_Game.m_SystemClock;
        services.displayWidth = width;
        services.displayHeight = height;
        services.devices = {&m_Keyboard, &m_Mouse, &m_Pad};
        services.settings = m_Settings;
        services.program = &m_Program;
        services.playSound = [this](uint32_t id) { m_Played.push_back(id); };
        const MenuTextureLoader noImages = [](const std::string&)
        { return Corvath::CountedPtr<Corvath::ITexture>(); };
        m_Menu = std::make_unique<CPauseMenu>(std::move(services), noImages,
                                              Corvath::CountedPtr<Corvath::CFont>());
        SMissionServices missionServices = Services();
        missionServices.m_PauseMenu = m_Menu.get();
        m_Mission = std::make_unique<CMission>(m_Game.Setup(), missionServices);
        m_Menu->SetMission(m_Mission.get());
        PlaceCamera(*m_Mission);
        m_Mission->Initialize();
        m_Mission->Start();
        m_Mission->Update();
        return *m_Mission;
    }

    // One frame of the mission with the controller's Start pressed.
    void PressStart(int32_t controller)
    {
        m_Host.m_PausePressed = controller;
        Steps(1);
        m_Host.m_PausePressed = -1;
    }

    void Steps(int32_t count)
    {
        for (int32_t step = 0; step < count; ++step)
        {
            Pass(kStep);
            m_Game.m_SystemClock.m_Time = m_Game.m_SystemClock.m_Elapsed;
            m_Game.m_SystemClock.m_FrameDelta = kStep;
            m_Mission->Update();
        }
    }

    bool ClockRuns() { return m_Mission->GetClock().IsRunning(); }

    // The pointer over the centre of a frame, moved there as a mouse move would.
    void PointAt(const Corvath::IFrame& frame)
    {
        float x = 0.0f;
        float y = 0.0f;
        frame.ToRoot(x, y);
        const float scale = m_Menu->GetInterface().GetScale();
        m_Menu->GetPointer().SetNormalizedPosition(Corvath::Vector3{x / scale, -y / scale, 0.0f});
        Steps(1);
    }
    void ClickOn(const Corvath::IFrame& frame)
    {
        PointAt(frame);
        m_Mouse.Set(0, 1.0f);
        Steps(1);
        m_Mouse.Set(0, 0.0f);
        Steps(1);
    }

    FakeInputDevice m_Keyboard{"Keyboard"};
    FakeInputDevice m_Mouse{"Mouse"};
    FakeInputDevice m_Pad{"Gamepad"};
    std::array<Corvath::CGameController, 4> m_Controllers;
    std::shared_ptr<FakeMenuSettings> m_Settings = std::make_shared<FakeMenuSettings>();
    CRecordingProgram m_Program;
    std::vector<uint32_t> m_Played;
    std::unique_ptr<CPauseMenu> m_Menu;
    std::unique_ptr<CMission> m_Mission;
};

} // namespace PauseTesting
