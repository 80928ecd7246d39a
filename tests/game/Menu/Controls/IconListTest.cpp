/*
 * Checks the icon list, which shows the entries of one open folder in pages of ten columns by six
 * rows, with texts for page, range and name. Entries are created as children of a folder, then
 * Layout places them and fills the texts, and the page buttons move through them. Choosing a
 * folder's element opens it, and the elements in the path bar lead back up. The paging tests work
 * on the root alone; the tree tests add a chain of nested folders.
 */
#include "ControlsRig.h"

#include "Menu/Controls/IconList.h"
#include "Menu/Controls/IconListFolder.h"

#include "Interface/Control/Button.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

#include <string>
#include <vector>

namespace
{

constexpr float kWidth = 40.0f;
constexpr float kHeight = 30.0f;

class IconListTest : public ControlsRig
{
protected:
    IconListTest() : m_List(CIconList::Create(&m_Interface, kWidth, kHeight, m_Load))
    {
        // Create takes no parent, so the list is attached to the screen here.
        m_Screen->AddChild(m_List);
    }

    // Making the folder the parent is enough for it to take the element in as an entry. The size
    // of 1 by 1 is a placeholder that the folder replaces with its cell size.
    void Fill(CIconListFolder* folder, size_t count)
    {
        for (size_t entry = 0; entry < count; ++entry)
        {
            Corvath::SListElementDesc desc;
            m_Interface.GetFactory()->CreateListElement(&desc, folder, 1.0f, 1.0f);
        }
    }

    // Presses ">" for a positive count, "<" for a negative one.
    void Turn(int pages)
    {
        // Zero selects the previous button but never presses it, because the loop then runs zero
        // times.
        Corvath::IFrame* const button = pages > 0 ? m_List->GetNextButton() : m_List->GetPreviousButton();
        for (int press = 0; press < (pages > 0 ? pages : -pages); ++press)
        {
            static_cast<Corvath::CButton*>(button)->Click();
        }
    }

    // Toggles instead of setting true, so an element that is already selected still sees a change.
    static void Choose(Corvath::CListElement* element) { element->SetSelected(!element->IsSelected()); }

