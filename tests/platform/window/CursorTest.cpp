/*
 * Hides and shows the pointer, asking SDL for the state each time, and leaves it visible.
 */
#include "platform/window/Cursor.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{

TEST(CursorTest, HidesAndShowsThePointer)
{
    platform::SetCursorVisible(false);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    platform::SetCursorVisible(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

} // namespace
