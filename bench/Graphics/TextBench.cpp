// 2,000 lines of 40 visible characters with colour tags between their words, each its own text object,
// laid out and drawn every frame: per line SetText (the full layout: tags, line breaking, quads) and
// DrawRenderable under the line's world matrix. Next to it the plain baseline writes the same 40 glyph quads
// per line straight into a vertex buffer of its own, one fixed advance per character and no tags or line
// breaking, and draws it the same way. Both run on OpenGL in a window of their own; prints the CPU time per
// frame of both and their ratio.

#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Text.h"
#include "Graphics/TextVertex.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "BenchGraphics.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

constexpr int32_t kWindowSize = 512;
constexpr int32_t kLineCount = 2000;
constexpr int32_t kCharactersPerLine = 40;
constexpr int32_t kColumns = 4;
constexpr int32_t kRows = kLineCount / kColumns;
constexpr int32_t kPageColumns = 16;
constexpr int32_t kPageRows = 6;
constexpr int32_t kCellPixels = 16;
constexpr int32_t kTriangleList = 4;
const char* const kLaidOut = "LaidOutText";
const char* const kPlain = "PlainQuads";

// Each glyph a cell of a 16 x 6 grid on the page, in character order.
Corvath::CXFNTFile GridFont()
{
    Corvath::GlyphTable glyphs{};
    for (size_t index = 0; index < glyphs.size(); ++index)
    {
        const float column = static_cast<float>(index % kPageColumns);
        const float row = static_cast<float>(index / kPageColumns);
        glyphs[index] = {column / kPageColumns, row / kPageRows, (column + 1.0f) / kPageColumns,
                         (row + 1.0f) / kPageRows};
    }
    std::string bytes = "XF01";
    for (const Corvath::STextureRect& glyph : glyphs)
    {
        for (const float value : {glyph.m_U0, glyph.m_V0, glyph.m_U1, glyph.m_V1})
        {
            const auto* const raw = reinterpret_cast<const char*>(&value);
            bytes.append(raw, sizeof(value));
        }
    }
    Corvath::CXFNTFile file;
    file.Read(std::as_bytes(std::span(bytes)), "grid.xfnt");
    return file;
}

// Line i: eight words of four letters and a space (the last without), each word after a colour tag, 40
// visible characters in all.
std::string TaggedLine(int32_t line)
{
    static const std::array<const char*, 4> kTags = {"<red>", "<0xFF00FF00>", "<Yellow>", "<white>"};
    std::string text;
    for (int32_t word = 0; word < 8; ++word)
    {
        text += kTags[static_cast<size_t>(line + word) % kTags.size()];
        for (int32_t letter = 0; letter < 4; ++letter)
        {
            text += static_cast<char>('A' + (line * 7 + word * 3 + letter) % 58);
        }
        text += word < 7 ? " " : "!";
    }
    return text;
}

// The line's place in a grid of four columns, a line's 40 units scaled to a quarter of the window.
platform::gpu::Matrix LineWorld(int32_t line)
{
    constexpr float kUnit = 0.5f / kCharactersPerLine;
    platform::gpu::Matrix world = platform::gpu::Matrix::Identity();
    world.At(0, 0) = kUnit;
    world.At(1, 1) = kUnit;
    world.At(3, 0) = -0.75f + 0.5f * static_cast<float>(line % kColumns);
    world.At(3, 1) = 1.0f - 2.0f * static_cast<float>(line / kColumns) / kRows;
    return world;
}

// What both paths share: the font with its page and the lines' texts and places.
class TextScene
{
public:
    explicit TextScene(Corvath::CDXGraphics& graphics) : m_Graphics(graphics)
    {
        m_Font = Corvath::IGraphicsFactory::Instance()->CreateFont("no file: the glyphs follow");
        m_Page = graphics.CreateTexture(kPageColumns * kCellPixels, kPageRows * kCellPixels, 1, false, false);
        if (m_Font == nullptr || m_Page == nullptr)
        {
            return;
        }
        m_Font->LoadGlyphs(GridFont());
        FillPage();
        m_Font->SetTexture(m_Page);
        for (int32_t line = 0; line < kLineCount; ++line)
        {
            m_Lines.push_back(TaggedLine(line));
            m_Worlds.push_back(LineWorld(line));
        }
    }

    TextScene(const TextScene&) = delete;
    TextScene& operator=(const TextScene&) = delete;

    virtual ~TextScene()
    {
        for (Corvath::IResource* const resource :
             {static_cast<Corvath::IResource*>(m_Font), static_cast<Corvath::IResource*>(m_Page)})
        {
            if (resource != nullptr)
            {
                resource->Release();
            }
        }
    }

    bool IsFontReady() const { return m_Font != nullptr && m_Page != nullptr; }

protected:
    Corvath::CDXGraphics& m_Graphics;
    Corvath::CFont* m_Font = nullptr;
    Corvath::ITexture* m_Page = nullptr;
    std::vector<std::string> m_Lines;
    std::vector<platform::gpu::Matrix> m_Worlds;

private:
    void FillPage()
    {
        const Corvath::SLockedRect* const locked = m_Page->Lock();
        if (locked == nullptr)
        {
            return;
        }
        for (int32_t y = 0; y < m_Page->GetHeight(); ++y)
        {
            auto* const row = reinterpret_cast<uint32_t*>(static_cast<std::byte*>(locked->m_Bits) +
                                                          static_cast<ptrdiff_t>(y) * locked->m_Pitch);
            for (int32_t x = 0; x < m_Page->GetWidth(); ++x)
            {
                row[x] = ((x / 2 + y / 2) % 2 == 0) ? 0xFFFFFFFFu : 0x00FFFFFFu;
            }
        }
        m_Page->Unlock();
    }
};

