/*
 * Checks how a render window is created, resized and registered, asking SDL for title, position,
 * size and flags and the window object for its style and active state. The windowed tests use the
 * window the fixture opened; the fullscreen test makes and removes its own.
 */
#include "RenderWindowFixture.h"

namespace
{

using namespace Corvath;

struct WindowGeometry
{
    // -1 differs from the expected origin, so a position that was not filled in cannot pass as 0,
    // 0.
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
};

WindowGeometry GeometryOf(const CRenderWindow& window)
{
    SDL_Window* const sdlWindow = platform::SdlWindowOf(window.GetHandle());
    WindowGeometry geometry;
    SDL_GetWindowPosition(sdlWindow, &geometry.x, &geometry.y);
    SDL_GetWindowSize(sdlWindow, &geometry.width, &geometry.height);
    return geometry;
}

using RenderWindowTest = RenderWindowFixture;

TEST_F(RenderWindowTest, SystemKeepsTheWindowItMade)
{
    EXPECT_EQ(m_System.m_RenderWindow, m_Window);
}

TEST_F(RenderWindowTest, OpensShownAtTheOriginWithTitleAndClientSize)
{
    SDL_Window* const sdlWindow = platform::SdlWindowOf(m_Window->GetHandle());
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow), "QuarnTessel");
    EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN, 0u);
    const WindowGeometry geometry = GeometryOf(*m_Window);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);
    EXPECT_EQ(geometry.width, 320);
    EXPECT_EQ(geometry.height, 240);
}

TEST_F(RenderWindowTest, HasACaptionAndASystemMenuAndStartsActive)
{
    // The whole style value is compared, so an extra bit fails as much as a missing one.
    EXPECT_EQ(m_Window->GetStyle(), 0x00C80000u);
    EXPECT_TRUE(m_Window->IsActive());
}

TEST_F(RenderWindowTest, SecondCreateKeepsTheWindow)
{
    const platform::WindowHandle handle = m_Window->GetHandle();

    // A second Create reports success but ignores the new size: the width stays 320, not 640.
    EXPECT_TRUE(m_Window->Create(640, 480, false));

    EXPECT_EQ(m_Window->GetHandle(), handle);
    EXPECT_EQ(GeometryOf(*m_Window).width, 320);
}

TEST_F(RenderWindowTest, ResizeMovesToTheOriginWithTheNewClientSize)
{
    // Moved away first, since the window opens at 0, 0 and the position check would otherwise pass
    // without Resize moving it.
    platform::MoveWindow(m_Window->GetHandle(), 50, 60, 100, 100);

    m_Window->Resize(800, 600);

    const WindowGeometry geometry = GeometryOf(*m_Window);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);
    EXPECT_EQ(geometry.width, 800);
    EXPECT_EQ(geometry.height, 600);
}

TEST_F(RenderWindowTest, ClassIsRegisteredWhileTheWindowLives)
{
    // The call is refused while a window of the class exists; TearDown repeats it after destroying
    // the window.
    EXPECT_FALSE(platform::UnregisterWindowClass(kWindowClassName));
}

TEST(RenderWindowFullscreenTest, OpensFullscreenAtTheOrigin)
{
    CRenderWindow window;
    ASSERT_TRUE(window.Create(640, 480, true)) << SDL_GetError();

    EXPECT_NE(SDL_GetWindowFlags(platform::SdlWindowOf(window.GetHandle())) & SDL_WINDOW_FULLSCREEN, 0u);
    const WindowGeometry geometry = GeometryOf(window);
    EXPECT_EQ(geometry.x, 0);
    EXPECT_EQ(geometry.y, 0);

    // No fixture cleans up here, so the test destroys its window before unregistering the class,
    // then empties the queue for the next test.
    platform::DestroyWindow(window.GetHandle());
    platform::UnregisterWindowClass(kWindowClassName);
    DropWaitingMessages();
}

} // namespace
