// The hub of a campaign the game's own writer wrote, played on this computer alone with a virtual SDL pad
// as player controller 1 and the keyboard as controller 0, through the engine's input object.

#include "CampaignBytes.h"
#include "CampaignDoubles.h"
#include "GameStartDoubles.h"
#include "InputFixture.h"
#include "MemoryIoFile.h"
#include "TempFolder.h"
#include "VirtualPad.h"

#include "Campaign/Campaign.h"
#include "Campaign/CampaignEntry.h"
#include "Campaign/CampaignLevel.h"
#include "Campaign/CampaignLevelMission.h"
#include "Core/MissionEntry.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "Input/GamePointer.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr const char* kMissionPath = "/Missions/ice.xmap";

class CNamedEntry final : public IMissionEntry
{
public:
    std::string GetName() const override { return "Ice Fields"; }
};

// The campaign's pack as the catalogue would give it: the one mission it holds, and no file to write.
class CPackEntry final : public ICampaignEntry
{
public:
    const std::string& GetName() const override { return m_Name; }
    const std::string& GetAuthor() const override { return m_Name; }
    const std::string& GetDescription() const override { return m_Name; }
    const std::string& GetFileName() const override { return m_Name; }
    std::string GetPackPath() const override { return m_Name; }
    Corvath::FsFile* Open(bool, bool) override { return nullptr; }
    bool Close() override { return false; }
    bool Backup() override { return false; }
    const IMissionEntry* FindMission(const std::string& innerPath) const override
    {
        return innerPath == kMissionPath ? &m_Mission : nullptr;
    }
    void SetBuiltIn(bool) override {}
    void SetFolder(const std::string&) override {}

private:
    std::string m_Name = "Drift";
    CNamedEntry m_Mission;
};

class HubPadTest : public InputFixture
{
protected:
    static constexpr int32_t kKeyboard = 0;
    static constexpr int32_t kPad = 2;
    static constexpr int32_t kStickDown = 1002;
    static constexpr int32_t kStickUp = 1003;
    static constexpr int32_t kStickRight = 1000;
    static constexpr int32_t kStickLeft = 1001;
    static constexpr int kFire = 0;
    static constexpr int kBack = 1;
    static constexpr int kStart = SDL_CONTROLLER_BUTTON_START;
    static constexpr int32_t kStartCode = 7;
    static constexpr int kStickY = 1;
    // Keyboard codes of the keys controller 0 uses, one per action from Q on; F11 is none of them.
    static constexpr int32_t kFirstKey = 16;
    static constexpr SDL_Scancode kSchemeKey = SDL_SCANCODE_Q;
    static constexpr SDL_Scancode kStrayKey = SDL_SCANCODE_F11;

