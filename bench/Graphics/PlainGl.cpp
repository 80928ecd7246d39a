/*
 * Opens a GL context on a given window and makes the programs, vertex arrays and textures a
 * baseline draws with. The free functions act on whichever context is current, so a PlainGlContext
 * has to be open first. Their results are bare GL names that the caller deletes while that context
 * still exists. Objects are set up by name rather than by binding, apart from the shader steps, so
 * making one leaves the current bindings alone.
 */
#include "PlainGl.h"

#include <cstddef>
#include <cstdio>

// The position stands left of the matrix, so a translation belongs in the fourth row; row-major
// matrices must be uploaded with transpose set to GL_TRUE.
const char* const kPlainVertexSource = R"(#version 450 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
layout(location = 0) uniform mat4 world;
out vec4 tint;
out vec2 uv;
void main()
{
    tint = colour;
    uv = texCoord;
    gl_Position = vec4(position, 1.0) * world;
}
)";

const char* const kPlainModulateSource = R"(#version 450 core
layout(binding = 0) uniform sampler2D image;
in vec4 tint;
in vec2 uv;
out vec4 colour;
void main()
{
    colour = texture(image, uv) * tint;
}
)";

const char* const kPlainTextureSource = R"(#version 450 core
layout(binding = 0) uniform sampler2D image;
in vec4 tint;
in vec2 uv;
out vec4 colour;
void main()
{
    colour = texture(image, uv);
}
)";

PlainGlContext::PlainGlContext(SDL_Window* window) : m_Window(window)
{
    // SDL reads these attributes when it creates the context, so they have to be set before that
    // call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    m_Context = SDL_GL_CreateContext(window);
    if (m_Context == nullptr)
    {
        std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
        return;
    }
    // Without this a swap could wait for the display's refresh and hide the drawing cost. It
    // applies to the current context, which creation has just set.
    SDL_GL_SetSwapInterval(0);
}

PlainGlContext::~PlainGlContext()
{
    if (m_Context != nullptr)
    {
        SDL_GL_DeleteContext(m_Context);
    }
}

namespace
{
GLuint CompileShader(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void Attribute(GLuint vertexArray, GLuint location, GLint size, GLenum type, GLboolean normalised,
               size_t offset)
{
    glEnableVertexArrayAttrib(vertexArray, location);
    glVertexArrayAttribFormat(vertexArray, location, size, type, normalised, static_cast<GLuint>(offset));
    // All attributes read from binding 0, so one glVertexArrayVertexBuffer call supplies buffer
    // and stride for the whole vertex.
    glVertexArrayAttribBinding(vertexArray, location, 0);
}
} // namespace

GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource)
{
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0)
    {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE)
        {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Zero is ignored here, so a failed compile needs no check. Shaders still attached to a linked
    // program are only marked, and go when it is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

GLuint MakeTexturedVertexArray()
{
    GLuint vertexArray = 0;
    glCreateVertexArrays(1, &vertexArray);
    Attribute(vertexArray, 0, 3, GL_FLOAT, GL_FALSE, offsetof(TexturedVertex, x));
    // GL_BGRA as the size requires normalised bytes. On a little-endian machine 0xFF0000FF lies in
    // memory as FF 00 00 FF, read as blue 1, green 0, red 0, alpha 1.
    Attribute(vertexArray, 1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(TexturedVertex, colour));
    Attribute(vertexArray, 2, 2, GL_FLOAT, GL_FALSE, offsetof(TexturedVertex, u));
    return vertexArray;
}

GLuint MakeGlTexture(int32_t size, const std::vector<uint32_t>& texels)
{
    GLuint texture = 0;
    glCreateTextures(GL_TEXTURE_2D, 1, &texture);
    glTextureStorage2D(texture, 1, GL_RGBA8, size, size);
    // Takes alpha from each texel's top byte, then red, green and blue. The vector must hold size
    // * size texels, 256 for size 16, as GL reads that many unchecked.
    glTextureSubImage2D(texture, 0, 0, 0, size, size, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
    glTextureParameteri(texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTextureParameteri(texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}