// The engine's way: a text object per line, laid out again every frame.
class LaidOutText : public TextScene
{
public:
    explicit LaidOutText(Corvath::CDXGraphics& graphics) : TextScene(graphics)
    {
        for (int32_t line = 0; line < kLineCount && IsFontReady(); ++line)
        {
            Corvath::CText<char>* const text =
                Corvath::IGraphicsFactory::Instance()->CreateText(kCharactersPerLine);
            if (text == nullptr)
            {
                return;
            }
            text->SetFont(m_Font);
            m_Texts.push_back(text);
        }
    }

    ~LaidOutText() override
    {
        for (Corvath::CText<char>* const text : m_Texts)
        {
            text->Release();
        }
    }

    bool IsReady() const { return m_Texts.size() == kLineCount; }

    void DrawFrame()
    {
        m_Graphics.BeginScene();
        for (size_t line = 0; line < m_Texts.size(); ++line)
        {
            Corvath::CText<char>& text = *m_Texts[line];
            text.SetText(m_Lines[line], 2.0f * kCharactersPerLine, 0.0f, 1.0f, Corvath::kAlignLeft, 0, 0, 0,
                         false);
            m_Graphics.SetWorldMatrix(m_Worlds[line]);
            m_Graphics.DrawRenderable(text);
        }
        m_Graphics.EndScene();
        m_Graphics.Present();
    }

private:
    std::vector<Corvath::CText<char>*> m_Texts;
};

// The baseline: the same quads written by a plain loop into a buffer per line, drawn with the font's
// material.
class PlainQuads : public TextScene
{
public:
    explicit PlainQuads(Corvath::CDXGraphics& graphics) : TextScene(graphics)
    {
        m_VertexType = graphics.GetVertexType(Corvath::PositionColorTexCoordLayout());
        for (int32_t line = 0; line < kLineCount && IsFontReady() && m_VertexType != nullptr; ++line)
        {
            Corvath::IVertexBuffer* const buffer = graphics.CreateVertexBuffer(
                Corvath::kVerticesPerGlyph * kCharactersPerLine, Corvath::kPositionColorTexCoordVertexSize);
            if (buffer == nullptr)
            {
                return;
            }
            m_Buffers.push_back(buffer);
            m_Visible.push_back(VisibleCharacters(m_Lines[static_cast<size_t>(line)]));
        }
    }

    ~PlainQuads() override
    {
        for (Corvath::IVertexBuffer* const buffer : m_Buffers)
        {
            buffer->Release();
        }
        if (m_VertexType != nullptr)
        {
            m_VertexType->Release();
        }
    }

    bool IsReady() const { return m_Buffers.size() == kLineCount; }

    void DrawFrame()
    {
        m_Graphics.BeginScene();
        for (size_t line = 0; line < m_Buffers.size(); ++line)
        {
            const int32_t quads = WriteLine(*m_Buffers[line], m_Visible[line]);
            m_Graphics.SetWorldMatrix(m_Worlds[line]);
            m_Graphics.SetOldMaterial(&m_Font->GetMaterial(), false);
            m_Graphics.SetVertexType(m_VertexType);
            m_Graphics.SetStreamSource(0, m_Buffers[line]);
            m_Graphics.DrawPrimitives(kTriangleList, 0, 2 * quads);
        }
        m_Graphics.EndScene();
        m_Graphics.Present();
    }

private:
    // The line without its tags.
    static std::string VisibleCharacters(const std::string& text)
    {
        std::string visible;
        bool inTag = false;
        for (const char character : text)
        {
            inTag = character == '<' || (inTag && character != '>');
            if (!inTag && character != '>')
            {
                visible += character;
            }
        }
        return visible;
    }

    // One quad per character with a glyph, a fixed advance per character; the number of quads.
    int32_t WriteLine(Corvath::IVertexBuffer& buffer, const std::string& visible) const
    {
        auto* const vertices = static_cast<Corvath::STextVertex*>(buffer.Lock());
        if (vertices == nullptr)
        {
            return 0;
        }
        int32_t quads = 0;
        for (size_t index = 0; index < visible.size(); ++index)
        {
            const Corvath::STextureRect* const glyph =
                m_Font->FindGlyph(static_cast<uint8_t>(visible[index]));
            if (glyph == nullptr)
            {
                continue;
            }
            const float left = static_cast<float>(index);
            Corvath::WriteGlyphQuad({left, left + 1.0f, 1.0f, 0.0f, *glyph, 0xFFFFFFFF}, 0.0f,
                                    vertices + Corvath::kVerticesPerGlyph * quads);
            ++quads;
        }
        buffer.Unlock();
        return quads;
    }

    Corvath::IVertexType* m_VertexType = nullptr;
    std::vector<Corvath::IVertexBuffer*> m_Buffers;
    std::vector<std::string> m_Visible;
};

template <typename Scene> void FramesOnGl(benchmark::State& state)
{
    TimeFramesOnGl<Scene>(state, kWindowSize, [](Scene& scene) { scene.DrawFrame(); });
}

void PrintFrameTimes(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto laidOut = times.find(kLaidOut);
    const auto plain = times.find(kPlain);
    if (laidOut == times.end() || plain == times.end() || plain->second.cpu <= 0)
    {
        return;
    }
    std::printf("\n%d lines of %d characters with colour tags\n", kLineCount, kCharactersPerLine);
    std::printf("CPU per frame: laid out %.3f ms, plain quads %.3f ms; laid out / plain %.2f\n",
                laidOut->second.cpu, plain->second.cpu, laidOut->second.cpu / plain->second.cpu);
}

} // namespace

BENCHMARK(FramesOnGl<PlainQuads>)->Name(kPlain)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(FramesOnGl<LaidOutText>)->Name(kLaidOut)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintFrameTimes);
}
