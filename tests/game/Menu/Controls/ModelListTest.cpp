/*
 * Tests the model list by itself: how it pages and places its entries, which neighbour cells it
 * lights and what its preview shows. The fixture puts the list in the rig's screen, and elements
 * created with the list as parent become its entries. After entries are added or removed, Layout
 * runs before positions or page texts are read, while page turns go through clicks on the list's
 * own buttons. The expected numbers rest on a page of 60 cells, 10 columns by 6 rows, in the lower
 * 70% of the list.
 */
#include "ControlsRig.h"

#include "Menu/Controls/ModelList.h"

#include "Graphics/Model.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticModel.h"
#include "Interface/Control/StaticText.h"
#include "Interface/GuiCodes.h"

#include <string>
#include <vector>

namespace
{

constexpr float kWidth = 40.0f;
constexpr float kHeight = 30.0f;

// The cast is unchecked, so the frame passed in must really be a CButton. A count of zero clicks
// nothing.
void Press(Corvath::IFrame* button, int times)
{
    for (int press = 0; press < times; ++press)
    {
        static_cast<Corvath::CButton*>(button)->Click();
    }
}

class ModelListTest : public ControlsRig
{
protected:
    // The rig's members are built before this initialiser runs, so the interface and the image
    // loader are ready when the list is made.
    ModelListTest() : m_List(CModelList::Create(&m_Interface, kWidth, kHeight, m_Load))
    {
        m_Screen->AddChild(m_List);
    }

    // The elements ask for a size of 1 by 1, but the list overrides it with the size of a grid
    // cell. Layout runs once, after the last element, so that the page and the texts cover them
    // all.
    void AddEntries(size_t count)
    {
        for (size_t entry = 0; entry < count; ++entry)
        {
            Corvath::SListElementDesc desc;
            m_Interface.GetFactory()->CreateListElement(&desc, m_List, 1.0f, 1.0f);
        }
        m_List->Layout();
    }

    // Presses ">" for a positive count, "<" for a negative one.
    void Turn(int pages)
    {
        // Zero takes the "<" branch but presses it no times, so the list stays on its current
        // page.
        Press(pages > 0 ? m_List->GetNextButton() : m_List->GetPreviousButton(), pages > 0 ? pages : -pages);
    }

