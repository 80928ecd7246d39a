/*
 * Exercises a list box and its rows: stacking, sorting, removal with its effect on the focus,
 * neighbour lookup and selection. The fixture makes a fresh list for each test, AddItem fills it
 * through the factory, and Tops and Texts turn the current item order into plain vectors to
 * compare. Removal runs as a parameterised test, since deleting a row and merely taking it out
 * must move the focus alike.
 */
#include "ControlFixture.h"

#include "Interface/Control/ListBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/ScrollBox.h"
#include "Interface/ControlCodes.h"

#include <string>
#include <vector>

namespace
{

using namespace Corvath;

class ListBoxTest : public ControlFixture
{
protected:
    void SetUp() override
    {
        m_List = Make<CStandardListBox>(SLOT_LIST_BOX, nullptr, 0.0f, 0.0f, 10.0f, 10.0f);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the list
        // without checking it again.
        ASSERT_NE(m_List, nullptr);
    }

    CListElement* AddItem(float height, const std::string& text = {}, int32_t value = 0)
    {
        SListElementDesc desc;
        desc.m_ItemText = text;
        desc.m_Value = value;
        IFrame* const frame = Factory().CreateListElement(&desc, m_List, 8.0f, height);
        auto* const item = dynamic_cast<CListElement*>(frame);
        EXPECT_NE(item, nullptr);
        return item;
    }

    // An item's y is its top edge, because items are anchored at their north-west corner. The
    // values come in list order and fall as the list goes down.
    std::vector<float> Tops() const
    {
        std::vector<float> tops;
        for (const CListElement* const item : m_List->GetItems())
        {
            tops.push_back(item->GetY());
        }
        return tops;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const CListElement* const item : m_List->GetItems())
        {
            texts.push_back(item->GetItemText());
        }
        return texts;
    }

    CListBox* m_List = nullptr;
};

TEST_F(ListBoxTest, ItemsStackDownwardsAndHiddenOnesTakeNoRoomAtTheNextLayout)
{
    AddItem(1.0f);
    CListElement* const second = AddItem(2.0f);
    AddItem(1.0f);
    // Each top is the sum of the heights above it, negated: 0, then 1, then 1 + 2.
    EXPECT_EQ(Tops(), (std::vector<float>{0.0f, -1.0f, -3.0f}));
    EXPECT_EQ(m_List->GetItem(0)->GetAnchor(), ANCHOR_NORTH_WEST);
    // Hiding a row leaves the others in place until LayoutItems runs. The third row then closes
    // the gap and moves from -3 to -1.
    second->SetVisible(false);
    EXPECT_EQ(Tops(), (std::vector<float>{0.0f, -1.0f, -3.0f}));
    m_List->LayoutItems();
    EXPECT_EQ(m_List->GetItem(2)->GetY(), -1.0f);
}

TEST_F(ListBoxTest, SortByTextComparesBytesWithAPrefixFirst)
{
    for (const char* const text : {"b", "a", "ab"})
    {
        AddItem(1.0f, text);
    }
    m_List->SortByText();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "ab", "b"}));
}

TEST_F(ListBoxTest, SortByValueIsAscending)
{
    for (const int32_t value : {3, 1, 2})
    {
        // The text repeats the value, so Texts can show the order that sorting by value produced.
        AddItem(1.0f, std::to_string(value), value);
    }
    m_List->SortByValue();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "2", "3"}));
}

struct SRemovalCase
{
    const char* name;
    size_t count;
    size_t removed;
    bool deleted;     // Delete, else taken out of the list with RemoveFromParent
    int focusedAfter; // an item's index among the remaining ones, -1 for the list box
};

class ListRemovalTest : public ListBoxTest, public testing::WithParamInterface<SRemovalCase>
{
};

