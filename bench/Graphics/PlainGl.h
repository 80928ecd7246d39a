#pragma once

#include "BenchGraphics.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstdint>
#include <vector>

// A GL 4.5 context of the benchmark's own on a window, current from its making, for baselines that draw with
// GL directly. Check IsOpen.
class PlainGlContext
{
public:
    explicit PlainGlContext(SDL_Window* window);
    PlainGlContext(const PlainGlContext&) = delete;
    PlainGlContext& operator=(const PlainGlContext&) = delete;
    ~PlainGlContext();

    bool IsOpen() const { return m_Context != nullptr; }
    void Swap() const { SDL_GL_SwapWindow(m_Window); }
    void MakeCurrent() const { SDL_GL_MakeCurrent(m_Window, m_Context); }

private:
    SDL_Window* m_Window;
    SDL_GLContext m_Context = nullptr;
};

// The baselines' vertex program: a TexturedVertex at location 0 (position), 1 (BGRA colour) and
// 2 (texture coordinate), moved by the uniform `world` (row vectors, as the engine's matrices).
extern const char* const kPlainVertexSource;
// Texture times vertex colour, and the texture alone.
extern const char* const kPlainModulateSource;
extern const char* const kPlainTextureSource;

// Zero when the program does not build; the messages go to stderr.
GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource);
// A vertex array in the TexturedVertex layout, reading binding 0.
GLuint MakeTexturedVertexArray();
// A square ARGB texture drawn with point sampling.
GLuint MakeGlTexture(int32_t size, const std::vector<uint32_t>& texels);
