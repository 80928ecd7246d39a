/*
 * Holds the page arithmetic and the shared parts of the paged lists. SListPage::Of turns a page
 * number and an entry count into a range of indices, which PlacePageEntries uses to show, place or
 * hide each element. The lists keep just the page number and compute the range again whenever they
 * need it, so changes in the number of entries are picked up.
 */
#include "Menu/Controls/ListPaging.h"

#include "Menu/MainMenu/MenuColours.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"
#include "Interface/ControlCodes.h"
#include "Interface/Frame.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"

#include <algorithm>
#include <array>

namespace
{
constexpr float kSignScale = 1.5f;

Corvath::IFrame* MakePageButton(Corvath::CInterface& interface, Corvath::IFrame& parent,
                                Corvath::STexturedButtonDesc desc, const char* const sign, const float x,
                                const float width, const float height)
{
    // The description is a copy, so the sign and scales set here do not carry over to the other
    // button.
    desc.m_Label.m_Text = std::string(MenuColours::kNormal) + sign;
    desc.m_HighlightLabel.m_Text = std::string(MenuColours::kHighlighted) + sign;
    desc.m_Label.m_TextScale = kSignScale;
    desc.m_HighlightLabel.m_TextScale = kSignScale;
    Corvath::IFrame* const button =
        interface.GetFactory()->CreateButton(&desc, nullptr, x, 0.0f, width, height);
    if (button != nullptr)
    {
        // The qualified call bypasses any override of AddChild, which puts the button under the
        // list itself and not among the entries in its client frame.
        parent.IFrame::AddChild(button);
    }
    return button;
}
} // namespace

SListPage SListPage::Of(const size_t page, const size_t count, const size_t per)
{
    SListPage result;
    // Rounds up: 61 entries at 60 a page give (61 + 59) / 60 = 2 pages. At least one page is kept
    // so that m_Pages - 1 below cannot wrap around. With per at 0 the division is skipped and the
    // range comes out empty.
    result.m_Pages = per == 0 ? 1 : std::max<size_t>(1, (count + per - 1) / per);
    result.m_Page = std::min(page, result.m_Pages - 1);
    result.m_First = result.m_Page * per;
    // The last page may be short: page index 1 of those 61 entries runs from 60 to 61, not to 120.
    result.m_End = std::min(count, result.m_First + per);
    return result;
}

std::string SListPage::PageText() const
{
    const std::string grey = MenuColours::kNormal;
    const std::string white = MenuColours::kHighlighted;
    return grey + "Page " + white + std::to_string(m_Page + 1) + grey + " of " + white +
           std::to_string(m_Pages);
}

std::string SListPage::ElementsText(const size_t count) const
{
    const std::string grey = MenuColours::kNormal;
    const std::string white = MenuColours::kHighlighted;
    // m_First is an index and needs the 1 added; m_End is one past the last index and so already
    // is the last entry's number counted from 1.
    return grey + "Elements " + white + std::to_string(m_First + 1) + grey + " - " + white +
           std::to_string(m_End) + grey + " of " + white + std::to_string(count);
}

SPageButtons MakePageButtons(Corvath::CInterface& interface, Corvath::IFrame& parent, const CMenuSkin& skin,
                             const MenuTextureLoader& load, const float width, const float height,
                             const float margin)
{
    Corvath::STexturedButtonDesc desc = skin.Button();
    // The buttons take their own references while they are made.
    const std::vector<std::string> names = MenuStateImages("button_rotate");
    std::array<Corvath::CountedPtr<Corvath::ITexture>, Corvath::kControlStateCount> images;
    for (size_t state = 0; state < names.size() && state < images.size(); ++state)
    {
        images[state] = load(names[state]);
        desc.m_Textures[state] = images[state].Get();
    }
    const float half = height * 0.5f;
    // Each button fills one margin strip. With width 40 and margin 1.25 the centres are at -19.375
    // and 19.375, so the left button covers -20 to -18.75.
    return {MakePageButton(interface, parent, desc, "<", (margin - width) * 0.5f, margin, half),
            MakePageButton(interface, parent, desc, ">", (width - margin) * 0.5f, margin, half)};
}

void ConnectPageButtons(const SPageButtons& buttons, const Corvath::FrameHandler previous,
                        const Corvath::FrameHandler next, void* const user)
{
    for (Corvath::IFrame* const button : {buttons.m_Previous, buttons.m_Next})
    {
        if (button != nullptr)
        {
            button->AddHandler(Corvath::kButtonCode, 0, button == buttons.m_Previous ? previous : next, user);
        }
    }
}

void PlacePageEntries(const std::vector<Corvath::CListElement*>& entries, const SListPage& page,
                      const SPageGrid& grid)
{
    for (size_t index = 0; index < entries.size(); ++index)
    {
        Corvath::CListElement* const entry = entries[index];
        if (index < page.m_First || index >= page.m_End)
        {
            entry->SetVisible(false);
            continue;
        }
        // Example for 10 columns and 6 rows of cells 4 x 2.5 in a frame 40 x 15 without margin:
        // the entry at 12 on the page is in column 2 of row 1 and goes to x = 2.5 * 4 - 20 = -10
        // and y = 4.5 * 2.5 - 7.5 = 3.75.
        const size_t onPage = index - page.m_First;
        const size_t rowOnPage = onPage / grid.m_Columns;
        const float column = static_cast<float>(onPage % grid.m_Columns);
        const float row = static_cast<float>(rowOnPage);
        // Rows count downwards while y grows upwards, hence the reversal. Heights are measured
        // from the frame's bottom edge, so a grid lower than its frame leaves the free space at
        // the top.
        entry->SetPosition((column + 0.5f) * grid.m_CellWidth - grid.m_FrameWidth * 0.5f + grid.m_Margin,
                           (static_cast<float>(grid.m_Rows) - 1.0f - row + 0.5f) * grid.m_CellHeight -
                               grid.m_FrameHeight * 0.5f);
        entry->SetVisible(true);
    }
}

Corvath::CStaticText* MakeListText(Corvath::CInterface& interface, Corvath::IFrame* const parent,
                                   const std::string& text, const SListTextPlace& place)
{
    Corvath::SFrameDesc desc;
    desc.m_Text = text;
    desc.m_Anchor = place.m_Anchor;
    desc.m_AlignX = place.m_AlignX;
    desc.m_AlignY = Corvath::kBlockCentred;
    // A null from the factory passes through the cast unchanged, so callers test the result before
    // using it.
    return static_cast<Corvath::CStaticText*>(interface.GetFactory()->CreateStaticText(
        &desc, parent, place.m_X, place.m_Y, place.m_Width, place.m_Height));
}