    void SetUp() override
    {
        InputFixture::SetUp();
        m_Pad = std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15);
        ASSERT_TRUE(m_Input.Attach(nullptr));
        ASSERT_EQ(m_Input.GetDeviceCount(), 3);
        BindControllers();
        m_Files.MakeFolder("Save/Profiles");
        m_Profiles = std::make_unique<CProfileManager>();
        m_Profiles->LoadAll();
        ASSERT_NE(m_Profiles->CreateProfile("Ana"), nullptr);
        m_Fixture.m_Maker = &m_Makers;
        const std::string bytes = WrittenCampaignWithMission();
        m_Fixture.m_MakeHub = [this](CCampaign& campaign)
        {
            auto hub = std::make_unique<CCampaignMenu>(campaign, Services());
            m_Hub = hub.get();
            return hub;
        };
        m_Campaign = m_Fixture.MakeCampaign();
        m_Campaign->SetEntry(&m_Entry);
        Corvath::FsFile* const file =
            new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
        ASSERT_TRUE(m_Campaign->ReadFrom(*file));
        file->Close();
        ASSERT_TRUE(m_Campaign->Initialize());
        m_Hub->RefreshPlayerMenus();
    }

    void TearDown() override
    {
        m_Campaign.reset();
        m_Profiles.reset();
        Corvath::FsMountTable::Global().Destroy();
        InputFixture::TearDown();
        m_Pad.reset();
    }

    void BindControllers()
    {
        for (Corvath::CGameController& controller : m_Controllers)
        {
            controller.SetControlCount(20);
            for (int32_t device = 0; device < m_Input.GetDeviceCount(); ++device)
            {
                controller.AddDevice(m_Input.GetDevice(device));
            }
        }
        for (uint32_t action = 0; action < 20; ++action)
        {
            m_Controllers[0].AddBinding(action, kKeyboard, kFirstKey + static_cast<int32_t>(action));
        }
        Corvath::CGameController& pad = m_Controllers[1];
        pad.AddBinding(0, kPad, kStickUp);
        pad.AddBinding(1, kPad, kStickDown);
        pad.AddBinding(2, kPad, kStickLeft);
        pad.AddBinding(3, kPad, kStickRight);
        pad.AddBinding(8, kPad, kFire);
        pad.AddBinding(9, kPad, kBack);
        pad.AddBinding(10, kPad, kStartCode);
    }

    // A new campaign whose start level plays one mission of the pack, as the campaign writer writes it.
    std::string WrittenCampaignWithMission()
    {
        std::unique_ptr<CCampaign> source = m_Fixture.MakeCampaign();
        source->SetEntry(&m_Entry);
        EXPECT_TRUE(source->New());
        SCampaignLevelMission* const slot = source->GetStartLevel()->AddMission();
        slot->m_MissionPath = kMissionPath;
        bool written = false;
        const std::string bytes = CampaignTesting::WrittenCampaign(*source, &written);
        EXPECT_TRUE(written);
        return bytes;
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
    void PressPad(const int button)
    {
        m_Pad->SetButton(button, true);
        Frame();
        m_Pad->SetButton(button, false);
        Frame();
        Frame();
    }
    bool IsHovered(const Corvath::CInterface& interface, const Corvath::IFrame& frame) const
    {
        const std::vector<Corvath::IFrame*>& hovered = interface.GetHoveredFrames();
        return std::find(hovered.begin(), hovered.end(), &frame) != hovered.end();
    }
    // Pushes the stick up or down until the pointer is over the frame.
    bool SteerTo(const Corvath::CInterface& interface, const Corvath::IFrame& frame)
    {
        for (const double direction : {-1.0, 1.0})
        {
            m_Pad->SetAxis(kStickY, direction);
            for (int frames = 0; frames < 240 && !IsHovered(interface, frame); ++frames)
            {
                Frame();
            }
            m_Pad->SetAxis(kStickY, 0.0);
            Frame();
            if (IsHovered(interface, frame))
            {
                return true;
            }
        }
        return false;
    }

    TempFolder m_Files;
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::unique_ptr<VirtualPad> m_Pad;
    std::array<Corvath::CGameController, 4> m_Controllers;
    std::unique_ptr<CProfileManager> m_Profiles;
    GameStartTesting::Journal m_NetJournal;
    GameStartTesting::CRecordingNetwork m_LoneHost{m_NetJournal};
    CPlayerMaker m_Makers{nullptr, nullptr};
    CPackEntry m_Entry;
    CampaignTesting::SCampaignFixture m_Fixture;
    std::unique_ptr<CCampaign> m_Campaign;
    CCampaignMenu* m_Hub = nullptr;
};

TEST_F(HubPadTest, StartJoinsFirePicksTheProfileReadyAndFireOpenAndStartTheMission)
{
    m_LoneHost.m_Hosting = true;
    PressPad(kStart);
    CPlayerCampaignMenu& menu = m_Hub->GetPlayerMenu(0);
    ASSERT_NE(menu.GetPlayer(), nullptr) << "Start joins";
    EXPECT_STREQ(menu.GetControlLabel()->GetText(), "<0xFFAAAAAA>Control 2");

    Corvath::CListElement& ana = *menu.GetProfileList()->GetItem(0);
    ASSERT_TRUE(SteerTo(menu.GetInterface(), ana));
    PressPad(kFire);
    ASSERT_NE(menu.GetProfile(), nullptr) << "Fire picks the profile";
    EXPECT_TRUE(menu.IsScreenVisible(HUB_MAIN));

    // A release of Back on the main screen is its Ready.
    PressPad(kBack);
    ASSERT_TRUE(menu.IsReady());
    EXPECT_TRUE(m_Hub->AllPlayersReady());

    PressPad(kFire);
    ASSERT_TRUE(m_Hub->IsMissionPanelVisible()) << "Fire opens the level";
    m_Fixture.m_Journal.clear();
    Frame();
    EXPECT_TRUE(IsHovered(m_Hub->GetInterface(), *m_Hub->GetMissionButton(0))) << "the pointer waits on it";
    PressPad(kFire);
    const SCampaignLevelMission& mission = *m_Campaign->GetStartLevel()->GetMission(0);
    ASSERT_NE(mission.m_Mission, nullptr) << "the written campaign names the pack's mission";
    EXPECT_NE(std::find(m_Fixture.m_Journal.begin(), m_Fixture.m_Journal.end(),
                        "start mission " + std::to_string(m_Campaign->GetStartLevel()->m_Id) + " " +
                            std::to_string(mission.m_Id)),
              m_Fixture.m_Journal.end())
        << "Fire on the mission starts it";
}

TEST_F(HubPadTest, OnlyAKeyOutsideEverySchemeShowsTheSchemeNotice)
{
    Press(kSchemeKey);
    Frame();
    Release(kSchemeKey);
    Frame();
    EXPECT_FALSE(m_Hub->IsNoticeOpen());
    Press(kStrayKey);
    Frame();
    Release(kStrayKey);
    Frame();
    ASSERT_TRUE(m_Hub->IsNoticeOpen());
    EXPECT_EQ(m_Hub->GetNoticeText(), "This key is not part of a Controller Scheme");
}
} // namespace
