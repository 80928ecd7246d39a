/*
 * Keeps an ordered list of row controls that live as children of a scroll box's client frame. Rows
 * come and go by ordinary child handling: the scroll box's events reach static handlers, which
 * update m_Items and the rows' owner pointers, so the list follows the frame tree. Sorting changes
 * just the order in m_Items, and LayoutItems must run afterwards to move the rows. The derived
 * classes differ in the scroll box they create and hand to AttachScrollBox.
 */
#include "Interface/Control/ListBox.h"

#include "Interface/Control/FactoryAccess.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/ScrollBox.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"

#include <algorithm>
#include <new>
#include <string_view>

namespace Corvath
{
namespace
{

CListBox& ListOf(void* user)
{
    return *static_cast<CListBox*>(user);
}

CListElement* AsElement(void* frame)
{
    auto* const element = static_cast<IFrame*>(frame);
    return element != nullptr && element->GetType() == kListElementCode ? static_cast<CListElement*>(element)
                                                                        : nullptr;
}

} // namespace

CListBox::CListBox(CInterface* interface, const SFrameDesc* desc, float x, float y, float width, float height)
    : IControl(interface, desc, x, y, width, height)
{
    m_Type = kListBoxCode;
    m_FocusMode = FOCUS_CHILDREN;
}

// Rows that outlive the list (its frame destroyed without Delete) must not call back into it.
CListBox::~CListBox()
{
    for (CListElement* const item : m_Items)
    {
        item->SetOwner(nullptr);
    }
}

void CListBox::AttachScrollBox(IFrame* scrollBox)
{
    if (scrollBox == nullptr || scrollBox->GetType() != kScrollBoxCode)
    {
        return;
    }
    // Set before the handlers go in, since they compare frames with GetClientFrame, which follows
    // this pointer.
    m_ScrollBox = static_cast<CScrollBox*>(scrollBox);
    m_ScrollBox->AddHandler(kFrameCode, FRAME_CHILD_ADDED, OnItemAdded, this);
    m_ScrollBox->AddHandler(kFrameCode, FRAME_CHILD_REMOVED, OnItemRemoved, this);
    m_ScrollBox->AddHandler(kFrameCode, FRAME_VISIBILITY_SET, OnVisibilityChanged, this);
}

IFrame* CListBox::GetClientFrame()
{
    return m_ScrollBox != nullptr ? m_ScrollBox->GetClientFrame() : this;
}

CListElement* CListBox::GetItem(size_t index) const
{
    return index < m_Items.size() ? m_Items[index] : nullptr;
}

void CListBox::DeleteAllItems()
{
    // Each row leaves the list when it is removed from the content or destroyed.
    while (!m_Items.empty())
    {
        // Delete has to take the row out of m_Items through OnItemRemoved or the row's destructor;
        // a row that stayed in would keep this loop running forever.
        m_Items.front()->Delete();
    }
}

void CListBox::LayoutItems()
{
    // Rows stack towards negative y: heights 20, 15 and 10 give positions 0, -20 and -35. A hidden
    // row takes no room and keeps its old position.
    float y = 0.0f;
    for (CListElement* const item : m_Items)
    {
        if (item->IsVisible())
        {
            item->SetPosition(0.0f, y);
            y -= item->GetHeight();
        }
    }
    if (m_ScrollBox != nullptr)
    {
        m_ScrollBox->RefreshBounds();
    }
}

// Compares each row with all later ones and swaps at once, so the time grows with the square of
// the count and equal rows may change order: values 2, 2, 1 become 1, 2, 2 with the two equal rows
// reversed.
template <typename Less> void CListBox::SortBy(Less less)
{
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        for (size_t j = i + 1; j < m_Items.size(); ++j)
        {
            if (less(*m_Items[j], *m_Items[i]))
            {
                std::swap(m_Items[i], m_Items[j]);
            }
        }
    }
}

void CListBox::SortByValue()
{
    SortBy([](const CListElement& a, const CListElement& b) { return a.GetValue() < b.GetValue(); });
}

void CListBox::SortByText()
{
    // std::string_view compares as unsigned bytes, a prefix first.
    SortBy([](const CListElement& a, const CListElement& b)
           { return std::string_view(a.GetItemText()) < std::string_view(b.GetItemText()); });
}

