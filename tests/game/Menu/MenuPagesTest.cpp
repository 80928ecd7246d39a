/*
 * Checks that showing one menu page hides the others, and that a number with no built page behind
 * it changes nothing. The fixture makes two real screens and leaves a null entry between them, and
 * the test walks through a list of page numbers.
 */
#include "Menu/MainMenu/MenuPages.h"

#include "MenuTime.h"

#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace
{

// Three page numbers: two built pages around one that was not.
class MenuPagesTest : public ::testing::Test
{
protected:
    MenuPagesTest()
    {
        Corvath::CInterfaceFactory& factory = *m_Interface.GetFactory();
        m_Pages[0] = factory.CreateScreen(nullptr);
        m_Pages[2] = factory.CreateScreen(nullptr);
    }

    // The clock is built on the time and the interface on the clock, so these three must stay in
    // this order.
    MenuTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    Corvath::CInterface m_Interface{m_Clock, 1, 800, 600};
    std::array<Corvath::CScreen*, 3> m_Pages{};
};

TEST_F(MenuPagesTest, OnlyABuiltPageInTheListShowsAndTheFirstVisibleOneIsTheMenusPage)
{
    ASSERT_NE(m_Pages[0], nullptr);
    ASSERT_NE(m_Pages[2], nullptr);
    EXPECT_EQ(VisibleMenuPage(m_Pages), std::nullopt) << "pages are made hidden";
    // The rows run in sequence on the same pages, so a refused number must leave the page of the
    // row before it: 1 and 3 keep page 0, and 1000 keeps page 2.
    const struct
    {
        const char* name;
        size_t shown;
        std::optional<size_t> visible;
    } rows[] = {
        {"the last page", 2, 2},
        {"the first page hides the last", 0, 0},
        {"a page not built leaves the first showing", 1, 0},
        {"a number past the list leaves it too", 3, 0},
        {"the last page again", 2, 2},
        {"a number far past the list leaves the last", 1000, 2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShowMenuPage(m_Pages, row.shown, false);
        EXPECT_EQ(VisibleMenuPage(m_Pages), row.visible);
        EXPECT_EQ(m_Pages[0]->IsVisible(), row.visible == 0u);
        EXPECT_EQ(m_Pages[2]->IsVisible(), row.visible == 2u);
    }
}

} // namespace
