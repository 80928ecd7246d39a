// 10,000 small textured quads a frame, drawn the way the engine's older drawables draw: per quad
// SetOldMaterial (not forced), SetVertexType, SetStreamSource and DrawPrimitives (a two-triangle strip) from
// one shared vertex buffer at the quad's start vertex; between BeginScene and EndScene, then Present. Next to
// it a plain OpenGL 4.5 loop draws the same quads from one buffer with one texture, one glDrawArrays per
// quad. Prints the device calls of one engine frame (counted on a recording device), the GL calls of one
// plain frame, and the time per frame of both with their ratio.

#include "Graphics/OldMaterial.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "BenchGraphics.h"
#include "CallCounts.h"
#include "HiddenGlWindow.h"
#include "TimeKeepingReporter.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int32_t kWindowSize = 512;
constexpr int32_t kQuadsPerSide = 100;
constexpr int32_t kQuadCount = kQuadsPerSide * kQuadsPerSide;
constexpr int32_t kVerticesPerQuad = 4;
constexpr int32_t kTextureSize = 16;
constexpr int32_t kTriangleStrip = 5;
const char* const kEngine = "EngineQuads";
const char* const kPlainGl = "PlainGlQuads";

using QuadVertex = TexturedVertex;

// A grid of quads in clip space, each 80 % of its cell, as strips: lower left, upper left, lower right,
// upper right.
std::vector<QuadVertex> MakeQuadVertices()
{
    std::vector<QuadVertex> vertices;
    vertices.reserve(kQuadCount * kVerticesPerQuad);
    const float cell = 2.0f / kQuadsPerSide;
    const float size = cell * 0.8f;
    for (int32_t row = 0; row < kQuadsPerSide; ++row)
    {
        for (int32_t column = 0; column < kQuadsPerSide; ++column)
        {
            const float left = -1.0f + static_cast<float>(column) * cell;
            const float bottom = -1.0f + static_cast<float>(row) * cell;
            const uint32_t colour = 0xFF0000FFu | (static_cast<uint32_t>(row * 2) << 16) |
                                    (static_cast<uint32_t>(column * 2) << 8);
            vertices.push_back({left, bottom, 0.5f, colour, 0.0f, 1.0f});
            vertices.push_back({left, bottom + size, 0.5f, colour, 0.0f, 0.0f});
            vertices.push_back({left + size, bottom, 0.5f, colour, 1.0f, 1.0f});
            vertices.push_back({left + size, bottom + size, 0.5f, colour, 1.0f, 0.0f});
        }
    }
    return vertices;
}

// A checker of white and grey ARGB texels.
uint32_t CheckerTexel(int32_t x, int32_t y)
{
    return ((x / 4 + y / 4) % 2 == 0) ? 0xFFFFFFFFu : 0xFF808080u;
}

// The engine's side: the texture, the shared buffer and the material, released with the scene.
class EngineQuads
{
public:
    explicit EngineQuads(Corvath::IGraphics& graphics) : m_Graphics(graphics)
    {
        m_VertexType = graphics.GetVertexType(Corvath::PositionColorTexCoordLayout());
        m_Buffer = graphics.CreateVertexBuffer(kQuadCount * kVerticesPerQuad, sizeof(QuadVertex));
        m_Texture = graphics.CreateTexture(kTextureSize, kTextureSize, 1, false, false);
        if (!IsReady() || !FillBuffer() || !FillTexture())
        {
            m_Ready = false;
        }
        m_Material.m_Stages[0] = {m_Texture, 3, platform::gpu::TextureOpModulate};
        m_Material.m_DepthTest = false;
        m_Material.m_DepthWrite = false;
        m_Material.m_CullMode = 1;
    }

    EngineQuads(const EngineQuads&) = delete;
    EngineQuads& operator=(const EngineQuads&) = delete;

    ~EngineQuads()
    {
        for (Corvath::IResource* const resource :
             {static_cast<Corvath::IResource*>(m_Texture), static_cast<Corvath::IResource*>(m_Buffer),
              static_cast<Corvath::IResource*>(m_VertexType)})
        {
            if (resource != nullptr)
            {
                resource->Release();
            }
        }
    }

