/*
 * Draws the model list, the icon list and the dock editor with the built data set and compares
 * each picture with a golden image. The fixture opens the interface and loads the list-element
 * images once, and Fill hands them to the elements of both lists. Each test first brings its
 * control to the state it wants, then draws once, checks that m_Missing is empty and compares.
 */
#include "CampaignMenuRig.h"
#include "GoldenImage.h"
#include "MenuInterfacePictureTest.h"

#include "Core/Services/FontLoading.h"
#include "Menu/Controls/CustomDock.h"
#include "Menu/Controls/IconList.h"
#include "Menu/Controls/IconListFolder.h"
#include "Menu/Controls/ModelList.h"
#include "ProfileManager/PlayerProfile.h"

#include "Graphics/Graphics.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/GuiCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

using platform::gpu::Image;

// The menus' own controls in an interface of scale 8 over the whole window, with the built data set.
class ControlsGlTest : public MenuInterfacePictureTest
{
protected:
    void SetUp() override
    {
        OpenInterface("menu controls test", 0xC200,
                      {Corvath::SLOT_BUTTON, Corvath::SLOT_LIST_BOX, Corvath::SLOT_LIST_ELEMENT,
                       Corvath::SLOT_SCROLLBAR, Corvath::SLOT_SCROLLBAR_BUTTON, Corvath::SLOT_SCROLLBAR_THUMB,
                       Corvath::SLOT_SCROLL_BOX, Corvath::SLOT_GROUP_BOX});
        // A fatal assertion inside OpenInterface only leaves that function, so it has to be asked
        // for here before the loading goes on.
        if (HasFatalFailure())
        {
            return;
        }
        for (const std::string& name : MenuStateImages("listelement"))
        {
            m_ElementImages.push_back(m_Load(name));
        }
    }

    void TearDown() override
    {
        // Everything that holds images goes while the device is still there.
        m_Interface.reset();
        m_ElementImages.clear();
        // The base goes last, since the images released above still need what it tears down.
        MenuInterfacePictureTest::TearDown();
    }

    // Numbered list elements with the menus' list-element images.
    void Fill(Corvath::IFrame* parent, size_t count)
    {
        Corvath::SListElementDesc desc;
        for (size_t state = 0; state < m_ElementImages.size(); ++state)
        {
            desc.m_Textures[state] = m_ElementImages[state].Get();
        }
        desc.m_Label.m_AlignX = 1;
        desc.m_Label.m_AlignY = 1;
        for (size_t entry = 0; entry < count; ++entry)
        {
            desc.m_Label.m_Text = "<0xFFFFFFFF>" + std::to_string(entry + 1);
            m_Interface->GetFactory()->CreateListElement(&desc, parent, 1.0f, 1.0f);
        }
    }

    std::vector<Corvath::CountedPtr<Corvath::ITexture>> m_ElementImages;
};

TEST_F(ControlsGlTest, TheModelListShowsAFullPageNoPreviewAndTheJoinedNeighbours)
{
    // Large enough that the neighbour grid stays above the elements' 70%, as in the editor's palette.
    m_Interface->SetScale(14.0f);
    Corvath::CScreen* const screen = m_Interface->GetFactory()->CreateScreen(nullptr);
    screen->Show(false);
    CModelList* const list = CModelList::Create(m_Interface.get(), 34.0f, 26.0f, m_Load);
    screen->AddChild(list);
    // One entry more than the 60 of a page, so the first page is full and a second one exists.
    Fill(list, 61);
    list->Layout();
    list->SetPreviewModel(nullptr);
    list->SetInfo("Rock", 1.0f, 1.0f, 4 | 16 | 128);
    const Image image = Draw();
    // The message dereferences the first element only when the check fails, and then the set has
    // one.
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("model-list", image), "");
}

TEST_F(ControlsGlTest, TheIconListShowsThePathToAFolderThreeLevelsDown)
{
    CIconList* const list = CIconList::Create(m_Interface.get(), 20.0f, 15.0f, m_Load);
    m_Screen->AddChild(list);
    CIconListFolder* folder = list->GetRoot();
    // Each new folder becomes the parent of the next, so after the loop the variable holds
    // "Heavy", the innermost one, which is then filled and opened.
    for (const char* const name : {"Ships", "Fighters", "Heavy"})
    {
        folder = CIconListFolder::AddSubfolder(folder);
        folder->SetName(name);
    }
    Fill(folder, 14);
    list->OpenFolder(folder);
    list->SetInfo("Lancer", 1.0f, 1.0f);
    const Image image = Draw();
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("icon-list", image), "");
}

TEST_F(ControlsGlTest, TheDockEditorShowsTheRingBesideTheActions)
{
    SPlayerProfile profile;
    profile.m_Colour1 = 0xFF3070E0u;
    // Each number from 0 to 9 occurs once, with 7 moved up to the second place, so the order
    // differs from plain counting.
    profile.m_Dock = {0, 7, 1, 2, 3, 4, 5, 6, 8, 9};
    // The dock is given its parent screen here, unlike the two lists, which are added to a screen
    // after they are made.
    CCustomDock* const dock = CCustomDock::Create(m_Screen, m_Interface.get(), 20.0f, 14.0f, m_Load);
    dock->SetProfile(&profile);
    // The click comes before the drawing, so the picture holds the state after a ring button was
    // chosen.
    dock->GetRingButton(3)->Click();
    const Image image = Draw();
    EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
    EXPECT_EQ(GoldenImage::Compare("dock-editor", image), "");
}

} // namespace
