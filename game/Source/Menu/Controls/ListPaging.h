#pragma once

#include "Menu/MainMenu/MenuSkin.h"

#include "Interface/Frame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{
class CInterface;
class CListElement;
class CStaticText;
} // namespace Corvath

// The paging of the model and icon lists: whole pages of per entries, at least one page even when empty.
struct SListPage
{
    size_t m_Page = 0;
    size_t m_Pages = 1;
    size_t m_First = 0; // the index of the page's first entry
    size_t m_End = 0;   // one past its last entry

    // The page of count entries; a page past the last is taken as the last.
    static SListPage Of(size_t page, size_t count, size_t per);

    // The page before, the last before the first; the page after, the first after the last.
    size_t Previous() const { return m_Page == 0 ? m_Pages - 1 : m_Page - 1; }
    size_t Next() const { return m_Page + 1 >= m_Pages ? 0 : m_Page + 1; }

    // "Page 2 of 3" and "Elements 61 - 61 of 61" with their colour tags.
    std::string PageText() const;
    std::string ElementsText(size_t count) const;
};

// The "<" and ">" buttons at the left and right ends of a list of width x height with side margin
// margin, each margin wide and half the list's height, made under the parent frame itself (not its client
// frame).
struct SPageButtons
{
    Corvath::IFrame* m_Previous = nullptr;
    Corvath::IFrame* m_Next = nullptr;
};
SPageButtons MakePageButtons(Corvath::CInterface& interface, Corvath::IFrame& parent, const CMenuSkin& skin,
                             const MenuTextureLoader& load, float width, float height, float margin);
// Pressing "<" calls previous, ">" next, each with user; a button that was not made is passed over.
void ConnectPageButtons(const SPageButtons& buttons, Corvath::FrameHandler previous,
                        Corvath::FrameHandler next, void* user);

// The grid a page's entries stand in, in the coordinates of the frame that holds them (its centre at 0, 0):
// columns x rows cells from the frame's top left corner moved right by the margin.
struct SPageGrid
{
    size_t m_Columns = 1;
    size_t m_Rows = 1;
    float m_CellWidth = 0.0f;
    float m_CellHeight = 0.0f;
    float m_FrameWidth = 0.0f;
    float m_FrameHeight = 0.0f;
    float m_Margin = 0.0f;
};
// Shows the page's entries centred in their cells, row by row from the top, and hides all others.
void PlacePageEntries(const std::vector<Corvath::CListElement*>& entries, const SListPage& page,
                      const SPageGrid& grid);

// A one-line text of the lists, centred vertically, made in the parent's client frame (none for null).
struct SListTextPlace
{
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 1.0f;
    uint32_t m_Anchor = 0;
    int32_t m_AlignX = 0;
};
Corvath::CStaticText* MakeListText(Corvath::CInterface& interface, Corvath::IFrame* parent,
                                   const std::string& text, const SListTextPlace& place);