    bool IsReady() const
    {
        return m_Ready && m_VertexType != nullptr && m_Buffer != nullptr && m_Texture != nullptr;
    }

    void DrawFrame()
    {
        m_Graphics.BeginScene();
        for (int32_t quad = 0; quad < kQuadCount; ++quad)
        {
            m_Graphics.SetOldMaterial(&m_Material, false);
            m_Graphics.SetVertexType(m_VertexType);
            m_Graphics.SetStreamSource(0, m_Buffer);
            m_Graphics.DrawPrimitives(kTriangleStrip, quad * kVerticesPerQuad, 2);
        }
        m_Graphics.EndScene();
        m_Graphics.Present();
    }

private:
    bool FillBuffer()
    {
        void* const memory = m_Buffer->Lock();
        if (memory == nullptr)
        {
            return false;
        }
        const std::vector<QuadVertex> vertices = MakeQuadVertices();
        std::memcpy(memory, vertices.data(), vertices.size() * sizeof(QuadVertex));
        m_Buffer->Unlock();
        return true;
    }

    bool FillTexture()
    {
        const Corvath::SLockedRect* const locked = m_Texture->Lock();
        if (locked == nullptr)
        {
            return false;
        }
        for (int32_t y = 0; y < kTextureSize; ++y)
        {
            auto* const row = reinterpret_cast<uint32_t*>(static_cast<std::byte*>(locked->m_Bits) +
                                                          static_cast<ptrdiff_t>(y) * locked->m_Pitch);
            for (int32_t x = 0; x < kTextureSize; ++x)
            {
                row[x] = CheckerTexel(x, y);
            }
        }
        m_Texture->Unlock();
        return true;
    }

    Corvath::IGraphics& m_Graphics;
    bool m_Ready = true;
    Corvath::IVertexType* m_VertexType = nullptr;
    Corvath::IVertexBuffer* m_Buffer = nullptr;
    Corvath::ITexture* m_Texture = nullptr;
    Corvath::COldMaterial m_Material;
};

void EngineQuadsOnGl(benchmark::State& state)
{
    TimeFramesOnGl<EngineQuads>(state, kWindowSize, [](EngineQuads& quads) { quads.DrawFrame(); });
}

// The plain loop's program: position, BGRA colour and texture coordinate, textured and tinted.
const char* const kVertexSource = R"(#version 450 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
out vec4 tint;
out vec2 uv;
void main()
{
    tint = colour;
    uv = texCoord;
    gl_Position = vec4(position, 1.0);
}
)";

const char* const kFragmentSource = R"(#version 450 core
layout(binding = 0) uniform sampler2D image;
in vec4 tint;
in vec2 uv;
out vec4 colour;
void main()
{
    colour = texture(image, uv) * tint;
}
)";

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

// Zero when the program does not build.
GLuint BuildProgram()
{
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexSource);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentSource);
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
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// The plain loop's context and objects on their own window.
class PlainGlQuads
{
public:
    explicit PlainGlQuads(SDL_Window* window) : m_Window(window)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        m_Context = SDL_GL_CreateContext(window);
        if (m_Context == nullptr)
        {
            return;
        }
        SDL_GL_SetSwapInterval(0);
        m_Program = BuildProgram();
        MakeBuffer();
        MakeTexture();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glViewport(0, 0, kWindowSize, kWindowSize);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }

    PlainGlQuads(const PlainGlQuads&) = delete;
    PlainGlQuads& operator=(const PlainGlQuads&) = delete;

    ~PlainGlQuads()
    {
        if (m_Context == nullptr)
        {
            return;
        }
        glDeleteTextures(1, &m_Texture);
        glDeleteVertexArrays(1, &m_VertexArray);
        glDeleteBuffers(1, &m_Buffer);
        glDeleteProgram(m_Program);
        SDL_GL_DeleteContext(m_Context);
    }

    // Also false when the first frame raises a GL error, so that the loop times real drawing.
    bool IsReady()
    {
        if (m_Context == nullptr || m_Program == 0)
        {
            return false;
        }
        DrawFrame();
        return glGetError() == GL_NO_ERROR;
    }

    // The GL calls it made, the swap counted as one.
    int32_t DrawFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(m_Program);
        glBindVertexArray(m_VertexArray);
        glBindTextureUnit(0, m_Texture);
        for (int32_t quad = 0; quad < kQuadCount; ++quad)
        {
            glDrawArrays(GL_TRIANGLE_STRIP, quad * kVerticesPerQuad, kVerticesPerQuad);
        }
        SDL_GL_SwapWindow(m_Window);
        return 4 + kQuadCount + 1;
    }

