// A purchase in the hub played with a virtual SDL pad through the engine's input object: the player joins,
// opens the shop, buys a hull with the row's "+", answers the question with its first button and leaves the
// shop with Back twice; the build screen shows the new hull, the money fell by its cost, and the saved
// game written next holds the hull as the ship's.

#include "CampaignDoubles.h"
#include "GameStartDoubles.h"
#include "InputFixture.h"
#include "SavedGameDoubles.h"
#include "TempFolder.h"
#include "VirtualPad.h"

#include "Campaign/Campaign.h"
#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Menu/CampaignMenu/CampaignMenu.h"
#include "Menu/CampaignMenu/HubItemScreens.h"
#include "Menu/CampaignMenu/PlayerCampaignMenu.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "Player/Player.h"
#include "Player/PlayerMaker.h"
#include "PlayerShip/PlayerShip.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"
#include "Input/GamePointer.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/Popup.h"
#include "Interface/Control/StaticText.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
constexpr int32_t kSkiff = 10;
constexpr int32_t kBarge = 11;
constexpr int32_t kEngine = 20;
constexpr int32_t kBargeCost = 900;

std::unique_ptr<CComponent> Hull(const int32_t id, const char* name, const int32_t cost,
                                 const std::vector<uint32_t>& sockets)
{
    SComponentDesc desc;
    desc.m_Id = id;
    desc.m_Name = name;
    desc.m_Cost = cost;
    std::vector<SSocketDesc> descs;
    for (const uint32_t type : sockets)
    {
        SSocketDesc socket;
        socket.m_Number = static_cast<int32_t>(descs.size());
        socket.m_Type = type;
        descs.push_back(socket);
    }
    return std::make_unique<CHullComponent>(desc, std::move(descs));
}

class HubShopPadTest : public InputFixture
{
protected:
    static constexpr int32_t kPad = 2;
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

