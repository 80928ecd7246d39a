/*
 * Checks that a standard static text passes its description, size and later changes on to the text
 * object that lays it out. One test runs with the height limit on and off.
 */
#include "RecordingGraphics.h"

#include "Graphics/Font.h"
#include "Graphics/Text.h"
#include "Interface/Control/StaticText.h"
#include "Interface/FrameDesc.h"
#include "Interface/Interface.h"
#include "System/SystemClock.h"

#include <memory>

namespace
{

using namespace Corvath;

struct SLayoutCase
{
    bool heightLimited;
    float boxHeight;
};

// Static texts laid out by the graphics factory's text objects on the recording device.
class StaticTextLayoutTest : public RecordingGraphics, public testing::WithParamInterface<SLayoutCase>
{
protected:
    // The interface, and with it the text using the font, goes before the test's font reference.
    void TearDown() override
    {
        m_Interface.reset();
        m_Font->Release();
    }

    SystemClock m_Clock;
    std::unique_ptr<CInterface> m_Interface = std::make_unique<CInterface>(m_Clock, 0x1001u, kWidth, kHeight);
    CFont* m_Font = new CFont();
};

TEST_P(StaticTextLayoutTest, TheBoxIsTheFrameWithItsHeightOnlyWhileLimited)
{
    SFrameDesc desc;
    desc.m_Font = m_Font;
    desc.m_Text = "Options";
    desc.m_AlignX = 1;
    desc.m_TextScale = 2.0f;
    auto* const text = dynamic_cast<CStandardStaticText*>(
        m_Interface->GetFactory()->CreateStaticText(&desc, m_Interface.get(), 0.0f, 0.0f, 6.0f, 3.0f));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetTextObject(), nullptr);
    // The frame is 6 x 3 in both cases. With the limit on the box takes the frame's height of 3,
    // with it off the height is 0, while the width stays 6 either way.
    text->SetHeightLimited(GetParam().heightLimited);
    const STextBox& box = text->GetTextObject()->GetBox();
    EXPECT_EQ(box.m_Width, 6.0f);
    EXPECT_EQ(box.m_Height, GetParam().boxHeight);
    EXPECT_EQ(box.m_Scale, 2.0f);
    EXPECT_EQ(box.m_LineAlignment, 1);
    EXPECT_EQ(text->GetTextObject()->GetText(), "Options");

    // Resizing and changing the string must reach the existing text object at once, without a draw
    // or update in between.
    text->SetSize(8.0f, 4.0f);
    EXPECT_EQ(text->GetTextObject()->GetBox().m_Width, 8.0f);
    text->SetString("Back");
    EXPECT_EQ(text->GetTextObject()->GetText(), "Back");
    EXPECT_STREQ(text->GetText(), "Back");
}

INSTANTIATE_TEST_SUITE_P(Limits, StaticTextLayoutTest,
                         testing::Values(SLayoutCase{true, 3.0f}, SLayoutCase{false, 0.0f}));

} // namespace