private:
    void MakeBuffer()
    {
        const std::vector<QuadVertex> vertices = MakeQuadVertices();
        glCreateBuffers(1, &m_Buffer);
        glNamedBufferStorage(m_Buffer, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                             vertices.data(), 0);
        glCreateVertexArrays(1, &m_VertexArray);
        glVertexArrayVertexBuffer(m_VertexArray, 0, m_Buffer, 0, sizeof(QuadVertex));
        Attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, x));
        Attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(QuadVertex, colour));
        Attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(QuadVertex, u));
    }

    void Attribute(GLuint location, GLint size, GLenum type, GLboolean normalised, size_t offset)
    {
        glEnableVertexArrayAttrib(m_VertexArray, location);
        glVertexArrayAttribFormat(m_VertexArray, location, size, type, normalised,
                                  static_cast<GLuint>(offset));
        glVertexArrayAttribBinding(m_VertexArray, location, 0);
    }

    void MakeTexture()
    {
        std::vector<uint32_t> texels;
        for (int32_t y = 0; y < kTextureSize; ++y)
        {
            for (int32_t x = 0; x < kTextureSize; ++x)
            {
                texels.push_back(CheckerTexel(x, y));
            }
        }
        glCreateTextures(GL_TEXTURE_2D, 1, &m_Texture);
        glTextureStorage2D(m_Texture, 1, GL_RGBA8, kTextureSize, kTextureSize);
        glTextureSubImage2D(m_Texture, 0, 0, 0, kTextureSize, kTextureSize, GL_BGRA,
                            GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
        glTextureParameteri(m_Texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTextureParameteri(m_Texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTextureParameteri(m_Texture, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTextureParameteri(m_Texture, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    SDL_Window* m_Window;
    SDL_GLContext m_Context = nullptr;
    GLuint m_Program = 0;
    GLuint m_Buffer = 0;
    GLuint m_VertexArray = 0;
    GLuint m_Texture = 0;
};

void PlainGlQuadsLoop(benchmark::State& state)
{
    const HiddenGlWindow window(kWindowSize, kWindowSize);
    if (!window.IsOpen())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    PlainGlQuads quads(window.Get());
    if (!quads.IsReady())
    {
        state.SkipWithError("no OpenGL 4.5 context, no program or a GL error");
        return;
    }
    int32_t calls = 0;
    for (auto _ : state)
    {
        calls = quads.DrawFrame();
    }
    state.counters["gl_calls"] = calls;
}

// One engine frame on a recording device: what the GL device would be asked to do.
void PrintEngineFrameCalls()
{
    PrintSteadyFrameCalls<EngineQuads>("engine, steady frame", kWindowSize,
                                       [](EngineQuads& quads) { quads.DrawFrame(); });
}

void PrintFrameTimes(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    std::printf("\n%d quads a frame\n", kQuadCount);
    PrintEngineFrameCalls();
    std::printf(
        "plain GL frame: %d GL calls (clear, program, vertex array, texture, a draw per quad, swap)\n",
        4 + kQuadCount + 1);
    const auto engine = times.find(kEngine);
    const auto plain = times.find(kPlainGl);
    if (engine == times.end() || plain == times.end() || plain->second.cpu <= 0 || plain->second.real <= 0)
    {
        return;
    }
    std::printf("engine / plain GL per frame: CPU %.2f, real %.2f\n", engine->second.cpu / plain->second.cpu,
                engine->second.real / plain->second.real);
}

} // namespace

BENCHMARK(PlainGlQuadsLoop)->Name(kPlainGl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(EngineQuadsOnGl)->Name(kEngine)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintFrameTimes);
}
