/*
 * Checks the first start of the game, when no profile exists and the menu asks for one over its
 * title page. The fixture works in a temporary folder with an empty Save/Profiles, and the menu
 * and the tests share one CProfileManager. Answer types a name and confirms it; the tests then
 * look at the popups, the manager and the folder.
 */
#include "MenuFixture.h"
#include "TempFolder.h"

#include "Menu/MainMenu/MenuProfilePages.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <cstdio>
#include <filesystem>

#include <memory>
#include <string>

namespace
{

// A menu started in a working folder whose profile folder is empty: the first start of the game.
class MenuFirstProfileTest : public MenuFixture
{
protected:
    // The base SetUp comes last because it makes the menu, which takes the profile manager through
    // AddServices. Made earlier, the menu would be handed a null pointer.
    void SetUp() override
    {
        m_Files.MakeFolder("Save/Profiles");
        m_Profiles = std::make_unique<CProfileManager>();
        m_Profiles->LoadAll();
        MenuFixture::SetUp();
    }
    void TearDown() override
    {
        // The menu goes before the manager, since it was given only a raw pointer to it.
        m_Menu.reset();
        m_Profiles.reset();
        // The mount table is global, so its mounts would otherwise outlast this test.
        Corvath::FsMountTable::Global().Destroy();
    }
    void AddServices(SMainMenuServices& services) override { services.profiles = m_Profiles.get(); }

    Corvath::CPopup& NewProfile() { return *m_Menu->GetPopups().Get(MENU_POPUP_NEW_PROFILE); }
    // Types the name into the open popup and presses its "Ok".
    void Answer(const std::u16string& name)
    {
        NewProfile().SetEditText(name);
        NewProfile().GetItem(0)->m_Button->FireEvent(Corvath::kButtonCode, 0);
        Frame();
    }

    TempFolder m_Files;
    // Declared after m_Files, whose path it needs. Members are destroyed in reverse order, so this
    // one goes while the folder's object still exists.
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::unique_ptr<CProfileManager> m_Profiles;
};

TEST_F(MenuFirstProfileTest, TheNewProfilePopupIsOpenOverTheTitleAndARightClickLeavesIt)
{
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NEW_PROFILE));
    EXPECT_EQ(NewProfile().GetParent(), m_Menu->GetPage(PAGE_TITLE));
    RightClick();
    EXPECT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NEW_PROFILE));
}

TEST_F(MenuFirstProfileTest, AnEmptyNameAsksAgainAndANameMakesTheProfile)
{
    Answer(u"");
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NEW_PROFILE));
    EXPECT_EQ(m_Profiles->GetProfileCount(), 0u);

    Answer(u"Wren");
    EXPECT_FALSE(m_Menu->GetPopups().AnyOpen());
    ASSERT_EQ(m_Profiles->GetProfileCount(), 1u);
    EXPECT_EQ(m_Profiles->GetProfile(0)->m_Name, "Wren");
    // Read back from the folder: the profile was saved.
    CProfileManager again;
    again.LoadAll();
    EXPECT_NE(again.FindProfile("Wren"), nullptr);
}

TEST_F(MenuFirstProfileTest, TheFirstProfileIsListedInItsPrimaryColour)
{
    Answer(u"Wren");
    const SPlayerProfile* const profile = m_Profiles->FindProfile("Wren");
    ASSERT_NE(profile, nullptr);
    const Corvath::CListBox* const list = m_Menu->GetProfilePages().GetList();
    ASSERT_EQ(list->GetItemCount(), 1u);
    char tag[16];
    // The tag takes 12 characters, as in <0xFFAAAAAA>, plus the closing null, so 16 are enough.
    std::snprintf(tag, sizeof(tag), "<0x%08X>", profile->m_Colour1);
    EXPECT_EQ(list->GetItem(0)->GetLabels().GetNormal()->GetText(), std::string(tag) + "Wren");
}

TEST_F(MenuFirstProfileTest, AProfileThatCannotBeSavedIsToldAndThePopupOpensAgain)
{
    // Without its folder the profile cannot be written, and the count of 0 shows that it is not
    // kept in memory either.
    std::filesystem::remove_all(m_Files.Path("Save"));
    Answer(u"Wren");
    EXPECT_EQ(m_Profiles->GetProfileCount(), 0u);
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NOTICE));
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_NOTICE)->GetMessage(),
              "<0xFFAAAAAA>Profile could not be saved!");
    EXPECT_FALSE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NEW_PROFILE));

    // Confirming the notice is what brings the name popup back.
    m_Menu->GetPopups().Get(MENU_POPUP_NOTICE)->GetItem(0)->m_Button->FireEvent(Corvath::kButtonCode, 0);
    Frame();
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NEW_PROFILE));
    EXPECT_EQ(NewProfile().GetParent(), m_Menu->GetPage(PAGE_TITLE));

    m_Files.MakeFolder("Save/Profiles");
    Answer(u"Wren");
    EXPECT_FALSE(m_Menu->GetPopups().AnyOpen());
    EXPECT_NE(m_Profiles->FindProfile("Wren"), nullptr);
}

TEST_F(MenuFirstProfileTest, WithAProfileOnDiskTheTitleShowsWithoutThePopup)
{
    ASSERT_NE(m_Profiles->CreateProfile("Ash"), nullptr);
    // SetUp made its menu while there were no profiles, so a new one is needed to see the start
    // with "Ash" present.
    Make(800, 600);
    EXPECT_FALSE(m_Menu->GetPopups().AnyOpen());
}

} // namespace
