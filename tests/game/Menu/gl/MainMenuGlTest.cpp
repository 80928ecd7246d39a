/*
 * Draws the main menu in a real window and compares captured frames with stored golden pictures. A
 * test calls Open, which builds the menu over the fixture's fakes, brings it to the wanted state
 * through ShowPage, popups or events fired at controls, then calls Draw, which advances clock and
 * menu once and captures. FixedSettings has to run before the menu is built, because it also binds
 * the controllers the menu is given. Texture names that fail to load gather in m_Missing. Derived
 * fixtures add a page parameter or a set of campaigns, and one test lets the Join page search for
 * a real host over loopback.
 */
#include "../../../engine/Input/FakeInputDevice.h"
#include "../FakeMenuMaps.h"
#include "../FakeMenuSettings.h"
#include "DataPictureTest.h"
#include "GoldenImage.h"
#include "RecordingJoinPage.h"

#include "Core/CoreNetwork.h"
#include "Core/Services/FontLoading.h"
#include "Menu/MainMenu/MainMenu.h"
#include "Menu/MainMenu/MenuControllerPages.h"
#include "Menu/MainMenu/MenuCoreGames.h"
#include "Menu/MainMenu/MenuEditorPage.h"
#include "Menu/MainMenu/MenuHostPages.h"
#include "Menu/MainMenu/MenuJoinPage.h"
#include "Menu/MainMenu/MenuPopups.h"
#include "Network/NetSession.h"
#include "Network/VandekNet.h"

