/*
 * Checks the network options page: the computer name, the ban list and the consent to send crash
 * reports. Tests press the page's buttons, answer the popup that opens, and compare the controls
 * with the settings record. The name and the bans reach the written settings when the page is
 * left, and the bans also when the menu is destroyed, while the consent is written at once. A
 * derived fixture adds a real profile manager in a temporary folder to see what follows the
 * consent when no profile remains.
 */
#include "MenuFixture.h"
#include "TempFolder.h"

#include "Menu/MainMenu/MenuNetworkPage.h"
#include "ProfileManager/ProfileManager.h"

#include "File/FsMountTable.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"

#include <string>
#include <vector>

namespace
{

class MenuNetworkPageTest : public MenuFixture
{
protected:
    CNetworkPage& Page() { return *m_Menu->GetNetworkPage(); }
    void ShowNetwork()
    {
        m_Menu->ShowPage(PAGE_OPTIONS);
        m_Menu->ShowPage(PAGE_NETWORK);
    }
    void Leave() { m_Menu->GetBackButton(PAGE_NETWORK)->FireEvent(Corvath::kButtonCode, 0); }
    void Press(CNetworkPage::EButton button) { Page().GetButton(button)->FireEvent(Corvath::kButtonCode, 0); }
    void Answer(EMenuPopup kind, size_t button, const std::u16string& text = {})
    {
        Corvath::CPopup& popup = *m_Menu->GetPopups().Get(kind);
        ASSERT_TRUE(m_Menu->GetPopups().IsOpen(kind));
        // Only a popup with an input field takes the text. For such a popup the default empty text
        // replaces whatever the field held.
        if (popup.IsInputShown())
        {
            popup.SetEditText(text);
        }
        popup.GetItem(button)->m_Button->FireEvent(Corvath::kButtonCode, 0);
        Frame();
    }
    void Ban(const std::u16string& text)
    {
        Press(CNetworkPage::BUTTON_BAN_IP);
        Answer(MENU_POPUP_TEXT_INPUT, 0, text);
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        // The rows are read from the list control, so a test can compare what is shown with the
        // page's own ban entries.
        for (const Corvath::CListElement* const row : Page().GetList()->GetItems())
        {
            rows.push_back(row->GetItemText());
        }
        return rows;
    }
};

TEST_F(MenuNetworkPageTest, ANewComputerNameShowsAndGoesToTheRecordAndAnEmptyOneKeepsTheOld)
{
    m_Settings->config.m_ComputerName = "Atlas";
    ShowNetwork();
    EXPECT_STREQ(Page().GetNameText()->GetText(), "<0xFFAAAAAA>Atlas");
    Press(CNetworkPage::BUTTON_COMPUTER_NAME);
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_TEXT_INPUT)->GetMessage(), "<0xFFAAAAAA>New Name");
    Answer(MENU_POPUP_TEXT_INPUT, 0, u"");
    EXPECT_EQ(m_Settings->config.m_ComputerName, "Atlas");
    Press(CNetworkPage::BUTTON_COMPUTER_NAME);
    Answer(MENU_POPUP_TEXT_INPUT, 0, u"Borealis");
    EXPECT_EQ(m_Settings->config.m_ComputerName, "Borealis");
    EXPECT_STREQ(Page().GetNameText()->GetText(), "<0xFFAAAAAA>Borealis");
    // The new name is so far only in the record in memory; leaving the page is what writes it.
    EXPECT_EQ(m_Settings->writes, 0);
    Leave();
    EXPECT_EQ(m_Settings->written.m_ComputerName, "Borealis");
}

TEST_F(MenuNetworkPageTest, ABanShowsAsEnteredIsStoredByTheMaskItCoversAndGoesWhenChosen)
{
    ShowNetwork();
    Ban(u"10.1.2.3/16");
    EXPECT_EQ(Rows(), std::vector<std::string>{"10.1.2.3/16"});
    Leave();
    EXPECT_EQ(m_Settings->written.m_BanList, "10.1/16");

    m_Menu->ShowPage(PAGE_NETWORK);
    ASSERT_EQ(Rows(), std::vector<std::string>{"10.1/16"});
    // Choosing a row lifts its ban, which must disappear from both the list and the entries behind
    // it.
    Page().GetList()->GetItem(0)->FireEvent(Corvath::kListElementCode, 0);
    Frame();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Page().GetBans().GetEntries().empty());
    Leave();
    EXPECT_EQ(m_Settings->written.m_BanList, "");
}

