#pragma once

#include <memory>

struct SDL_Window;

namespace platform::gpu
{

// An OpenGL 4.5 compatibility context on an SDL window; the window must outlive it.
class GlContext
{
public:
    // Null when the window is not an OpenGL window or the driver offers no OpenGL 4.5.
    static std::shared_ptr<GlContext> Create(SDL_Window* window);

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    SDL_Window* GetWindow() const { return m_Window; }
    // Every GL call of a device runs with its context current; with one device this costs nothing. True when
    // another context (or none) was current.
    bool MakeCurrent() const;

private:
    GlContext(SDL_Window* window, void* context) : m_Window(window), m_Context(context) {}

    SDL_Window* const m_Window;
    void* const m_Context;
};

} // namespace platform::gpu
