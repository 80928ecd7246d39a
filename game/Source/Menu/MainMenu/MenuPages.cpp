/*
 * Looks up a menu's pages by number and passes over null entries, so the numbering holds even when
 * some pages were not built.
 */
#include "Menu/MainMenu/MenuPages.h"

#include "Interface/Screen.h"

void ShowMenuPage(const MenuPageList pages, const size_t page, const bool restoreFocus)
{
    if (page < pages.size() && pages[page] != nullptr)
    {
        pages[page]->Show(restoreFocus);
    }
}

std::optional<size_t> VisibleMenuPage(const MenuPageList pages)
{
    for (size_t page = 0; page < pages.size(); ++page)
    {
        if (pages[page] != nullptr && pages[page]->IsVisible())
        {
            return page;
        }
    }
    return std::nullopt;
}
