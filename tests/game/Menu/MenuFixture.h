#pragma once

#include "FakeInputDevice.h"
#include "FakeMenuSettings.h"
#include "MenuTime.h"

#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuPopups.h"

#include "Input/GameController.h"
#include "Input/GamePointer.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A main menu of 800 x 600 without images or font, driven by a fake keyboard (device 0), mouse (1) and
// pad (2), at 60 frames a second; it notes the sounds it plays and whether it ended the program.
class MenuFixture : public testing::Test
{
protected:
    static constexpr int32_t kEscape = 1;
    static constexpr int32_t kReturn = 28;
    static constexpr int32_t kKeypadEnter = 156;
    static constexpr int32_t kDown = 208;
    static constexpr int32_t kUp = 200;
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override { Make(800, 600); }

    // Whatever a test gives the menu beyond the fixture's own services.
    virtual void AddServices(SMainMenuServices& /*services*/) {}

    void Make(int32_t width, int32_t height)
    {
        m_Menu.reset();
        if (m_Talk.GetControlCount() == 0)
        {
            m_Talk.SetControlCount(1);
            for (Corvath::IInputDevice* const device : {&m_Keyboard, &m_Mouse, &m_Pad})
            {
                m_Talk.AddDevice(device);
            }
        }
        SMainMenuServices services;
        services.clock = &m_Clock;
        services.displayWidth = width;
        services.displayHeight = height;
        services.devices = {&m_Keyboard, &m_Mouse, &m_Pad};
        for (size_t slot = 0; slot < m_Players.size(); ++slot)
        {
            services.players[slot] = &m_Players[slot];
            m_Settings->players[slot] = &m_Players[slot];
        }
        services.playSound = [this](uint32_t id) { m_Sounds.push_back(id); };
        services.exitGame = [this]() { ++m_Exits; };
        services.settings = m_Settings;
        services.talk = &m_Talk;
        AddServices(services);
        const MenuTextureLoader noImages = [](const std::string&)
        { return Corvath::CountedPtr<Corvath::ITexture>(); };
        m_Menu =
            std::make_unique<CMainMenu>(std::move(services), noImages, Corvath::CountedPtr<Corvath::CFont>());
        m_Menu->AttachPointer();
    }

    void Frame()
    {
        m_Time.Advance(kFrame);
        m_Clock.Update();
        m_Menu->Update();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }
    // Down for one frame, then up for one.
    void Tap(FakeInputDevice& device, int32_t code)
    {
        device.Set(code, 1.0f);
        Frame();
        device.Set(code, 0.0f);
        Frame();
    }

    // The pointer over the centre of a frame, in the pointer's pixels, moving there over one frame.
    void PointAt(const Corvath::IFrame& frame)
    {
        float x = 0.0f;
        float y = 0.0f;
        frame.ToRoot(x, y);
        const float scale = m_Menu->GetInterface().GetScale();
        m_Menu->GetPointer().SetNormalizedPosition(Corvath::Vector3{x / scale, -y / scale, 0.0f});
        Frame();
    }
    void RightClick()
    {
        m_Mouse.Set(1, 1.0f);
        Frame();
        m_Mouse.Set(1, 0.0f);
        Frame();
    }
    void LeftClickOn(const Corvath::IFrame& frame)
    {
        PointAt(frame);
        m_Mouse.Set(0, 1.0f);
        Frame();
        m_Mouse.Set(0, 0.0f);
        Frame();
    }

    MenuTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    FakeInputDevice m_Keyboard{"Keyboard"};
    FakeInputDevice m_Mouse{"Mouse"};
    FakeInputDevice m_Pad{"Gamepad"};
    std::array<Corvath::CGameController, 4> m_Players;
    // Its only action is the push-to-talk key.
    Corvath::CGameController m_Talk;
    std::shared_ptr<FakeMenuSettings> m_Settings = std::make_shared<FakeMenuSettings>();
    std::vector<uint32_t> m_Sounds;
    int m_Exits = 0;
    std::unique_ptr<CMainMenu> m_Menu;
};
