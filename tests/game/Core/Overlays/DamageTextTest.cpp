/*
 * Checks the floating damage number: the text it lays out, how its size and position change with
 * age, and that drawing it leaves the graphics state alone. The fixture builds a font from glyph
 * bytes made in memory, and the tests hand that font to the text under test. Update advances the
 * age, on which DrawScale and the drift depend.
 */
#include "Core/Overlays/DamageText.h"

#include "FontTestFile.h"
#include "RecordingGraphics.h"

#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

namespace
{

class DamageTextTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        Corvath::CXFNTFile file;
        // The bytes need a name of their own, because the span passed to Read only views them.
        const std::string bytes = FontFileBytes(TestGlyphs());
        ASSERT_TRUE(file.Read(std::as_bytes(std::span(bytes)), "test.xfnt"));
        m_Font = Corvath::IGraphicsFactory::Instance()->CreateFont("missing.xfnt");
        ASSERT_NE(m_Font, nullptr);
        m_Font->LoadGlyphs(file);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion stopped SetUp early, and the font may then still be
        // null.
        if (m_Font != nullptr)
        {
            m_Font->Release();
        }
    }

    Corvath::CFont* m_Font = nullptr;
};

TEST_F(DamageTextTest, ShowsTheMagnitudeOrAWordInItsColour)
{
    // One text serves all the cases, so each call must fully replace what the one before it left,
    // including the number when a word is shown.
    CDamageText text(m_Font);
    const struct
    {
        std::function<void(CDamageText&)> show;
        const char* laidOut;
        int32_t shownValue;
    } cases[] = {
        {[](CDamageText& t) { t.Start(-42, 1.0f, 0xFF00FF00u, {}, {}); }, "<0xFF00FF00>42", 42},
        {[](CDamageText& t) { t.Start(7, 1.0f, 0x80FF0000u, {}, {}); }, "<0x80FF0000>7", 7},
        {[](CDamageText& t) { t.SetText("Miss", 0xFFFFFFFFu); }, "<0xFFFFFFFF>Miss", -1},
        {[](CDamageText& t) { t.SetNumber(-1250, 0xFF0000FFu); }, "<0xFF0000FF>1250", 1250},
        {[](CDamageText& t) { t.SetNumber(INT32_MIN, 0xFF0000FFu); }, "<0xFF0000FF>2147483647", INT32_MAX},
    };
    // A word reports -1 as its value. INT32_MIN has no positive counterpart in 32 bits, so its
    // magnitude is expected to stop at INT32_MAX.
    for (const auto& c : cases)
    {
        c.show(text);
        EXPECT_EQ(text.GetText(), c.laidOut);
        EXPECT_EQ(text.GetShownValue(), c.shownValue) << c.laidOut;
    }
}

// The expected scale is the full size times sqrt(sin(pi * age / life)). At age 0.25 of a 1 s life
// that is 2 * sqrt(0.7071), about 1.68. Past the end the sine turns negative and its root would be
// NaN, hence the separate check.
TEST_F(DamageTextTest, SwellsAndShrinksOverItsLifeWhileDrifting)
{
    CDamageText text(m_Font);
    text.Start(10, 2.0f, 0xFFFFFFFFu, {1.0f, 2.0f, 0.0f}, {4.0f, -2.0f, 0.0f});
    const struct
    {
        float dt;
        float scale;
        bool over;
    } steps[] = {
        {0.0f, 0.0f, false},  {0.25f, 2.0f * std::sqrt(std::sin(3.14159265f / 4.0f)), false},
        {0.25f, 2.0f, false}, // full size at half its life
        {0.5f, 0.0f, true},   // and nothing at its end
        {0.5f, 0.0f, true},   // past it, still nothing rather than a broken size
    };
    float age = 0.0f;
    for (const auto& step : steps)
    {
        age += step.dt;
        EXPECT_EQ(text.Update(step.dt), step.over) << age;
        EXPECT_NEAR(text.DrawScale(), step.scale, 1e-3f) << age;
        EXPECT_FALSE(std::isnan(text.DrawScale())) << age;
    }
    // The steps add up to 1.5 s, so the drift is expected to go on past the life of 1 s: x = 1 + 6
    // = 7 and y = 2 - 3 = -1.
    EXPECT_NEAR(text.GetPosition().x, 1.0f + 4.0f * 1.5f, 1e-4f);
    EXPECT_NEAR(text.GetPosition().y, 2.0f - 2.0f * 1.5f, 1e-4f);
}

TEST_F(DamageTextTest, ALifetimeOfZeroIsOverAtOnceAndDrawnAtNoSize)
{
    CDamageText text(m_Font);
    // Age over lifetime would be 0 / 0 here, so this lifetime needs an answer that does not come
    // from the division. Start must keep the lifetime set before it.
    text.SetLifetime(0.0f);
    text.Start(5, 1.0f, 0xFFFFFFFFu, {}, {});
    EXPECT_TRUE(text.Update(0.0f));
    EXPECT_EQ(text.DrawScale(), 0.0f);
}

TEST_F(DamageTextTest, DrawingLeavesTheWorldMatrixAsItWas)
{
    CDamageText text(m_Font);
    text.Start(5, 1.0f, 0xFFFFFFFFu, {3.0f, 4.0f, 0.0f}, {});
    text.Update(0.5f);
    // The text stands away from the origin, so a placement left behind by Draw would show up as a
    // changed matrix.
    const platform::gpu::Matrix before = Graphics().GetWorldMatrix();
    text.Draw(Graphics(), 0.5f);
    EXPECT_EQ(Graphics().GetWorldMatrix(), before);
}

} // namespace
