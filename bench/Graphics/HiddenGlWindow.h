#pragma once

#include <SDL.h>

#include <cstdio>

// One hidden window made for OpenGL, for as long as the object lives. Check IsOpen. SDL's video stays up
// until the process ends: quitting it unloads the GL driver, whose process-lifetime state then shows as
// leaks from unknown modules under the sanitizers.
class HiddenGlWindow
{
public:
    HiddenGlWindow(int width, int height)
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
            return;
        }
        m_Window =
            SDL_CreateWindow("graphics bench", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (m_Window == nullptr)
        {
            std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        }
    }

    HiddenGlWindow(const HiddenGlWindow&) = delete;
    HiddenGlWindow& operator=(const HiddenGlWindow&) = delete;

    ~HiddenGlWindow()
    {
        if (m_Window != nullptr)
        {
            SDL_DestroyWindow(m_Window);
        }
    }

    bool IsOpen() const { return m_Window != nullptr; }
    SDL_Window* Get() const { return m_Window; }

private:
    SDL_Window* m_Window = nullptr;
};
