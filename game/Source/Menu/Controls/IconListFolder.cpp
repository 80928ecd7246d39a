/*
 * Implements one folder of an icon list as a frame in the list's view, which learns of its entries
 * from child events instead of an explicit call. Making a subfolder also makes a folder element
 * under the parent, which becomes an entry there by the same route, and a path element in the path
 * bar; choosing either one asks the list to open the folder. An arriving entry is only given its
 * size: position and visibility follow when the list's Layout calls PlacePage.
 */
#include "Menu/Controls/IconListFolder.h"

#include "Menu/Controls/IconList.h"

#include "Interface/Control/ListElement.h"
#include "Interface/ControlCodes.h"
#include "Interface/GuiCodes.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"

#include <algorithm>

CIconListFolder::CIconListFolder(CIconList& list, CIconListFolder* const parent, const float width,
                                 const float height)
    : IControl(list.GetInterface(), nullptr, 0.0f, 0.0f, width, height), m_List(list), m_ParentFolder(parent)
{
    m_Type = kTypeCode;
    // The handlers go on before the folder can get children, so no element is added unnoticed.
    AddHandler(Corvath::kFrameCode, Corvath::FRAME_CHILD_ADDED, OnChildAdded, this);
    AddHandler(Corvath::kFrameCode, Corvath::FRAME_CHILD_REMOVED, OnChildRemoved, this);
    AddHandler(Corvath::kFrameCode, Corvath::FRAME_VISIBILITY_SET, OnEntryHidden, this);
    if (Corvath::IFrame* const view = list.GetView())
    {
        // Hidden before it joins the view, so that a new folder does not show over the open one
        // before the next Layout.
        SetVisible(false);
        view->AddChild(this);
    }
    MakeElements();
}

CIconListFolder::~CIconListFolder() = default;

// The folder element goes among the parent's entries; the path element waits hidden in the path bar.
void CIconListFolder::MakeElements()
{
    const Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
    const Corvath::SListElementDesc& look = m_List.ElementLook();
    // The root has no parent to stand in, so its m_FolderElement stays null. The size of 1 by 1 is
    // provisional, as the parent's OnChildAdded fits the element to a cell.
    if (m_ParentFolder != nullptr)
    {
        m_FolderElement = dynamic_cast<Corvath::CListElement*>(
            factory.CreateListElement(&look, m_ParentFolder, 1.0f, 1.0f));
    }
    // A copy is changed, because the list's own look is shared by the elements of every folder.
    Corvath::SListElementDesc hidden = look;
    hidden.m_Visible = 0;
    m_PathElement = dynamic_cast<Corvath::CListElement*>(
        factory.CreateListElement(&hidden, m_List.GetPathBar(), CIconList::kPathSide, CIconList::kPathSide));
    for (Corvath::CListElement* const element : {m_FolderElement, m_PathElement})
    {
        if (element != nullptr)
        {
            element->SetUserPointer(this);
            // The user pointer is the folder the element stands for, so one handler serves both
            // ways: the folder element leads down into it and the path element back up to it.
            element->AddHandler(Corvath::kListElementCode, 0, OnChosen, this);
        }
    }
    if (m_FolderElement != nullptr)
    {
        m_FolderElement->AddHandler(Corvath::kPointerCode, Corvath::POINTER_ENTERED, OnPointerEntered, this);
    }
}

CIconListFolder* CIconListFolder::AddSubfolder(CIconListFolder* const parent)
{
    if (parent == nullptr)
    {
        return nullptr;
    }
    auto* const folder = new CIconListFolder(parent->m_List, parent, parent->GetWidth(), parent->GetHeight());
    // The vector records the subfolder in creation order without owning it; the destructor deletes
    // nothing through it.
    parent->m_Subfolders.push_back(folder);
    return folder;
}

void CIconListFolder::Draw(Corvath::IGraphics& graphics)
{
    m_Backing.Draw(graphics, m_Width, m_Height);
}

