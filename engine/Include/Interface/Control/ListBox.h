#pragma once

#include "Interface/Frame.h"
#include "Interface/ListBoxDesc.h"

#include <cstddef>
#include <vector>

namespace Corvath
{

class CListElement;
class CScrollBox;

// A vertical list of list elements inside a scroll box. Elements made with the list box as parent go into
// the scroll box's content and stack downwards from the top in the order they were made. The list moves
// the focus to a neighbour when a focused element goes or is hidden, and sorts by value or by text.
class CListBox : public IControl
{
public:
    ~CListBox() override;

    // The scroll box's client frame; the list box itself without a scroll box.
    IFrame* GetClientFrame() override;

    size_t GetItemCount() const { return m_Items.size(); }
    // Null out of range.
    CListElement* GetItem(size_t index) const;
    void DeleteAllItems();
    // Stacks the visible items from the top; hidden ones keep their places and take no room. Then the
    // scroll box's bounds are refreshed.
    void LayoutItems();
    // Ascending; the places change at the next LayoutItems.
    void SortByValue();
    // Ascending by the texts' bytes, a prefix first.
    void SortByText();

    // Drops a row from the list without touching it; a row being destroyed calls it.
    void ForgetItem(const CListElement* item);

    CScrollBox* GetScrollBox() const { return m_ScrollBox; }
    const std::vector<CListElement*>& GetItems() const { return m_Items; }

protected:
    CListBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height);
    // The variants' last step.
    void AttachScrollBox(IFrame* scrollBox);

private:
    template <typename Less> void SortBy(Less less);
    static bool OnItemAdded(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnItemRemoved(IFrame* sender, SEvent event, void* parameter, void* user);
    static bool OnVisibilityChanged(IFrame* sender, SEvent event, void* parameter, void* user);

    CScrollBox* m_ScrollBox = nullptr;
    std::vector<CListElement*> m_Items; // frames of the content, not owned
};

// Takes its scroll box from the factory's scroll-box slot.
class CStandardListBox : public CListBox
{
public:
    CStandardListBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width,
                     float height);
};

// A textured scroll box made from the description's scroll-box record.
class CTexturedListBox : public CListBox
{
public:
    CTexturedListBox(CInterface* interface, const SListBoxDesc* desc, float x, float y, float width,
                     float height);
};

// The creators of the factory's list-box slot; a textured list box's description, when given, is an
// SListBoxDesc.
IFrame* CreateStandardListBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                              float height, const SFrameDesc* desc);
IFrame* CreateTexturedListBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                              float height, const SFrameDesc* desc);

} // namespace Corvath