    CModelList* m_List;
};

TEST_F(ModelListTest, ElementsMadeUnderTheListLandInItsGridSizedToACell)
{
    ASSERT_NE(m_List, nullptr);
    EXPECT_EQ(CModelList::Create(nullptr, kWidth, kHeight, m_Load), nullptr);
    EXPECT_EQ(m_List->GetType(), CModelList::kTypeCode);
    AddEntries(3);
    // A text in the grid is no entry.
    Corvath::SFrameDesc text;
    m_Interface.GetFactory()->CreateStaticText(&text, m_List, 0.0f, 0.0f, 1.0f, 1.0f);
    ASSERT_EQ(m_List->GetEntries().size(), 3u);
    const Corvath::CListElement& entry = *m_List->GetEntries()[0];
    // The elements were created with the list itself as parent, yet they must end up under its
    // client frame.
    EXPECT_EQ(entry.GetParent(), m_List->GetClientFrame());
    // A cell is (40 - 2 * kMargin) / 10 wide and 0.7 * 30 / 6 = 3.5 high, whatever size was asked
    // for on creation.
    EXPECT_FLOAT_EQ(entry.GetWidth(), (kWidth - 2.0f * CModelList::kMargin) / 10.0f);
    EXPECT_FLOAT_EQ(entry.GetHeight(), 0.7f * kHeight / 6.0f);
    // A deleted element must leave the entries at once, before the next Layout. The text is read
    // only after Layout.
    m_List->GetEntries()[1]->Delete();
    EXPECT_EQ(m_List->GetEntries().size(), 2u);
    m_List->Layout();
    EXPECT_EQ(PlainText(m_List->GetElementsText()), "Elements 1 - 2 of 2");
}

// The page texts for a number of entries after pressing the page buttons.
struct SPagingCase
{
    const char* m_Name;
    size_t m_Entries;
    int m_Turns; // ">" presses, or "<" presses when negative
    const char* m_Page;
    const char* m_Elements;
};

class ModelListPagingTest : public ModelListTest, public testing::WithParamInterface<SPagingCase>
{
};

TEST_P(ModelListPagingTest, TheTextsCountWholePagesAndThePageButtonsWrap)
{
    AddEntries(GetParam().m_Entries);
    Turn(GetParam().m_Turns);
    EXPECT_EQ(PlainText(m_List->GetPageText()), GetParam().m_Page);
    EXPECT_EQ(PlainText(m_List->GetElementsText()), GetParam().m_Elements);
}

// The first element shown is 60 * (page - 1) + 1 and the last is the smaller of 60 * page and the
// count. An empty list still has one page, which gives the range 1 - 0. With 121 entries, two "<"
// presses go from page 1 round to page 3 and then to page 2, so elements 61 to 120 show.
INSTANTIATE_TEST_SUITE_P(
    Counts, ModelListPagingTest,
    testing::Values(SPagingCase{"Empty", 0, 0, "Page 1 of 1", "Elements 1 - 0 of 0"},
                    SPagingCase{"EmptyTurned", 0, 1, "Page 1 of 1", "Elements 1 - 0 of 0"},
                    SPagingCase{"OneShort", 59, 0, "Page 1 of 1", "Elements 1 - 59 of 59"},
                    SPagingCase{"ExactlyOnePage", 60, 0, "Page 1 of 1", "Elements 1 - 60 of 60"},
                    SPagingCase{"ExactlyOnePageTurned", 60, 1, "Page 1 of 1", "Elements 1 - 60 of 60"},
                    SPagingCase{"OneOver", 61, 0, "Page 1 of 2", "Elements 1 - 60 of 61"},
                    SPagingCase{"OneOverSecondPage", 61, 1, "Page 2 of 2", "Elements 61 - 61 of 61"},
                    SPagingCase{"NextOnTheLastWraps", 61, 2, "Page 1 of 2", "Elements 1 - 60 of 61"},
                    SPagingCase{"PreviousOnTheFirstWraps", 61, -1, "Page 2 of 2", "Elements 61 - 61 of 61"},
                    SPagingCase{"ThreePagesBack", 121, -2, "Page 2 of 3", "Elements 61 - 120 of 121"}),
    [](const auto& info) { return std::string(info.param.m_Name); });

TEST_F(ModelListTest, APageFillsTheLowerGridRowByRowFromTheTopLeft)
{
    AddEntries(61);
    const float cellWidth = (kWidth - 2.0f * CModelList::kMargin) / 10.0f;
    const float cellHeight = 0.7f * kHeight / 6.0f;
    // Positions are cell centres measured from the middle of the list, with y growing upwards. The
    // left edge is at -20, so the first column lies a margin and half a cell to the right of it.
    // The top row is the sixth from the bottom: 5.5 * 3.5 - 15 = 4.25.
    const float left = 0.5f * cellWidth - kWidth * 0.5f + CModelList::kMargin;
    const float top = 5.5f * cellHeight - kHeight * 0.5f;
    const std::vector<Corvath::CListElement*>& entries = m_List->GetEntries();
    struct SPlace
    {
        size_t m_Entry;
        float m_X;
        float m_Y;
    };
    // These entries pin down both directions of the fill: 9 ends the first row, 10 starts the
    // second, and 59 is row 5, column 9, the last cell of the page.
    for (const SPlace& place :
         {SPlace{0, left, top}, SPlace{9, left + 9.0f * cellWidth, top}, SPlace{10, left, top - cellHeight},
          SPlace{59, left + 9.0f * cellWidth, top - 5.0f * cellHeight}})
    {
        SCOPED_TRACE(place.m_Entry);
        EXPECT_TRUE(entries[place.m_Entry]->IsVisible());
        EXPECT_NEAR(entries[place.m_Entry]->GetX(), place.m_X, 1e-4f);
        EXPECT_NEAR(entries[place.m_Entry]->GetY(), place.m_Y, 1e-4f);
    }
    // Entry 60 is the 61st, the first one that no longer fits on the page.
    EXPECT_FALSE(entries[60]->IsVisible());
    Turn(1);
    for (size_t entry = 0; entry < 60; ++entry)
    {
        EXPECT_FALSE(entries[entry]->IsVisible()) << entry;
    }
    EXPECT_TRUE(entries[60]->IsVisible());
    // Cells are counted from the start of the page, so the first entry of page 2 takes the same
    // place as entry 0 did.
    EXPECT_NEAR(entries[60]->GetX(), left, 1e-4f);
    EXPECT_NEAR(entries[60]->GetY(), top, 1e-4f);
}

TEST_F(ModelListTest, APageLeftBehindByRemovedEntriesBecomesTheLast)
{
    AddEntries(61);
    Turn(1);
    // This leaves 60 entries, exactly one page, while the list still stands on page index 1.
    // Layout has to bring the index back into range, or no entry would show.
    m_List->GetEntries().back()->Delete();
    m_List->Layout();
    EXPECT_EQ(m_List->GetPage(), 0u);
    EXPECT_EQ(PlainText(m_List->GetPageText()), "Page 1 of 1");
    EXPECT_TRUE(m_List->GetEntries().front()->IsVisible());
}

TEST_F(ModelListTest, AFocusedEntryHiddenByAPageTurnPassesTheFocusOn)
{
    AddEntries(61);
    Corvath::CListElement* const last = m_List->GetEntries().back();
    Turn(1);
    m_Interface.SetFocus(last);
    ASSERT_TRUE(last->IsFocused());
    // With two pages this turn wraps to the first one, which hides the focused entry.
    Turn(1);
    EXPECT_FALSE(last->IsFocused());
}

// Which cells of the neighbour grid light for an association.
struct SAssociationCase
{
    const char* m_Name;
    int32_t m_Association;
    bool m_Shown;
    const char* m_Cells; // row by row from the top left: 'v' a valid neighbour, 'c' the centre, '.' nothing
};

class ModelListAssociationTest : public ModelListTest, public testing::WithParamInterface<SAssociationCase>
{
};

TEST_P(ModelListAssociationTest, TheGridShowsTheCentreAndTheJoinedNeighbours)
{
    m_List->SetInfo("Rock", 1.0f, 2.0f, GetParam().m_Association);
    EXPECT_EQ(PlainText(m_List->GetNameText()), "Current: Rock");
    for (size_t cell = 0; cell < 9; ++cell)
    {
        SCOPED_TRACE(cell);
        const size_t row = cell / 3;
        const size_t column = cell % 3;
        // All nine boxes show or hide together; only the image inside a box depends on its own
        // neighbour.
        EXPECT_EQ(m_List->GetCellBox(row, column)->IsVisible(), GetParam().m_Shown);
        const char expected = GetParam().m_Cells[cell];
        const std::string image = expected == 'v'   ? "Data/Menus/association_valid.png"
                                  : expected == 'c' ? "Data/Menus/association_current.png"
                                                    : "";
        EXPECT_EQ(NameOf(m_List->GetCellImage(row, column)), image);
    }
}

// The masks are sums of single bits: 4 | 1 = 5 lights exactly two cells, and 255 lights all eight
// round the centre. Zero still shows the centre, whereas -1 hides the grid, although its low eight
// bits are all set too; it must therefore be told apart before the bits are tested.
INSTANTIATE_TEST_SUITE_P(Masks, ModelListAssociationTest,
                         testing::Values(SAssociationCase{"All", 255, true, "vvvvcvvvv"},
                                         SAssociationCase{"None", 0, true, "....c...."},
                                         SAssociationCase{"Hidden", -1, false, "........."},
                                         SAssociationCase{"TopAndRight", 4 | 1, true, ".v..cv..."},
                                         SAssociationCase{"Corners", 8 | 2 | 32 | 128, true, "v.v.c.v.v"},
                                         SAssociationCase{"LeftAndBottom", 16 | 64, true, "...vc..v."}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

// Hiding the boxes is not enough: the images set by the first call must be taken away as well, the
// centre included.
TEST_F(ModelListTest, AHiddenGridAfterAShownOneClearsItsImages)
{
    m_List->SetInfo("Rock", 0.0f, 0.0f, 255);
    m_List->SetInfo("Eraser", 0.0f, 0.0f, -1);
    EXPECT_EQ(m_List->GetCellImage(1, 1)->GetTexture(), nullptr);
    EXPECT_EQ(m_List->GetCellImage(0, 0)->GetTexture(), nullptr);
    EXPECT_FALSE(m_List->GetCellBox(1, 1)->IsVisible());
}

TEST_F(ModelListTest, ANullModelShowsTheRingPictureWithNoPreview)
{
    // The picture is hidden until a null model is set explicitly; a new list doesn't show it.
    EXPECT_FALSE(m_List->GetNoPreview()->IsVisible());
    m_List->SetPreviewModel(nullptr);
    EXPECT_TRUE(m_List->GetNoPreview()->IsVisible());
    EXPECT_EQ(NameOf(m_List->GetNoPreview()), "Data/Menus/ringmenu.png");
    ASSERT_EQ(m_List->GetNoPreview()->GetChildCount(), 1u);
    EXPECT_EQ(PlainText(static_cast<Corvath::CStaticText*>(m_List->GetNoPreview()->GetChild(0))),
              "No Preview");
    const auto model = Corvath::CountedPtr<Corvath::CModel>::Adopt(new Corvath::CModel());
    m_List->SetPreviewModel(model.Get());
    EXPECT_FALSE(m_List->GetNoPreview()->IsVisible());
    EXPECT_EQ(m_List->GetPreview()->GetModel(), model.Get());
}

} // namespace