    CIconList* m_List;
};

TEST_F(IconListTest, ItStartsAtItsOpenRootWithItsPlaceholderTexts)
{
    ASSERT_NE(m_List, nullptr);
    // Without an interface there is no list, just a null result.
    EXPECT_EQ(CIconList::Create(nullptr, kWidth, kHeight, m_Load), nullptr);
    EXPECT_EQ(m_List->GetType(), CIconList::kTypeCode);
    ASSERT_NE(m_List->GetRoot(), nullptr);
    EXPECT_EQ(m_List->GetOpenFolder(), m_List->GetRoot());
    EXPECT_EQ(m_List->GetRoot()->GetParentFolder(), nullptr);
    EXPECT_TRUE(m_List->GetRoot()->IsVisible());
    // Ten columns by six rows make 60 entries a page, the number behind the paging cases.
    EXPECT_EQ(m_List->GetColumns(), 10u);
    EXPECT_EQ(m_List->GetRows(), 6u);
    EXPECT_EQ(m_List->GetMargin(), 1);
    EXPECT_EQ(PlainText(m_List->GetPageText()), "Page Information");
    EXPECT_EQ(PlainText(m_List->GetElementsText()), "Element Information");
    EXPECT_EQ(PlainText(m_List->GetNameText()), "Element Name");
    EXPECT_EQ(PlainText(m_List->GetSizeText()), "Element Scale");
}

TEST_F(IconListTest, TheSizeTextShowsUntilTheFirstInformationAndNothingAfterwards)
{
    m_List->Layout();
    EXPECT_TRUE(m_List->GetSizeText()->IsVisible());
    // The two sizes passed here are not displayed: the first information hides the size text, and
    // the second leaves it hidden.
    m_List->SetInfo("Asteroid", 2.0f, 3.0f);
    EXPECT_EQ(PlainText(m_List->GetNameText()), "Current: Asteroid");
    EXPECT_FALSE(m_List->GetSizeText()->IsVisible());
    m_List->SetInfo("Crate", 1.0f, 1.0f);
    EXPECT_EQ(PlainText(m_List->GetNameText()), "Current: Crate");
    EXPECT_FALSE(m_List->GetSizeText()->IsVisible());
}

TEST_F(IconListTest, EntriesOfAFolderAreSizedToACellLessTheWholeMargins)
{
    CIconListFolder& root = *m_List->GetRoot();
    Fill(&root, 2);
    Corvath::SFrameDesc text;
    // A child that is no list element, to show that it does not count as an entry.
    m_Interface.GetFactory()->CreateStaticText(&text, &root, 0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(root.GetEntryCount(), 2u);
    // The margin of 1 is taken off on both sides before the width is split into ten columns. The
    // height is split into six rows without any margin.
    EXPECT_FLOAT_EQ(root.GetEntries()[0]->GetWidth(), (root.GetWidth() - 2.0f) / 10.0f);
    EXPECT_FLOAT_EQ(root.GetEntries()[0]->GetHeight(), root.GetHeight() / 6.0f);
    // A deleted element must leave the folder's entries too, or the folder would keep a dangling
    // pointer.
    root.GetEntries()[0]->Delete();
    EXPECT_EQ(root.GetEntryCount(), 1u);
}

struct SPagingCase
{
    const char* m_Name;
    size_t m_Entries;
    int m_Turns; // ">" presses, or "<" presses when negative
    const char* m_Page;
    const char* m_Elements;
};

class IconListPagingTest : public IconListTest, public testing::WithParamInterface<SPagingCase>
{
};

// Layout has to run after filling and before turning, so that the page count is known when the
// buttons are pressed.
TEST_P(IconListPagingTest, TheTextsCountWholePagesAndThePageButtonsWrap)
{
    Fill(m_List->GetRoot(), GetParam().m_Entries);
    m_List->Layout();
    Turn(GetParam().m_Turns);
    EXPECT_EQ(PlainText(m_List->GetPageText()), GetParam().m_Page);
    EXPECT_EQ(PlainText(m_List->GetElementsText()), GetParam().m_Elements);
}

// With 61 entries, 61 / 60 rounds up to 2 pages, and page 2 runs from 61 to 61. Two turns forward
// or one back wrap around. An empty folder still has one page, whose range reads 1 - 0 because the
// first number is page start plus one and the last is capped at the count.
INSTANTIATE_TEST_SUITE_P(
    Counts, IconListPagingTest,
    testing::Values(SPagingCase{"Empty", 0, 0, "Page 1 of 1", "Elements 1 - 0 of 0"},
                    SPagingCase{"EmptyKeepsItsPage", 0, -1, "Page 1 of 1", "Elements 1 - 0 of 0"},
                    SPagingCase{"ExactlyOnePage", 60, 0, "Page 1 of 1", "Elements 1 - 60 of 60"},
                    SPagingCase{"ExactlyOnePageTurned", 60, 1, "Page 1 of 1", "Elements 1 - 60 of 60"},
                    SPagingCase{"OneOver", 61, 0, "Page 1 of 2", "Elements 1 - 60 of 61"},
                    SPagingCase{"OneOverSecondPage", 61, 1, "Page 2 of 2", "Elements 61 - 61 of 61"},
                    SPagingCase{"NextOnTheLastWraps", 61, 2, "Page 1 of 2", "Elements 1 - 60 of 61"},
                    SPagingCase{"PreviousOnTheFirstWraps", 61, -1, "Page 2 of 2", "Elements 61 - 61 of 61"}),
    [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(IconListTest, TheSecondPageOfSixtyOneShowsOnlyTheLastAtTheTopLeftCell)
{
    CIconListFolder& root = *m_List->GetRoot();
    Fill(&root, 61);
    m_List->Layout();
    Turn(1);
    // Entries keep their creation order, so index 60 is the sixty-first.
    const std::vector<Corvath::CListElement*>& entries = root.GetEntries();
    for (size_t entry = 0; entry < 60; ++entry)
    {
        EXPECT_FALSE(entries[entry]->IsVisible()) << entry;
    }
    ASSERT_TRUE(entries[60]->IsVisible());
    // The middle of the first column, measured from the folder's middle: 0.05 - 0.5 = -0.45 of the
    // width. Placement uses the full width, while the entry's own size leaves out the margins.
    EXPECT_NEAR(entries[60]->GetX(), 0.5f * root.GetWidth() / 10.0f - root.GetWidth() * 0.5f, 1e-4f);
    // Y grows upwards, so the top one of six rows has its middle at 5.5 / 6 of the height.
    EXPECT_NEAR(entries[60]->GetY(), 5.5f * root.GetHeight() / 6.0f - root.GetHeight() * 0.5f, 1e-4f);
}

// A tree root > a > b > c, each filled with entries so that the page can move.
class IconListTreeTest : public IconListTest
{
protected:
    IconListTreeTest()
    {
        m_Chain.push_back(m_List->GetRoot());
        for (const char* const name : {"Ships", "Fighters", "Heavy"})
        {
            // Each new folder goes under the one added last, which makes a chain and not three
            // siblings.
            CIconListFolder* const folder = CIconListFolder::AddSubfolder(m_Chain.back());
            folder->SetName(name);
            m_Chain.push_back(folder);
        }
        for (CIconListFolder* const folder : m_Chain)
        {
            // Filled after the subfolders were added, so a folder's element comes first among its
            // parent's entries. The first three folders hold 71 entries and the last 70, two pages
            // each.
            Fill(folder, 70);
        }
        m_List->Layout();
    }

    // Index equals depth: 0 is the root, 3 is Heavy.
    std::vector<CIconListFolder*> m_Chain;
};

TEST_F(IconListTreeTest, ASubfolderIsAnEntryOfItsParentOfTheSameSize)
{
    CIconListFolder& root = *m_Chain[0];
    CIconListFolder& ships = *m_Chain[1];
    EXPECT_EQ(CIconListFolder::AddSubfolder(nullptr), nullptr);
    EXPECT_EQ(root.GetSubfolders(), std::vector<CIconListFolder*>{&ships});
    EXPECT_EQ(root.GetEntries().front(), ships.GetFolderElement());
    // Both elements point back to their folder, which links the chosen element to the folder it
    // stands for.
    EXPECT_EQ(ships.GetFolderElement()->GetUserPointer(), &ships);
    EXPECT_EQ(ships.GetPathElement()->GetUserPointer(), &ships);
    EXPECT_EQ(ships.GetParentFolder(), &root);
    EXPECT_FLOAT_EQ(ships.GetWidth(), root.GetWidth());
    EXPECT_FLOAT_EQ(ships.GetHeight(), root.GetHeight());
    EXPECT_FALSE(ships.IsVisible());
}

TEST_F(IconListTreeTest, ThreeLevelsDeepTheBarShowsFourPathElementsAndTheFirstGoesBackToTheRoot)
{
    // Puts the root on its second page first, so the check for page 0 after opening a folder
    // proves a reset.
    Turn(1);
    for (size_t level = 1; level < m_Chain.size(); ++level)
    {
        Choose(m_Chain[level]->GetFolderElement());
        EXPECT_EQ(m_List->GetOpenFolder(), m_Chain[level]);
        EXPECT_EQ(m_List->GetPage(), 0u);
    }
    Corvath::IFrame* const bar = m_List->GetPathBar();
    size_t shown = 0;
    for (size_t child = 0; child < bar->GetChildCount(); ++child)
    {
        shown += bar->GetChild(child)->IsVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4u);
    for (size_t k = 0; k < m_Chain.size(); ++k)
    {
        SCOPED_TRACE(k);
        const Corvath::CListElement& element = *m_Chain[k]->GetPathElement();
        EXPECT_EQ(element.GetParent(), bar);
        EXPECT_TRUE(element.IsVisible());
        EXPECT_EQ(element.GetAnchor(), Corvath::ANCHOR_WEST);
        // With the west anchor, X is the element's left edge. Each is 2 wide with a gap of 0.1, so
        // the fourth starts 6.3 from the bar's left end.
        EXPECT_NEAR(element.GetX(), -bar->GetWidth() * 0.5f + 2.1f * static_cast<float>(k), 1e-4f);
        EXPECT_FLOAT_EQ(element.GetWidth(), 2.0f);
    }
    for (size_t level = 0; level < m_Chain.size(); ++level)
    {
        // Of the whole chain just the open folder is visible; its ancestors are hidden, not merely
        // covered.
        EXPECT_EQ(m_Chain[level]->IsVisible(), level == 3) << level;
    }
    Choose(m_Chain[0]->GetPathElement());
    EXPECT_EQ(m_List->GetOpenFolder(), m_Chain[0]);
    // The root was left on page 2 and comes back on page 1: its earlier page is not remembered.
    EXPECT_EQ(PlainText(m_List->GetPageText()), "Page 1 of 2");
    EXPECT_FALSE(m_Chain[3]->GetPathElement()->IsVisible());
    EXPECT_TRUE(m_Chain[0]->IsVisible());
}

TEST_F(IconListTreeTest, ChoosingTheOpenFoldersPathElementChangesNothing)
{
    Choose(m_Chain[1]->GetFolderElement());
    Turn(1);
    Choose(m_Chain[1]->GetPathElement());
    EXPECT_EQ(m_List->GetOpenFolder(), m_Chain[1]);
    // Opening a folder goes to page 0, so staying on page 1 shows that the folder was not opened
    // again.
    EXPECT_EQ(m_List->GetPage(), 1u);
    EXPECT_EQ(PlainText(m_List->GetPageText()), "Page 2 of 2");
}

TEST_F(IconListTreeTest, AFolderOfAnotherListOrNoneIsNotOpened)
{
    CIconList* const other = CIconList::Create(&m_Interface, kWidth, kHeight, m_Load);
    m_Screen->AddChild(other);
    // A folder must belong to this list's own tree; a foreign one and null are both ignored, and
    // the root stays open.
    m_List->OpenFolder(other->GetRoot());
    m_List->OpenFolder(nullptr);
    EXPECT_EQ(m_List->GetOpenFolder(), m_Chain[0]);
}

TEST_F(IconListTreeTest, ThePointerOnAFolderElementNamesTheFolder)
{
    // Fighters lies in a folder that is not open, but the event is sent straight to its element,
    // so neither opening nor layout matters.
    m_Chain[2]->GetFolderElement()->FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    EXPECT_EQ(PlainText(m_List->GetNameText()), "Current: Fighters");
    // Naming a folder counts as information, so it hides the size text just as SetInfo does.
    EXPECT_FALSE(m_List->GetSizeText()->IsVisible());
}

} // namespace