TEST_P(ListRemovalTest, RemovingTheFocusedItemFocusesANeighbour)
{
    for (size_t index = 0; index < GetParam().count; ++index)
    {
        AddItem(1.0f, std::to_string(index));
    }
    // This has to be a copy taken before the removal: it supplies the expected order afterwards,
    // and the list's own vector changes underneath.
    std::vector<CListElement*> items = m_List->GetItems();
    CListElement* const removed = items[GetParam().removed];
    m_Interface->SetFocus(removed);
    if (GetParam().deleted)
    {
        removed->Delete();
    }
    else
    {
        removed->RemoveFromParent();
        EXPECT_EQ(removed->GetOwner(), nullptr);
    }
    // Only the pointer is erased here, which is fine even after Delete because the item itself is
    // not touched.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(GetParam().removed));
    EXPECT_EQ(m_List->GetItems(), items);
    // The index counts the remaining items. Removing 1 of 0, 1, 2 leaves 0 and 2, so index 1 is
    // the following item; removing 2 leaves 0 and 1, so index 1 is the preceding one. With nothing
    // left the list box takes the focus.
    IFrame* const expected = GetParam().focusedAfter < 0
                                 ? static_cast<IFrame*>(m_List)
                                 : items[static_cast<size_t>(GetParam().focusedAfter)];
    EXPECT_EQ(m_Interface->GetFocusedFrame(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListRemovalTest,
                         testing::Values(SRemovalCase{"DeleteMiddle", 3, 1, true, 1},
                                         SRemovalCase{"DeleteLast", 3, 2, true, 1},
                                         SRemovalCase{"TakeOutMiddle", 3, 1, false, 1},
                                         SRemovalCase{"TakeOutLast", 3, 2, false, 1},
                                         SRemovalCase{"TakeOutOnly", 1, 0, false, -1}),
                         [](const testing::TestParamInfo<SRemovalCase>& info)
                         { return std::string(info.param.name); });

TEST_F(ListBoxTest, NeighboursAndIndexesOutOfRangeAreNull)
{
    CListElement* const first = AddItem(1.0f);
    CListElement* const last = AddItem(1.0f);
    EXPECT_EQ(m_List->GetItem(2), nullptr);
    EXPECT_EQ(first->GetPrevious(), nullptr);
    EXPECT_EQ(first->GetNext(), last);
    EXPECT_EQ(last->GetPrevious(), first);
    EXPECT_EQ(last->GetNext(), nullptr);
    m_List->DeleteAllItems();
    EXPECT_EQ(m_List->GetItemCount(), 0u);
    // Clearing a list that is already empty must do nothing. The two item pointers are dead by now
    // and may not be used.
    m_List->DeleteAllItems();
}

TEST_F(ListBoxTest, AClickTogglesTheSelectionAndAConfirmOnlyChooses)
{
    CListElement* const item = AddItem(1.0f);
    Watch(item, kListElementCode, 0);
    EXPECT_TRUE(Pointer(item, POINTER_CLICKED, 0));
    EXPECT_TRUE(item->IsSelected());
    // Press and release together add one event and leave the selection as the click had set it; a
    // second toggle would clear it.
    EXPECT_TRUE(Controller(item, CONTROLLER_PRESSED, ACTION_CONFIRM));
    EXPECT_TRUE(Controller(item, CONTROLLER_RELEASED, ACTION_CONFIRM));
    EXPECT_TRUE(item->IsSelected());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"lste 0", "lste 0"}));
}

TEST_F(ListBoxTest, AChildPlacedInARowCanNeitherBeHitNorFocused)
{
    CListElement* const item = AddItem(1.0f);
    IFrame* const icon = new IFrame(m_Interface.get(), nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    // Joining the row is what takes hits and focus away from the child, so that the pointer and
    // the focus stay with the row.
    item->AddChild(icon);
    EXPECT_EQ(icon->GetHitTestable(), 0u);
    EXPECT_EQ(icon->GetFocusMode(), static_cast<uint32_t>(FOCUS_NONE));
}

} // namespace
