/*
 * Checks windows through SDL's own view of them: after each platform call the tests ask SDL for
 * title, size, position and flags. The fixture's window serves the basic operations, and the
 * parameterised test creates a second one per style.
 */
#include "WindowFixture.h"

#include <string>

namespace
{

using WindowTest = WindowFixture;

TEST_F(WindowTest, StartsHiddenWithItsTitleAndClientSize)
{
    SDL_Window* const sdlWindow = platform::SdlWindowOf(m_Window);
    // The mask leaves a single bit, so comparing with zero tells whether it is set.
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_HIDDEN, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "Test");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
}

TEST_F(WindowTest, ShowMakesItVisible)
{
    platform::ShowWindow(m_Window);
    // The fixture's window starts hidden, so the flag can only come from the call above.
    EXPECT_NE(SDL_GetWindowFlags(platform::SdlWindowOf(m_Window)) & SDL_WINDOW_SHOWN, 0u);
}

TEST_F(WindowTest, MoveSetsPositionAndClientSize)
{
    // Position and size all differ from each other and from the fixture's 320 by 200, so swapped
    // arguments or a call without effect would show.
    platform::MoveWindow(m_Window, 30, 40, 640, 480);

    SDL_Window* const sdlWindow = platform::SdlWindowOf(m_Window);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(sdlWindow, &x, &y);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST_F(WindowTest, KeepsItsOwnersPointer)
{
    // A new window has no pointer until one is set.
    EXPECT_EQ(platform::GetWindowUserData(m_Window), nullptr);
    // Only the address is used; the value is never read.
    int owner = 0;
    platform::SetWindowUserData(m_Window, &owner);
    EXPECT_EQ(platform::GetWindowUserData(m_Window), &owner);
}

TEST_F(WindowTest, ADestroyedHandleIsNoWindow)
{
    EXPECT_TRUE(platform::IsWindow(m_Window));
    platform::DestroyWindow(m_Window);
    EXPECT_FALSE(platform::IsWindow(m_Window));
    // A stale handle can still be asked for its SDL window and must give null.
    EXPECT_EQ(platform::SdlWindowOf(m_Window), nullptr);
    // Keeps TearDown from destroying the same handle again.
    m_Window = nullptr;
}

// One way to create a window, with what SDL must report about it.
struct StyleCase
{
    const char* name;
    std::u16string title;
    uint32_t style;
    bool fullscreen;
    // The same title in UTF-8, as SDL keeps it: U+00EB becomes C3 AB.
    const char* sdlTitle;
    // Two masks, because a style must both turn flags on and leave others off. Flags in neither
    // mask are not checked, and a mask of 0 passes whatever SDL reports.
    uint32_t sdlFlagsSet;
    uint32_t sdlFlagsClear;
};

class WindowStyleTest : public WindowFixture, public ::testing::WithParamInterface<StyleCase>
{
};

TEST_P(WindowStyleTest, ShapesTheSdlWindow)
{
    const StyleCase& style = GetParam();
    const platform::WindowHandle window = platform::CreateWindow({.className = kClassName,
                                                                  .title = style.title,
                                                                  .style = style.style,
                                                                  .clientWidth = 64,
                                                                  .clientHeight = 48,
                                                                  .fullscreen = style.fullscreen});
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Window* const sdlWindow = platform::SdlWindowOf(window);
    const uint32_t flags = SDL_GetWindowFlags(sdlWindow);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), style.sdlTitle);
    // Compared with the mask itself rather than with zero, so every flag in it has to be present.
    EXPECT_EQ(flags & style.sdlFlagsSet, style.sdlFlagsSet);
    EXPECT_EQ(flags & style.sdlFlagsClear, 0u);
    // The fixture knows only m_Window, so this second window is destroyed here, before TearDown
    // unregisters the class they share.
    platform::DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, WindowStyleTest,
    ::testing::Values(
        StyleCase{"CaptionedWindowHasABorder", u"Plain", platform::WS_CAPTION | platform::WS_SYSMENU, false,
                  "Plain", 0, SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN},
        StyleCase{"UncaptionedWindowIsBorderless", u"Bare", 0, false, "Bare", SDL_WINDOW_BORDERLESS,
                  SDL_WINDOW_FULLSCREEN},
        StyleCase{"FullscreenWindow", u"Full", platform::WS_CAPTION, true, "Full", SDL_WINDOW_FULLSCREEN, 0},
        StyleCase{"TitleBeyondAscii", u"Zo\u00EB \u2605", platform::WS_CAPTION, false,
                  "Zo\xC3\xAB \xE2\x98\x85", 0, 0}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

} // namespace