SListPage CIconListFolder::PlacePage(const size_t page)
{
    const size_t columns = m_List.GetColumns();
    const size_t rows = m_List.GetRows();
    const SListPage placed = SListPage::Of(page, m_Entries.size(), columns * rows);
    // Cells share out the full width, while OnChildAdded takes off a margin on both sides before
    // dividing. In a folder 40 wide the cells are 4 and the entries 3.8, which leaves a small gap
    // between neighbours.
    const float cellWidth = m_Width / static_cast<float>(columns);
    const float cellHeight = m_Height / static_cast<float>(rows);
    PlacePageEntries(m_Entries, placed, {columns, rows, cellWidth, cellHeight, m_Width, m_Height, 0.0f});
    return placed;
}

bool CIconListFolder::OnChildAdded(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                   void* const user)
{
    auto& folder = *static_cast<CIconListFolder*>(user);
    auto* const entry = dynamic_cast<Corvath::CListElement*>(static_cast<Corvath::IFrame*>(parameter));
    // Children that are not list elements are no entries, and an element already recorded keeps
    // its place. The sender check leaves out additions made to other frames.
    if (sender != &folder || entry == nullptr ||
        std::find(folder.m_Entries.begin(), folder.m_Entries.end(), entry) != folder.m_Entries.end())
    {
        return false;
    }
    folder.m_Entries.push_back(entry);
    const auto columns = static_cast<float>(folder.m_List.GetColumns());
    const auto rows = static_cast<float>(folder.m_List.GetRows());
    entry->SetSize((folder.m_Width - 2.0f * static_cast<float>(folder.m_List.GetMargin())) / columns,
                   folder.m_Height / rows);
    return false;
}

bool CIconListFolder::OnChildRemoved(Corvath::IFrame* const sender, Corvath::SEvent, void* const parameter,
                                     void* const user)
{
    auto& folder = *static_cast<CIconListFolder*>(user);
    // By address: an element being destroyed is no longer a list element when its removal is reported.
    const auto found = std::find_if(folder.m_Entries.begin(), folder.m_Entries.end(),
                                    [parameter](Corvath::CListElement* entry)
                                    { return static_cast<Corvath::IFrame*>(entry) == parameter; });
    if (sender == &folder && found != folder.m_Entries.end())
    {
        // Dropping the pointer here keeps m_Entries free of destroyed elements. Later entries move
        // up one index but stay where they stand until the next layout.
        folder.m_Entries.erase(found);
    }
    return false;
}

bool CIconListFolder::OnEntryHidden(Corvath::IFrame* const sender, Corvath::SEvent, void*, void* const user)
{
    auto& folder = *static_cast<CIconListFolder*>(user);
    // Goes on only for a direct child that has just become invisible while it holds the focus, as
    // happens when PlacePage hides the entry the user was on. The folder's own visibility changes
    // fail the parent test.
    if (sender == nullptr || sender->GetParent() != &folder || sender->IsVisible() || !sender->IsFocused())
    {
        return false;
    }
    for (const uint32_t direction :
         {Corvath::FOCUS_DOWN, Corvath::FOCUS_UP, Corvath::FOCUS_RIGHT, Corvath::FOCUS_LEFT})
    {
        // Asked again in each round, so the search ends with the first direction that takes the
        // focus away. If none does, the focus stays on the hidden entry.
        if (sender->IsFocused())
        {
            folder.MoveFocus(sender, direction, nullptr);
        }
    }
    return false;
}

bool CIconListFolder::OnChosen(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    auto& folder = *static_cast<CIconListFolder*>(user);
    folder.m_List.OpenFolder(&folder);
    return false;
}

bool CIconListFolder::OnPointerEntered(Corvath::IFrame* const sender, Corvath::SEvent, void*,
                                       void* const user)
{
    auto& folder = *static_cast<CIconListFolder*>(user);
    if (sender == folder.m_FolderElement)
    {
        // The name is read when the pointer enters, so a SetName made after the folder was created
        // is shown.
        folder.m_List.SetInfo(folder.m_Name, 0.0f, 0.0f);
    }
    return false;
}
