#pragma once

#include "Menu/Controls/BlackBacking.h"
#include "Menu/Controls/ListPaging.h"

#include "Interface/Frame.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Corvath
{
class CListElement;
} // namespace Corvath

class CIconList;

// A folder of an icon list: a grid page of the list elements made with the folder as their parent (sized to
// a cell as they arrive), its subfolders in creation order, and two elements that stand for it: its folder
// element among its parent's entries and its path element in the list's path bar. Every folder lives in the
// list's view, where only the open one shows.
class CIconListFolder : public Corvath::IControl
{
public:
    static constexpr uint32_t kTypeCode = Corvath::MakeFourCC('i', 'l', 's', 't');

    // The list's root folder: placed in the view, with its path element in the path bar.
    CIconListFolder(CIconList& list, CIconListFolder* parent, float width, float height);
    ~CIconListFolder() override;

    // A new folder of the parent's size in the parent's list; its folder element becomes the parent's last
    // entry. Null for a null parent.
    static CIconListFolder* AddSubfolder(CIconListFolder* parent);

    void Draw(Corvath::IGraphics& graphics) override;

    // Shows the entries of the page and hides the others; the page is the list's, within the pages there are.
    SListPage PlacePage(size_t page);

    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetName() const { return m_Name; }
    size_t GetEntryCount() const { return m_Entries.size(); }
    const std::vector<Corvath::CListElement*>& GetEntries() const { return m_Entries; }
    const std::vector<CIconListFolder*>& GetSubfolders() const { return m_Subfolders; }
    CIconListFolder* GetParentFolder() const { return m_ParentFolder; }
    CIconList& GetList() const { return m_List; }
    Corvath::CListElement* GetFolderElement() const { return m_FolderElement; }
    Corvath::CListElement* GetPathElement() const { return m_PathElement; }

private:
    void MakeElements();

    static bool OnChildAdded(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnChildRemoved(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnEntryHidden(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnChosen(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);
    static bool OnPointerEntered(Corvath::IFrame* sender, Corvath::SEvent event, void* parameter, void* user);

    CIconList& m_List;
    CIconListFolder* const m_ParentFolder;
    std::vector<CIconListFolder*> m_Subfolders;
    std::string m_Name;
    Corvath::CListElement* m_FolderElement = nullptr;
    Corvath::CListElement* m_PathElement = nullptr;
    std::vector<Corvath::CListElement*> m_Entries;
    CBlackBacking m_Backing;
};
