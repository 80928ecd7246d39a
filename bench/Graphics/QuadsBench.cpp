// 10,000 small textured quads a frame, drawn the way the engine's older drawables draw: per quad
// SetOldMaterial (not forced), SetVertexType, SetStreamSource and DrawPrimitives (a two-triangle strip) from
// one shared vertex buffer at the quad's start vertex; between BeginScene and EndScene, then Present. Next to
// it a plain OpenGL 4.5 loop draws the same quads from one buffer with one texture, sampled the same way,
// one glDrawArrays per quad. Prints the device calls of one engine frame (counted on a recording device), the
// GL calls of one engine and one plain frame with their ratio, and the time per frame of both with their
// ratio: once as the benchmark library measured them one after the other, and once measured in turns (the
// figure to go by on a loaded machine).

#include "Graphics/OldMaterial.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "BenchGlWindow.h"
#include "BenchGraphics.h"
#include "CallCounts.h"
#include "GlCallCounter.h"
#include "InterleavedTiming.h"
#include "PlainGl.h"
#include "TimeKeepingReporter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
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

// The plain loop's context and objects on their own window: one program, buffer, vertex array and texture.
class PlainGlQuads
{
public:
    explicit PlainGlQuads(SDL_Window* window) : m_Context(window)
    {
        if (!m_Context.IsOpen())
        {
            return;
        }
        m_Program = BuildGlProgram(kPlainVertexSource, kPlainModulateSource);
        const std::vector<QuadVertex> vertices = MakeQuadVertices();
        glCreateBuffers(1, &m_Buffer);
        glNamedBufferStorage(m_Buffer, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
                             vertices.data(), 0);
        m_VertexArray = MakeTexturedVertexArray();
        glVertexArrayVertexBuffer(m_VertexArray, 0, m_Buffer, 0, sizeof(QuadVertex));
        std::vector<uint32_t> texels;
        for (int32_t y = 0; y < kTextureSize; ++y)
        {
            for (int32_t x = 0; x < kTextureSize; ++x)
            {
                texels.push_back(CheckerTexel(x, y));
            }
        }
        m_Texture = MakeGlTexture(kTextureSize, texels);
        // Sampled as the engine's simple materials sample: bilinear, clamped to the edge.
        glTextureParameteri(m_Texture, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTextureParameteri(m_Texture, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTextureParameteri(m_Texture, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTextureParameteri(m_Texture, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glViewport(0, 0, kWindowSize, kWindowSize);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glUseProgram(m_Program);
        const platform::gpu::Matrix identity = platform::gpu::Matrix::Identity();
        glProgramUniformMatrix4fv(m_Program, 0, 1, GL_TRUE, identity.elements.data());
    }

    PlainGlQuads(const PlainGlQuads&) = delete;
    PlainGlQuads& operator=(const PlainGlQuads&) = delete;

    ~PlainGlQuads()
    {
        if (!m_Context.IsOpen())
        {
            return;
        }
        glDeleteTextures(1, &m_Texture);
        glDeleteVertexArrays(1, &m_VertexArray);
        glDeleteBuffers(1, &m_Buffer);
        glDeleteProgram(m_Program);
    }

    // Also false when the first frame raises a GL error, so that the loop times real drawing.
    bool IsReady()
    {
        if (!m_Context.IsOpen() || m_Program == 0)
        {
            return false;
        }
        DrawFrame();
        return glGetError() == GL_NO_ERROR;
    }

    void DrawFrame()
    {
        m_Context.MakeCurrent();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(m_Program);
        glBindVertexArray(m_VertexArray);
        glBindTextureUnit(0, m_Texture);
        for (int32_t quad = 0; quad < kQuadCount; ++quad)
        {
            glDrawArrays(GL_TRIANGLE_STRIP, quad * kVerticesPerQuad, kVerticesPerQuad);
        }
        m_Context.Swap();
    }

private:
    PlainGlContext m_Context;
    GLuint m_Program = 0;
    GLuint m_Buffer = 0;
    GLuint m_VertexArray = 0;
    GLuint m_Texture = 0;
};

void PlainGlQuadsLoop(benchmark::State& state)
{
    const BenchGlWindow window(kWindowSize, kWindowSize);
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
    for (auto _ : state)
    {
        quads.DrawFrame();
    }
}

// The GL calls of a steady plain frame.
GlCallTally PrintPlainFrameGlCalls()
{
    const BenchGlWindow window(kWindowSize, kWindowSize);
    if (!window.IsOpen())
    {
        return {};
    }
    PlainGlQuads quads(window.Get());
    if (!quads.IsReady())
    {
        std::printf("plain GL: no OpenGL 4.5 context, no program or a GL error\n");
        return {};
    }
    const GlCallTally calls = CountGlCalls([&] { quads.DrawFrame(); });
    PrintGlCalls("plain GL, steady frame", calls, kQuadCount);
    return calls;
}

// One engine frame on a recording device (what the GL device is asked to do), then on OpenGL (what it
// asks of GL).
GlCallTally PrintEngineFrameCalls()
{
    const auto drawFrame = [](EngineQuads& quads) { quads.DrawFrame(); };
    PrintSteadyFrameCalls<EngineQuads>("engine, steady frame", kWindowSize, drawFrame);
    return PrintSteadyFrameGlCalls<EngineQuads>("engine on GL, steady frame", kWindowSize, kQuadCount,
                                                drawFrame);
}

constexpr int32_t kInterleavedRounds = 31;
constexpr int32_t kFramesPerBlock = 8;

void PrintRatio(const char* label, const FrameTimes& engine, const FrameTimes& plain, const FrameTimes& ratio)
{
    std::printf("%s: real %.2f ms / %.2f ms = %.2f, main thread CPU %.2f / %.2f = %.2f, process CPU %.2f / "
                "%.2f = %.2f\n",
                label, engine.real, plain.real, ratio.real, engine.mainThreadCpu, plain.mainThreadCpu,
                ratio.mainThreadCpu, engine.processCpu, plain.processCpu, ratio.processCpu);
}

// Both sides in windows of their own, drawn in turns.
void PrintInterleavedFrameTimes()
{
    const BenchGlWindow engineWindow(kWindowSize, kWindowSize);
    const BenchGlWindow plainWindow(kWindowSize, kWindowSize);
    const std::unique_ptr<Corvath::CDXGraphics> graphics =
        engineWindow.IsOpen() ? MakeWindowGraphics(engineWindow.Get(), kWindowSize, kWindowSize) : nullptr;
    if (graphics == nullptr || !plainWindow.IsOpen())
    {
        std::printf("in turns: no OpenGL device\n");
        return;
    }
    EngineQuads engine(*graphics);
    PlainGlQuads plain(plainWindow.Get());
    if (!engine.IsReady() || !plain.IsReady())
    {
        std::printf("in turns: the quads could not be made\n");
        return;
    }
    const InterleavedTimes times = TimeInterleaved([&] { engine.DrawFrame(); }, [&] { plain.DrawFrame(); },
                                                   kInterleavedRounds, kFramesPerBlock);
    std::printf("in turns, %d rounds of %d frames each, medians:\n", kInterleavedRounds, kFramesPerBlock);
    PrintRatio("engine / plain GL per frame", times.first, times.second, times.ratio);
}

void PrintFrameTimes(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    std::printf("\n%d quads a frame\n", kQuadCount);
    const GlCallTally engineCalls = PrintEngineFrameCalls();
    const GlCallTally plainCalls = PrintPlainFrameGlCalls();
    if (plainCalls.total > 0)
    {
        std::printf("engine / plain GL calls per frame: %.2f\n",
                    static_cast<double>(engineCalls.total) / static_cast<double>(plainCalls.total));
    }
    const auto engine = times.find(kEngine);
    const auto plain = times.find(kPlainGl);
    if (engine != times.end() && plain != times.end() && plain->second.cpu > 0 && plain->second.real > 0)
    {
        std::printf("one after the other: engine / plain GL per frame: CPU %.2f, real %.2f\n",
                    engine->second.cpu / plain->second.cpu, engine->second.real / plain->second.real);
    }
    PrintInterleavedFrameTimes();
}

} // namespace
BENCHMARK(PlainGlQuadsLoop)->Name(kPlainGl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(EngineQuadsOnGl)->Name(kEngine)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintFrameTimes);
}
