#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace Corvath
{
class CScreen;
} // namespace Corvath

// A menu's pages by their number; a page that was not built is null.
using MenuPageList = std::span<Corvath::CScreen* const>;

// Shows the page of that number (hiding the interface's others), focusing as CScreen::Show does; nothing
// for a number past the list or a page not built.
void ShowMenuPage(MenuPageList pages, size_t page, bool restoreFocus);
// The number of the first visible page; nothing while none shows.
std::optional<size_t> VisibleMenuPage(MenuPageList pages);