#include "Graphics/Texture.h"
#include "Input/GamePointer.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace
{

using platform::gpu::Image;

// The main menu with the built data set, drawn into a window of the given size.
class MainMenuGlTest : public DataPictureTest
{
protected:
    void TearDown() override
    {
        // The menu holds textures loaded through the base class's device and plain pointers to
        // members of this fixture, so it goes before the base tears down.
        m_Menu.reset();
        DataPictureTest::TearDown();
    }

    // With settings the option pages are filled.
    void Open(int32_t width, int32_t height, std::shared_ptr<IMenuSettings> settings = nullptr,
              IMenuGames* games = nullptr)
    {
        OpenWindow("main menu test", width, height);
        // A fatal failure inside OpenWindow returns from that call alone, so it has to be asked
        // for here. On this way out m_Menu stays null.
        if (HasFatalFailure())
        {
            return;
        }
        SMainMenuServices services;
        services.clock = &m_Clock;
        services.displayWidth = width;
        services.displayHeight = height;
        services.settings = std::move(settings);
        services.talk = &m_Talk;
        services.maps = &m_Maps;
        // A caller's games object replaces the fake for joining and hosting, while the editors
        // stay with m_Games in both cases.
        services.games = games != nullptr ? games : &m_Games;
        services.editors = &m_Games;
        for (size_t slot = 0; slot < m_Players.size(); ++slot)
        {
            services.players[slot] = &m_Players[slot];
        }
        // A texture that cannot be loaded is still returned as null, so the menu is built to the
        // end and m_Missing collects every failed name instead of stopping at the first.
        const MenuTextureLoader load = [this](const std::string& name)
        {
            Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(name);
            if (!texture)
            {
                m_Missing.insert(name);
            }
            return texture;
        };
        m_Menu = std::make_unique<CMainMenu>(
            std::move(services), load, LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png"));
    }

    // Each call is one step of the menu: the clock moves first so that Update sees the new time,
    // and the capture follows Update so that it shows the result. Calling it twice therefore gives
    // the menu two updates.
    Image Draw()
    {
        m_Clock.Update();
        m_Menu->Update();
        return CaptureFrame([this] { m_Menu->Render(*m_Graphics); });
    }

    // Settings of fixed values, whatever this computer's display and name.
    std::shared_ptr<FakeMenuSettings> FixedSettings()
    {
        // Besides filling the settings this changes m_Talk and m_Players, adding devices and
        // bindings to them. Call it once per test: a second call would add the same devices again.
        auto settings = std::make_shared<FakeMenuSettings>();
        // Two of the modes share 800 x 600 at 60 and differ in the last number alone. The size and
        // rate chosen in the config below match that pair.
        settings->adapter.modes = {
            {640, 480, 60, 4}, {800, 600, 60, 4}, {800, 600, 60, 1}, {1024, 768, 75, 4}};
        SGameConfig& config = settings->config;
        config.m_Width = 800;
        config.m_Height = 600;
        config.m_RefreshRate = 60;
        config.m_ColorDepth = 32;
        config.m_Fullscreen = false;
        config.m_DrawMoneyPickups = false;
        config.m_ComputerName = "Atlas";
        config.m_BanList = "10.1/16,192.168.4.1";
        config.m_Volumes[VOLUME_MASTER] = {80.0f, false};
        config.m_Volumes[VOLUME_MUSIC] = {35.0f, true};
        config.m_Volumes[VOLUME_SFX] = {100.0f, false};
        config.m_Volumes[VOLUME_VOICE] = {50.0f, false};
        for (size_t slot = 0; slot < m_Players.size(); ++slot)
        {
            // The settings point at the same four controllers that Open puts into the services, so
            // both ways lead the menu to one set of bindings.
            settings->players[slot] = &m_Players[slot];
        }
        m_Talk.SetControlCount(1);
        m_Talk.AddDevice(&m_Keyboard);
        m_Talk.SetBinding(0, 0, 41);
        // Of the four players the first alone gets a control count, devices and bindings. The
        // other three stay as constructed.
        m_Players[0].SetControlCount(20);
        for (Corvath::IInputDevice* const device : {&m_Keyboard, &m_Mouse, &m_Pad})
        {
            m_Players[0].AddDevice(device);
        }
        m_Players[0].SetBinding(0, 0, 200);
        m_Players[0].SetBinding(4, 1, 7);
        m_Players[0].SetBinding(8, 2, 0);
        m_Players[0].SetBinding(9, 5, 1);
        return settings;
    }

    // The menu gets plain pointers to the clock, controllers, maps and games, so these are
    // declared before m_Menu and outlive it. The devices likewise stand before the controllers
    // that point to them.
    Corvath::SystemClock m_Clock;
    FakeInputDevice m_Keyboard{"Keyboard"};
    FakeInputDevice m_Mouse{"Mouse"};
    FakeInputDevice m_Pad{"Gamepad"};
    std::array<Corvath::CGameController, 4> m_Players;
    Corvath::CGameController m_Talk;
    FakeMenuMaps m_Maps;
    FakeMenuGames m_Games;
    std::unique_ptr<CMainMenu> m_Menu;
    // Being a set, it holds a name once however often the menu asks for it.
    std::set<std::string> m_Missing;
};

// Compare gives an empty string for a match. Any other text is printed by the failed check, which
// is why the tests compare with "" instead of a bool.
TEST_F(MainMenuGlTest, TheTitleAtFourByThreeLooksAsBefore)
{
    Open(800, 600);
    EXPECT_EQ(GoldenImage::Compare("main-menu-title", Draw()), "");
}

// An area of 4:3 that is 720 high is 960 wide, so this window has 320 columns more than the
// layout's shape needs, 160 on each side when it is centred.
TEST_F(MainMenuGlTest, TheTitleInAWideWindowKeepsItsLayoutInTheMiddle)
{
    Open(1280, 720);
    EXPECT_EQ(GoldenImage::Compare("main-menu-title-wide", Draw()), "");
}

TEST_F(MainMenuGlTest, TheOptionsPageWithTheHoveredSoundButtonLooksAsBefore)
{
    Open(800, 600);
    m_Menu->ShowPage(PAGE_OPTIONS);
    // The pointer is attached before it is placed. Its normalized y is negative towards the top,
    // hence the minus sign for a button above the centre.
    m_Menu->AttachPointer();
    // Sound is the second button of the column, 1.25 units above the centre.
    m_Menu->GetPointer().SetNormalizedPosition(Corvath::Vector3{0.0f, -1.25f / CMainMenu::kScale, 0.0f});
    // This picture is thrown away. It gives the menu an update with the pointer already over the
    // button, so that the compared picture is taken with the hover in effect.
    Draw();
    EXPECT_EQ(GoldenImage::Compare("main-menu-options", Draw()), "");
}

TEST_F(MainMenuGlTest, ANoticeOverTheTitleLooksAsBefore)
{
    Open(800, 600);
    m_Menu->GetPopups().Open(MENU_POPUP_NOTICE, m_Menu->GetPage(PAGE_TITLE), "The campaign cannot be read.",
                             nullptr);
    EXPECT_EQ(GoldenImage::Compare("main-menu-notice", Draw()), "");
}

// Every pixel that the notice draws alone on a black page looks the same over the title page's controls:
// the popup covers what it opens over.
TEST_F(MainMenuGlTest, ANoticeHidesTheTitlePageUnderIt)
{
    Open(800, 600);
    Corvath::IFrame* const title = m_Menu->GetPage(PAGE_TITLE);
    m_Menu->GetPopups().Open(MENU_POPUP_NOTICE, title, "The campaign cannot be read.", nullptr);
    const Image overTitle = Draw();
    const Corvath::IFrame* const notice = m_Menu->GetPopups().Get(MENU_POPUP_NOTICE);
    // The popup is itself among the title page's children, so the page cannot simply be hidden as
    // a whole: its other children are hidden one by one and the notice is skipped.
    for (size_t i = 0; i < title->GetChildCount(); ++i)
    {
        if (title->GetChild(i) != notice)
        {
            title->GetChild(i)->SetVisible(false);
        }
    }
    const Image alone = Draw();

    // The mask drops the top byte, so alpha plays no part in the comparison.
    constexpr platform::gpu::Color kColour = 0x00FFFFFFu;
    size_t drawn = 0;
    size_t differing = 0;
    for (uint32_t y = 0; y < alone.height; ++y)
    {
        for (uint32_t x = 0; x < alone.width; ++x)
        {
            const platform::gpu::Color own = alone.At(x, y) & kColour;
            // Black in the lone picture counts as not drawn by the notice: 0xFF000000 masks to 0
            // and is passed over. The test thus says nothing about pixels that the notice itself
            // paints black.
            if (own != 0)
            {
                ++drawn;
                differing += (overTitle.At(x, y) & kColour) != own ? 1 : 0;
            }
        }
    }
    // Without this check a notice that draws nothing would pass, since no pixel could differ. The
    // bound is 15 * 25 * 3 * 25 = 28125 pixels.
    EXPECT_GT(drawn, 15u * 25u * 3u * 25u) << "the notice is at least 15 x 3 units of 25 pixels";
    EXPECT_EQ(differing, 0u) << "of " << drawn << " pixels of the notice";
}

// One case of the option page test: the golden picture's name, which also gives the case its name,
// and the page to show.
struct SOptionPicture
{
    const char* golden;
    EMainMenuPage page;
};

// MainMenuGlTest already derives from testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class MainMenuOptionPagesGlTest : public MainMenuGlTest, public testing::WithParamInterface<SOptionPicture>
{
};

TEST_P(MainMenuOptionPagesGlTest, LooksAsBefore)
{
    Open(800, 600, FixedSettings());
    m_Menu->ShowPage(GetParam().page);
    // The setup page shows one chosen controller, so this case goes through the controls page and
    // selects controller 0 before the picture is taken.
    if (GetParam().page == PAGE_CONTROLLER_SETUP)
    {
        m_Menu->ShowPage(PAGE_CONTROLS);
        m_Menu->GetControllerPages()->SelectController(0);
    }
    EXPECT_EQ(GoldenImage::Compare(GetParam().golden, Draw()), "");
}

// The case name is the golden name without its first ten characters, "main-menu-":
// "main-menu-sound" becomes "sound". A new entry needs that prefix, and the rest must be letters,
// digits or underscores, as GoogleTest takes no hyphen in a case name.
INSTANTIATE_TEST_SUITE_P(Pages, MainMenuOptionPagesGlTest,
                         testing::Values(SOptionPicture{"main-menu-graphics", PAGE_GRAPHICS},
                                         SOptionPicture{"main-menu-sound", PAGE_SOUND},
                                         SOptionPicture{"main-menu-network", PAGE_NETWORK},
                                         SOptionPicture{"main-menu-controls", PAGE_CONTROLS},
                                         SOptionPicture{"main-menu-controller", PAGE_CONTROLLER_SETUP}),
                         [](const auto& info) { return std::string(info.param.golden).substr(10); });

TEST_F(MainMenuGlTest, TheControllerPageWithTheCaptureDialogLooksAsBefore)
{
    Open(800, 600, FixedSettings());
    m_Menu->ShowPage(PAGE_CONTROLS);
    m_Menu->GetControllerPages()->SelectController(0);
    // A controller is selected first, since the capture runs over that controller's controls. No
    // input is fed in before the picture.
    m_Menu->GetControllerPages()->StartSetAll();
    EXPECT_EQ(GoldenImage::Compare("main-menu-controller-capture", Draw()), "");
}

// A few campaigns of the player's own, one with two saves and missions.
class MainMenuGamePagesGlTest : public MainMenuGlTest
{
protected:
    void SetUp() override
    {
        // Saves and missions sit on different campaigns: "Outer Rim" has two saves, "deep Field"
        // two missions and "Hard Way" one mission. They are added before any menu exists.
        MainMenuGlTest::SetUp();
        m_Maps.Add(IMenuMaps::LIST_USER, "Outer Rim", 0x1F).Save("Morning Run", 2).Save("Last Stand", 4);
        m_Maps.Add(IMenuMaps::LIST_USER, "deep Field").Mission("Landing").Mission("Ambush");
        m_Maps.Add(IMenuMaps::LIST_USER, "Hard Way", 0x18).Mission("Gate");
    }
    void OpenFilled()
    {
        m_Settings = FixedSettings();
        Open(800, 600, m_Settings);
        // Open returns without a menu when the window fails, so the refresh is guarded.
        if (m_Menu != nullptr)
        {
            m_Menu->RefreshCampaignLists();
        }
    }

    // Shared with the menu, so a test can still change the config after OpenFilled.
    std::shared_ptr<FakeMenuSettings> m_Settings;
};

TEST_F(MainMenuGamePagesGlTest, TheHostPageLooksAsBefore)
{
    OpenFilled();
    m_Menu->ShowPage(PAGE_HOST);
    EXPECT_EQ(GoldenImage::Compare("main-menu-host", Draw()), "");
}

TEST_F(MainMenuGamePagesGlTest, ACategoryWithRowsAndItsInformationLooksAsBefore)
{
    OpenFilled();
    m_Menu->ShowPage(PAGE_CUSTOM);
    Corvath::CListBox* const list = m_Menu->GetHostPages().GetList(CHostPages::CATEGORY_CUSTOM);
    // The event goes straight to the row, so the information appears without a pointer having to
    // be placed over it.
    list->GetItem(0)->FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    EXPECT_EQ(GoldenImage::Compare("main-menu-category", Draw()), "");
}

TEST_F(MainMenuGamePagesGlTest, TheNetworkGamePageOfANewGameLooksAsBefore)
{
    OpenFilled();
    // The menu already holds this settings object. The values are written into it before the row
    // is chosen, so the page for the new game opens with them.
    m_Settings->config.m_Name = "Friday";
    m_Settings->config.m_Password = "hidden";
    m_Settings->config.m_Players = 3;
    m_Settings->config.m_Computers = 2;
    m_Menu->ShowPage(PAGE_CUSTOM);
    m_Menu->GetHostPages()
        .GetList(CHostPages::CATEGORY_CUSTOM)
        ->GetItem(0)
        ->FireEvent(Corvath::kListElementCode, 0);
    // Choosing the row must have led to the network game page. If not, the test stops here rather
    // than compare a picture of some other page.
    ASSERT_EQ(m_Menu->GetVisiblePage(), PAGE_NETWORK_GAME);
    EXPECT_EQ(GoldenImage::Compare("main-menu-network-game", Draw()), "");
}

TEST_F(MainMenuGamePagesGlTest, TheEditorPageWithItsMapsLooksAsBefore)
{
    OpenFilled();
    m_Menu->ShowPage(PAGE_EDITOR);
    EXPECT_EQ(GoldenImage::Compare("main-menu-editor", Draw()), "");
}

TEST_F(MainMenuGamePagesGlTest, TheAssignDialogOverTheEditorLooksAsBefore)
{
    OpenFilled();
    m_Menu->ShowPage(PAGE_EDITOR);
    Corvath::IFrame* const newMission = m_Menu->GetEditorPage().GetButton(CEditorPage::BUTTON_NEW_MISSION);
    // The dialog is reached as a player would: the button opens the text input, the name is
    // entered, and the popup's first button confirms it. The text has to be set before the
    // confirming event.
    newMission->FireEvent(Corvath::kButtonCode, 0);
    Corvath::CPopup* const input = m_Menu->GetPopups().Get(MENU_POPUP_TEXT_INPUT);
    input->SetEditText(u"Crossing");
    input->GetItem(0)->m_Button->FireEvent(Corvath::kButtonCode, 0);
    ASSERT_TRUE(m_Menu->GetEditorPage().IsAssigning());
    EXPECT_EQ(GoldenImage::Compare("main-menu-editor-assign", Draw()), "");
}

// The Join page's own search finds a game that a host on the loopback network offers, and lists it with the
// local network's icon.
TEST_F(MainMenuGamePagesGlTest, TheJoinPageListsAGameItsSearchFoundOnTheLocalNetwork)
{
    VandekNet::SLanSettings lan;
    lan.m_Enabled = true;
    // Port 0 lets the system pick a free port, so the test does not collide with another program.
    // The port really in use is read back from the host below.
    lan.m_Port = 0;
    // Each network object on a clock of its own, as on two computers.
    Corvath::SystemClock hostClock;
    Corvath::SystemClock clientClock;
    VandekNet host(hostClock);
    host.SetLanSettings(lan);
    ASSERT_TRUE(host.Init(""));
    RecordingJoinPage hostMenu;
    host.SetMainMenu(&hostMenu);
    SNetSession session;
    session.m_CampaignName = "Drift Nebula";
    session.m_FileName = "Drift.game";
    session.m_HostName = "Bridge";
    static_cast<ICoreNetwork&>(host).BeginHosting(session);
    ASSERT_TRUE(host.IsHosting());
    // The client's query goes to the loopback address and the host's own port, so the search stays
    // on this computer. GetLanPort is read after the host's Init, which comes before hosting
    // starts.
    lan.m_BroadcastAddress = INADDR_LOOPBACK;
    lan.m_QueryPort = host.GetLanPort();
    VandekNet client(clientClock);
    client.SetLanSettings(lan);
    ASSERT_TRUE(client.Init(""));
    CMenuCoreGames games([](ICampaignEntry&, const SCampaignSaveEntry*) {}, client,
                         [](const std::string&, const CampaignDigest&) { return false; });
    // The menu, which holds the games, goes first however the test ends.
    struct SMenuFirst
    {
        std::unique_ptr<CMainMenu>& menu;
        ~SMenuFirst() { menu.reset(); }
    } menuFirst{m_Menu};
    m_Settings = FixedSettings();
    Open(800, 600, m_Settings, &games);
    ASSERT_NE(m_Menu, nullptr);
    m_Menu->ShowPage(PAGE_JOIN);
    Corvath::CListBox& list = *m_Menu->GetJoinPage().GetList();
    // The wait is bounded: if no game turns up in ten seconds the loop ends and the count check
    // below fails instead of the test hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (list.GetItemCount() == 0 && std::chrono::steady_clock::now() < giveUp)
    {
        // Everything runs on this one thread, so menu, host and client each need their turn in
        // every round for the query to go out, be answered and reach the list. The short sleep
        // leaves the system time to deliver packets.
        m_Clock.Update();
        m_Menu->Update();
        host.Update();
        client.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(list.GetItemCount(), 1u);
    EXPECT_EQ(list.GetItem(0)->GetItemText(), "Drift Nebula");
    EXPECT_EQ(GoldenImage::Compare("main-menu-join-found", Draw()), "");
}

// Nothing is drawn: this checks the names asked for while the menu is built, with settings given
// so that the option pages are filled too.
TEST_F(MainMenuGlTest, EveryImageTheMenuAsksForIsInTheDataSet)
{
    Open(800, 600, FixedSettings());
    // The message after << is evaluated on failure alone, so begin() is not dereferenced while the
    // set is empty.
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
}

} // namespace
