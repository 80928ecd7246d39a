#pragma once

#include <SDL.h>

#include <cstdio>

// One window made for OpenGL, for as long as the object lives, shown as a game's window is, with the depth
// and stencil bits a device draws with, so that frames can go straight into it. Check IsOpen. SDL's video
// stays up until the process ends: quitting it unloads the GL driver, whose process-lifetime state then
// shows as leaks from unknown modules under the sanitizers.
class BenchGlWindow
{
public:
    BenchGlWindow(int width, int height)
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        m_Window =
            SDL_CreateWindow("graphics bench", 0, 0, width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
        if (m_Window == nullptr)
        {
            std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        }
    }

    BenchGlWindow(const BenchGlWindow&) = delete;
    BenchGlWindow& operator=(const BenchGlWindow&) = delete;

    ~BenchGlWindow()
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