TEST_F(MenuNetworkPageTest, ABanThatDoesNotParseAddsNothing)
{
    ShowNetwork();
    // A mask of /8 is refused although /16 is accepted, /33 is more than the 32 bits of an
    // address, and 300 does not fit in one part.
    for (const std::u16string text : {u"10.1.2.3/8", u"10.1.2.3/33", u"10.1.2.300", u"host", u""})
    {
        Ban(text);
    }
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Page().GetBans().GetEntries().empty());
}

TEST_F(MenuNetworkPageTest, UnbanWithAnEmptyListSaysThereAreNoEntries)
{
    ShowNetwork();
    Press(CNetworkPage::BUTTON_UNBAN_IP);
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NOTICE));
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_NOTICE)->GetMessage(), "<0xFFAAAAAA>There are no Entries!");
}

TEST_F(MenuNetworkPageTest, ConsentOkStoresOneStartsTheUploadAndWritesCancelStoresMinusOne)
{
    ShowNetwork();
    Press(CNetworkPage::BUTTON_REPORT_CRASHES);
    Answer(MENU_POPUP_CONFIRMATION, 0);
    EXPECT_EQ(m_Settings->written.m_ReportCrash, 1);
    EXPECT_EQ(m_Settings->uploads, 1);
    // The answer is written immediately, without leaving the page.
    EXPECT_EQ(m_Settings->writes, 1);

    Press(CNetworkPage::BUTTON_REPORT_CRASHES);
    Answer(MENU_POPUP_CONFIRMATION, 1);
    EXPECT_EQ(m_Settings->written.m_ReportCrash, -1);
    // Refusing stores -1 and must not start another upload, so the count stays at the one from
    // before.
    EXPECT_EQ(m_Settings->uploads, 1);
    EXPECT_EQ(m_Settings->writes, 2);
}

TEST_F(MenuNetworkPageTest, ClosingTheMenuOnThePageStoresTheBans)
{
    ShowNetwork();
    Ban(u"192.168.4.1");
    // The page is never left here, so destroying the menu has to store the bans by itself.
    m_Menu.reset();
    EXPECT_EQ(m_Settings->written.m_BanList, "192.168.4.1");
}

// With no profile left, the consent's answer asks for one over the title page.
class MenuConsentWithoutProfileTest : public MenuNetworkPageTest
{
protected:
    void SetUp() override
    {
        m_Files.MakeFolder("Save/Profiles");
        m_Profiles = std::make_unique<CProfileManager>();
        m_Profiles->LoadAll();
        ASSERT_NE(m_Profiles->CreateProfile("Ash"), nullptr);
        // The profile manager must exist before the base SetUp, because AddServices hands its raw
        // pointer to the menu.
        MenuNetworkPageTest::SetUp();
    }
    void TearDown() override
    {
        // The menu goes first because it was given a raw pointer to the profile manager.
        m_Menu.reset();
        m_Profiles.reset();
        // The mount table is global and would carry its mounts over into later tests.
        Corvath::FsMountTable::Global().Destroy();
    }
    void AddServices(SMainMenuServices& services) override { services.profiles = m_Profiles.get(); }

    TempFolder m_Files;
    // This must be declared after m_Files, whose root it uses. Members are destroyed in reverse
    // order, so the working directory is given back before the folder goes.
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::unique_ptr<CProfileManager> m_Profiles;
};

TEST_F(MenuConsentWithoutProfileTest, CancelStoresMinusOneThenOpensTheNewProfilePopup)
{
    ShowNetwork();
    // The only profile is deleted after the menu was set up with it, so the consent's answer finds
    // none.
    ASSERT_TRUE(m_Profiles->DeleteProfile(m_Profiles->GetProfile(0)));
    Press(CNetworkPage::BUTTON_REPORT_CRASHES);
    Answer(MENU_POPUP_CONFIRMATION, 1);
    EXPECT_EQ(m_Settings->written.m_ReportCrash, -1);
    ASSERT_TRUE(m_Menu->GetPopups().IsOpen(MENU_POPUP_NEW_PROFILE));
    // The consent was asked on the network page, but the new popup belongs to the title page.
    EXPECT_EQ(m_Menu->GetPopups().Get(MENU_POPUP_NEW_PROFILE)->GetParent(), m_Menu->GetPage(PAGE_TITLE));
}

} // namespace