bool CListBox::OnItemAdded(IFrame* sender, SEvent, void* parameter, void* user)
{
    CListBox& list = ListOf(user);
    CListElement* const item = AsElement(parameter);
    // Rejects frames that are not rows, children added to a frame other than the content, and a
    // row already in the list, so no row is entered twice.
    if (item == nullptr || sender != list.GetClientFrame() ||
        std::find(list.m_Items.begin(), list.m_Items.end(), item) != list.m_Items.end())
    {
        return false;
    }
    item->SetAnchor(ANCHOR_NORTH_WEST);
    const CListElement* const last = list.m_Items.empty() ? nullptr : list.m_Items.back();
    // Goes right under the last row: one at -20 with height 15 puts the new row at -35.
    item->SetPosition(0.0f, last != nullptr ? last->GetY() - last->GetHeight() : 0.0f);
    item->SetOwner(&list);
    list.m_Items.push_back(item);
    return false;
}

bool CListBox::OnItemRemoved(IFrame* sender, SEvent, void* parameter, void* user)
{
    CListBox& list = ListOf(user);
    // Looked up by address: a row being destroyed is no longer a list element, and it has left the list in
    // its own destructor before the content reports it.
    const auto found =
        std::find_if(list.m_Items.begin(), list.m_Items.end(),
                     [parameter](CListElement* item) { return static_cast<IFrame*>(item) == parameter; });
    if (sender != list.GetClientFrame() || found == list.m_Items.end())
    {
        return false;
    }
    CListElement* const item = *found;
    // The content takes the focus from a focused child it removes before it reports the removal.
    if (item->IsFocused() || list.m_Interface->GetFocusedFrame() == sender)
    {
        // The next row gets the focus, else the previous one, else the list itself: of A, B, C,
        // removing B focuses C and removing C focuses B. This comes before the erase, while the
        // neighbours can still be reached through found.
        if (found + 1 != list.m_Items.end())
        {
            (*(found + 1))->Focus();
        }
        else if (found != list.m_Items.begin())
        {
            (*(found - 1))->Focus();
        }
        else
        {
            list.Focus();
        }
    }
    list.ForgetItem(item);
    // Cleared so that the row's destructor does not call ForgetItem on a list it has left.
    item->SetOwner(nullptr);
    return false;
}

// Searches by address alone and does nothing for a row already gone, so a row's destructor can
// call it too.
void CListBox::ForgetItem(const CListElement* item)
{
    const auto found = std::find(m_Items.begin(), m_Items.end(), item);
    if (found != m_Items.end())
    {
        m_Items.erase(found);
    }
}

bool CListBox::OnVisibilityChanged(IFrame* sender, SEvent, void*, void* user)
{
    CListBox& list = ListOf(user);
    IFrame* const item = sender;
    IFrame* const parent = item != nullptr ? item->GetParent() : nullptr;
    if (item == nullptr || item->GetType() != kListElementCode || parent != list.GetClientFrame() ||
        !item->IsFocused())
    {
        return false;
    }
    // The row's own focus state is tested after each attempt to see whether the focus really
    // moved: down, then up, then the content frame itself.
    parent->MoveFocus(item, FOCUS_DOWN, nullptr);
    if (item->IsFocused())
    {
        parent->MoveFocus(item, FOCUS_UP, nullptr);
    }
    if (item->IsFocused())
    {
        parent->Focus();
    }
    return false;
}

CStandardListBox::CStandardListBox(CInterface* interface, const SFrameDesc* desc, float x, float y,
                                   float width, float height)
    : CListBox(interface, desc, x, y, width, height)
{
    AttachScrollBox(CreateInSlot(interface, SLOT_SCROLL_BOX, this, 0.0f, 0.0f, width, height, nullptr));
}

CTexturedListBox::CTexturedListBox(CInterface* interface, const SListBoxDesc* desc, float x, float y,
                                   float width, float height)
    : CListBox(interface, desc, x, y, width, height)
{
    STexturedScrollBoxDesc boxDesc;
    if (desc != nullptr)
    {
        boxDesc = desc->m_ScrollBox;
    }
    AttachScrollBox(CreateTexturedScrollBox(interface, this, 0.0f, 0.0f, width, height, &boxDesc));
}

IFrame* CreateStandardListBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                              float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    auto* const list = new (std::nothrow) CStandardListBox(interface, desc, x, y, width, height);
    PlaceInClientFrame(list, parent);
    return list;
}

IFrame* CreateTexturedListBox(CInterface* interface, IFrame* parent, float x, float y, float width,
                              float height, const SFrameDesc* desc)
{
    if (interface == nullptr)
    {
        return nullptr;
    }
    // The cast is unchecked: a non-null desc must be an SListBoxDesc.
    const auto* const listDesc = static_cast<const SListBoxDesc*>(desc);
    auto* const list = new (std::nothrow) CTexturedListBox(interface, listDesc, x, y, width, height);
    PlaceInClientFrame(list, parent);
    return list;
}

} // namespace Corvath