    void SetUp() override
    {
        InputFixture::SetUp();
        m_Pad = std::make_unique<VirtualPad>(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15);
        ASSERT_TRUE(m_Input.Attach(nullptr));
        ASSERT_EQ(m_Input.GetDeviceCount(), 3);
        BindPad();
        m_Files.MakeFolder("Save/Profiles");
        m_Profiles = std::make_unique<CProfileManager>();
        m_Profiles->LoadAll();
        ASSERT_NE(m_Profiles->CreateProfile("Ana"), nullptr);
        m_Fixture.m_Maker = &m_Makers;
        m_Fixture.m_Definitions.clear();
        m_Fixture.m_Definitions.push_back(Hull(kSkiff, "Skiff", 400, {kComponentEngine}));
        m_Fixture.m_Definitions.push_back(
            Hull(kBarge, "Barge", kBargeCost, {kComponentEngine, kComponentShield}));
        SComponentDesc engine;
        engine.m_Id = kEngine;
        engine.m_Name = "Thruster";
        engine.m_Cost = 100;
        m_Fixture.m_Definitions.push_back(std::make_unique<CEngineComponent>(engine));
        m_Fixture.m_MakeHub = [this](CCampaign& campaign)
        {
            auto hub = std::make_unique<CCampaignMenu>(campaign, Services());
            m_Hub = hub.get();
            return hub;
        };
        m_LoneHost.m_Hosting = true;
        m_Campaign = m_Fixture.MakeCampaign();
        ASSERT_TRUE(m_Campaign->New());
        m_Campaign->GetShop().m_StartingMoney = 5'000;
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

    void BindPad()
    {
        for (Corvath::CGameController& controller : m_Controllers)
        {
            controller.SetControlCount(20);
            for (int32_t device = 0; device < m_Input.GetDeviceCount(); ++device)
            {
                controller.AddDevice(m_Input.GetDevice(device));
            }
        }
        Corvath::CGameController& pad = m_Controllers[0];
        pad.AddBinding(0, kPad, 1003);
        pad.AddBinding(1, kPad, 1002);
        pad.AddBinding(2, kPad, 1001);
        pad.AddBinding(3, kPad, 1000);
        pad.AddBinding(8, kPad, kFire);
        pad.AddBinding(9, kPad, kBack);
        pad.AddBinding(10, kPad, kStartCode);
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
    bool IsHovered(const Corvath::IFrame& frame) const
    {
        const std::vector<Corvath::IFrame*>& hovered = Menu().GetInterface().GetHoveredFrames();
        return std::find(hovered.begin(), hovered.end(), &frame) != hovered.end();
    }
    // The pointer in the menu's coordinates, one unit for each half of the menu's height.
    float PointerX() const { return Menu().GetPointer()->GetPointer().m_Normalized.x; }
    float PointerY() const { return Menu().GetPointer()->GetPointer().m_Normalized.y; }
    // Pushes the stick toward the point, slower as it nears, until the pointer is there or over the target.
    bool MoveTo(const float x, const float y)
    {
        const auto push = [](const float distance)
        {
            const float size = std::min(kPush, std::max(0.3f, std::fabs(distance) * 4.0f));
            return std::fabs(distance) < kNear ? 0.0 : static_cast<double>(std::copysign(size, distance));
        };
        bool hovered = IsHovered(*m_Target);
        for (int frame = 0; frame < 900 && !hovered; ++frame)
        {
            const float dx = x - PointerX();
            const float dy = y - PointerY();
            if (std::fabs(dx) < kNear && std::fabs(dy) < kNear)
            {
                break;
            }
            // The stick's positive Y is down, the menu's up.
            m_Pad->SetAxis(kStickX, push(dx));
            m_Pad->SetAxis(kStickY, -push(dy));
            Frame();
            hovered = IsHovered(*m_Target);
        }
        m_Pad->SetAxis(kStickX, 0.0);
        m_Pad->SetAxis(kStickY, 0.0);
        Frame();
        return IsHovered(*m_Target);
    }
    // Sweeps the pointer with the stick row by row over the menu, from its top left, until it is over the
    // frame, as a player looks for a button.
    bool SteerTo(const Corvath::IFrame& frame)
    {
        m_Target = &frame;
        for (float y = kTop; y > -kTop; y -= kRowStep)
        {
            const float x = static_cast<int>((kTop - y) / kRowStep) % 2 == 0 ? -kSide : kSide;
            if (MoveTo(PointerX(), y) || MoveTo(x, y))
            {
                return true;
            }
        }
        return false;
    }
    CPlayerCampaignMenu& Menu() const { return m_Hub->GetPlayerMenu(0); }
    CHubItemScreens& Items() const { return Menu().GetItemScreens(); }
    CPlayer* Ana() const { return dynamic_cast<CPlayer*>(m_Campaign->GetPlayer(0)); }
    std::string Digits() const
    {
        std::string digits;
        for (const Corvath::CStaticText* const text : Menu().GetMoneyDigits())
        {
            digits += std::string(text->GetText()).substr(12);
        }
        return digits;
    }

    TempFolder m_Files;
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::unique_ptr<VirtualPad> m_Pad;
    std::array<Corvath::CGameController, 4> m_Controllers;
    std::unique_ptr<CProfileManager> m_Profiles;
    GameStartTesting::Journal m_NetJournal;
    GameStartTesting::CRecordingNetwork m_LoneHost{m_NetJournal};
    CPlayerMaker m_Makers{nullptr, nullptr};
    CampaignTesting::SCampaignFixture m_Fixture;
    std::unique_ptr<CCampaign> m_Campaign;
    CCampaignMenu* m_Hub = nullptr;
    const Corvath::IFrame* m_Target = nullptr;
};

TEST_F(HubShopPadTest, BuyingAHullAndLeavingTheShopShowsItOnTheBuildScreenAndInTheSavedGame)
{
    PressPad(kStart);
    ASSERT_NE(Menu().GetPlayer(), nullptr) << "Start joins";
    ASSERT_TRUE(SteerTo(*Menu().GetProfileList()->GetItem(0)));
    PressPad(kFire);
    ASSERT_TRUE(Menu().IsScreenVisible(HUB_MAIN));
    ASSERT_NE(Ana(), nullptr);
    const uint32_t money = static_cast<uint32_t>(Ana()->GetMoney());
    ASSERT_GE(money, static_cast<uint32_t>(kBargeCost));
    const std::string before = Digits();

    ASSERT_TRUE(SteerTo(*Menu().GetMainButton(1)));
    PressPad(kFire);
    ASSERT_TRUE(Menu().IsScreenVisible(HUB_SHOP));
    ASSERT_TRUE(SteerTo(*Items().GetShopBuyButton()));
    PressPad(kFire);
    ASSERT_TRUE(Menu().IsScreenVisible(HUB_SHOP_BUY));
    const auto row = std::find_if(Items().GetShopRows().begin(), Items().GetShopRows().end(),
                                  [](const CHubItemScreens::SItemRow& shown)
                                  { return shown.m_Component->GetDesc().m_Id == kBarge; });
    ASSERT_NE(row, Items().GetShopRows().end());
    ASSERT_TRUE(SteerTo(*row->m_Button));
    PressPad(kFire);
    ASSERT_TRUE(Menu().IsPopupOpen(HUB_POPUP_CHOICE)) << "a hull asks to be equipped";
    EXPECT_TRUE(Menu().IsScreenVisible(HUB_SHOP_BUY))
        << "the row's button buys without opening the properties";
    EXPECT_EQ(static_cast<uint32_t>(Ana()->GetMoney()), money - kBargeCost);
    Corvath::CPopup& question = *Menu().GetPopup(HUB_POPUP_CHOICE);
    ASSERT_TRUE(SteerTo(*question.GetItem(0)->m_Button));
    PressPad(kFire);
    EXPECT_FALSE(Menu().IsPopupOpen(HUB_POPUP_CHOICE));
    EXPECT_TRUE(Menu().IsScreenVisible(HUB_SHOP_BUY));

    PressPad(kBack);
    EXPECT_TRUE(Menu().IsScreenVisible(HUB_SHOP));
    PressPad(kBack);
    ASSERT_TRUE(Menu().IsScreenVisible(HUB_BUILD)) << "after a purchase the shop leads to the build screen";
    const CHullComponent* const hull = Ana()->GetShip()->GetHull();
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetDesc().m_Id, kBarge);
    EXPECT_EQ(Items().GetShipBuilder()->GetSocketEntries().size(), 2u) << "the builder shows the Barge";
    EXPECT_NE(Items().GetShipBuilder()->GetHullName().find("Barge"), std::string::npos);
    EXPECT_EQ(static_cast<uint32_t>(Ana()->GetMoney()), money - kBargeCost);
    const std::string after = Digits();
    EXPECT_NE(after, before);
    EXPECT_EQ(std::stoul(after), money - kBargeCost) << "the digits fell by the cost";

    bool written = false;
    const std::string saved = CampaignTesting::WrittenState(*m_Campaign, &written);
    ASSERT_TRUE(written);
    m_Fixture.m_MakeHub = nullptr;
    std::unique_ptr<CCampaign> next = m_Fixture.MakeCampaign();
    ASSERT_TRUE(next->New());
    ASSERT_TRUE(next->Initialize());
    ASSERT_TRUE(CampaignTesting::ReadStateBytes(*next, saved));
    ASSERT_EQ(next->GetPlayerRecordCount(), 1u);
    const SCampaignPlayer& record = next->GetPlayerRecord(0);
    EXPECT_EQ(record.m_Money, money - kBargeCost);
    ASSERT_NE(record.m_Ship->GetHull(), nullptr) << "the saved game holds the fitted hull";
    EXPECT_EQ(record.m_Ship->GetHull()->GetDesc().m_Id, kBarge);
}
} // namespace
