#pragma once

#include "DeviceStateFixture.h"
#include "FontTestFile.h"

#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/Text.h"
#include "Graphics/TextVertex.h"

#include <span>
#include <string>
#include <vector>

// One glyph quad as a text wrote it.
struct SQuad
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float depth = 0.0f;
    platform::gpu::Color colour = 0;
};

// The recording graphics object with the test font (TestGlyphs) and a narrow and a wide text object that use
// it, made by the graphics factory.
class TextFixture : public DeviceStateFixture
{
protected:
    void SetUp() override
    {
        DeviceStateFixture::SetUp();
        Corvath::CXFNTFile file;
        const std::string bytes = FontFileBytes(TestGlyphs());
        ASSERT_TRUE(file.Read(std::as_bytes(std::span(bytes)), "test.xfnt"));
        m_Font = Held<Corvath::CFont>::Adopt(Factory().CreateFont("missing.xfnt"));
        ASSERT_NE(m_Font, nullptr);
        m_Font->LoadGlyphs(file);
        m_Text = Held<Corvath::CText<char>>::Adopt(Factory().CreateText(0));
        m_WideText = Held<Corvath::CText<char16_t>>::Adopt(Factory().CreateWideText(0));
        ASSERT_NE(m_Text, nullptr);
        ASSERT_NE(m_WideText, nullptr);
        m_Text->SetFont(m_Font.Get());
        m_WideText->SetFont(m_Font.Get());
    }

    static Corvath::IGraphicsFactory& Factory() { return *Corvath::IGraphicsFactory::Instance(); }

    // Left-aligned in a box of that width with no height limit, at scale 1, tags hidden.
    bool LayOut(const std::string& text, float boxWidth, int32_t lineAlignment = Corvath::kAlignLeft)
    {
        return m_Text->SetText(text, boxWidth, 0.0f, 1.0f, lineAlignment, 0, 0, 0, false);
    }

    // The quads of a text's last layout, in the order written.
    template <typename Char> static std::vector<SQuad> QuadsOf(const Corvath::CText<Char>& text)
    {
        std::vector<SQuad> quads;
        if (text.GetVertexBuffer() == nullptr)
        {
            return quads;
        }
        const auto* const vertices = static_cast<const Corvath::STextVertex*>(text.GetVertexBuffer()->Lock());
        for (int32_t glyph = 0; glyph < text.GetGlyphCount(); ++glyph)
        {
            const Corvath::STextVertex* const quad = vertices + Corvath::kVerticesPerGlyph * glyph;
            quads.push_back(
                {quad[0].m_X, quad[1].m_X, quad[0].m_Y, quad[2].m_Y, quad[0].m_Z, quad[0].m_Colour});
        }
        text.GetVertexBuffer()->Unlock();
        return quads;
    }

    Held<Corvath::CFont> m_Font;
    Held<Corvath::CText<char>> m_Text;
    Held<Corvath::CText<char16_t>> m_WideText;
};
