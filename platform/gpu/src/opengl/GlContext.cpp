/*
 * Creates the GL context for a window, makes it current on request and deletes it at the end,
 * without owning the window. Create returns an object only after the window flag, the context's
 * creation and its version have passed.
 */
#include "GlContext.h"

#include "Gl.h"

#include <SDL.h>

namespace platform::gpu
{

std::shared_ptr<GlContext> GlContext::Create(SDL_Window* window)
{
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0)
    {
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext const context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        return nullptr;
    }
    int major = 0;
    int minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The version received may differ from the one requested: 4.6 passes, while 4.3 and 3.3 are
    // given back.
    if (major < 4 || (major == 4 && minor < 5))
    {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return std::shared_ptr<GlContext>(new GlContext(window, context));
}

GlContext::~GlContext()
{
    SDL_GL_DeleteContext(m_Context);
}

bool GlContext::MakeCurrent() const
{
    if (SDL_GL_GetCurrentContext() == m_Context)
    {
        return false;
    }
    SDL_GL_MakeCurrent(m_Window, m_Context);
    return true;
}

} // namespace platform::gpu
