/*
 * Draws single controls on a recording graphics device and compares the primitives they issue, so
 * what a control shows is checked without looking at pixels. A test builds a control with its
 * factory function, puts it into a state and hands it to DrawCalls, which runs one scene around
 * the control's Draw and reduces the record to its DrawPrimitive entries. The expected lists are
 * made of two strings, a filled quad and a line outline. The lists are compared in order, so they
 * also fix what is drawn on top of what.
 */
#include "RecordingGraphics.h"

#include "Graphics/Texture.h"
#include "Interface/Control/Button.h"
#include "Interface/Control/CheckBox.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Interface.h"
#include "Interface/LabelledDesc.h"
#include "System/SystemClock.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// Controls drawn on the recording device; what is compared is the draw calls they make.
class RecordedDrawTest : public RecordingGraphics
{
protected:
    void TearDown() override
    {
        // The interface is destroyed first, so the test's own texture reference still holds while
        // the interface and what it owns go away. Tests that create no texture leave the pointer
        // null.
        m_Interface.reset();
        if (m_Texture != nullptr)
        {
            m_Texture->Release();
        }
    }

    // Runs a whole scene for one control and returns its draw calls in the order they were issued.
    // The scene checks are EXPECT and not ASSERT because an ASSERT cannot be used in a function
    // that returns a value.
    std::vector<std::string> DrawCalls(IFrame& control)
    {
        EXPECT_TRUE(Graphics().BeginScene());
        // Clearing after BeginScene drops what setup, an earlier DrawCalls and the scene start
        // recorded, so a second call in the same test does not see the first one's draws.
        Device().ClearCalls();
        control.Draw(Graphics());
        EXPECT_TRUE(Graphics().EndScene());
        EXPECT_TRUE(Graphics().Present());
        std::vector<std::string> draws;
        for (const platform::gpu::CallRecord& call : Calls())
        {
            if (call.function == "DrawPrimitive")
            {
                // The text holds the arguments and the result as well, so comparing strings also
                // checks the primitive type, the counts and that the device answered Ok.
                draws.push_back(call.ToString());
            }
        }
        return draws;
    }

    SystemClock m_Clock;
    std::unique_ptr<CInterface> m_Interface = std::make_unique<CInterface>(m_Clock, 0x1001u, kWidth, kHeight);
    ITexture* m_Texture = nullptr;
};

// Two triangles in a strip fill a rectangle; the four connected lines below go round one.
const std::string kQuad = "DrawPrimitive(TriangleStrip, 0, 2) = Ok";
const std::string kOutline = "DrawPrimitive(LineStrip, 0, 4) = Ok";

TEST_F(RecordedDrawTest, ATexturedButtonSkipsAStateWithoutATexture)
{
    m_Texture = Graphics().CreateTexture(4, 4, 1, false, false);
    ASSERT_NE(m_Texture, nullptr);
    STexturedButtonDesc desc;
    // Just the normal state gets a texture, which leaves the disabled state without one.
    desc.m_Textures[STATE_NORMAL] = m_Texture;
    auto* const button = static_cast<CTexturedButton*>(
        CreateTexturedButton(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 2.0f, 1.0f, &desc));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(DrawCalls(*button), std::vector<std::string>{kQuad});
    // The disabled state has no texture and draws nothing: the button does not fall back to the
    // normal texture.
    button->SetEnabled(false);
    EXPECT_TRUE(DrawCalls(*button).empty());
    // Enabled again before its texture is removed, so the second empty result comes from the
    // missing texture and not from the disabled state.
    button->SetEnabled(true);
    button->SetNormalTexture(nullptr);
    EXPECT_TRUE(DrawCalls(*button).empty());
}

// One check box state and the calls expected for it, in draw order. The name becomes part of the
// test's name, so it must be unique in the suite and made of letters and digits.
struct SMarkDrawCase
{
    const char* name;
    int32_t state;
    bool focused;
    std::vector<std::string> draws;
};

class CheckBoxDrawTest : public RecordedDrawTest, public testing::WithParamInterface<SMarkDrawCase>
{
};

TEST_P(CheckBoxDrawTest, DrawsTheBoxTheMarkForASetStateAndTheOutlineWhenFocused)
{
    auto* const box = static_cast<CCheckBox*>(
        CreateWireframeCheckBox(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 4.0f, 1.0f, nullptr));
    ASSERT_NE(box, nullptr);
    box->SetState(GetParam().state);
    if (GetParam().focused)
    {
        // Focus is given through the interface, which tracks the focused frame, and before
        // drawing, since the focus outline depends on it.
        m_Interface->SetFocus(box);
    }
    EXPECT_EQ(DrawCalls(*box), GetParam().draws);
}

// The box outline comes first, then the mark's quad, then the focus outline. States 1 and -1 give
// the same calls here, so these cases show that a mark is drawn but not which one.
INSTANTIATE_TEST_SUITE_P(States, CheckBoxDrawTest,
                         testing::Values(SMarkDrawCase{"Unchecked", 0, false, {kOutline}},
                                         SMarkDrawCase{"Checked", 1, false, {kOutline, kQuad}},
                                         SMarkDrawCase{"Indeterminate", -1, false, {kOutline, kQuad}},
                                         SMarkDrawCase{"FocusedUnchecked", 0, true, {kOutline, kOutline}}),
                         [](const testing::TestParamInfo<SMarkDrawCase>& info)
                         { return std::string(info.param.name); });

// One combination of the two independent row flags with its expected calls; an empty list means
// that the row draws nothing at all.
struct SRowDrawCase
{
    const char* name;
    bool selected;
    bool focused;
    std::vector<std::string> draws;
};

class ListElementDrawTest : public RecordedDrawTest, public testing::WithParamInterface<SRowDrawCase>
{
};

TEST_P(ListElementDrawTest, FillsWhileSelectedAndOutlinesWhileFocused)
{
    auto* const row = static_cast<CListElement*>(
        CreateWireframeListElement(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 4.0f, 1.0f, nullptr));
    ASSERT_NE(row, nullptr);
    row->SetSelected(GetParam().selected);
    if (GetParam().focused)
    {
        m_Interface->SetFocus(row);
    }
    EXPECT_EQ(DrawCalls(*row), GetParam().draws);
}

// With both flags set the fill must precede the outline, otherwise the quad would be painted over
// the line.
INSTANTIATE_TEST_SUITE_P(States, ListElementDrawTest,
                         testing::Values(SRowDrawCase{"Idle", false, false, {}},
                                         SRowDrawCase{"Selected", true, false, {kQuad}},
                                         SRowDrawCase{"Focused", false, true, {kOutline}},
                                         SRowDrawCase{"Both", true, true, {kQuad, kOutline}}),
                         [](const testing::TestParamInfo<SRowDrawCase>& info)
                         { return std::string(info.param.name); });

// A count is enough here because background and mark are both drawn as the same quad.
struct STexturedMarkCase
{
    int32_t state;
    size_t draws;
};

class TexturedCheckBoxDrawTest : public RecordedDrawTest,
                                 public testing::WithParamInterface<STexturedMarkCase>
{
};

// Only the background and the checked mark have textures: the background always draws, the mark only for
// the checked state (no mark at all for a state other than 0, 1 and -1).
TEST_P(TexturedCheckBoxDrawTest, DrawsTheMarkOfTheStateWhenItHasATexture)
{
    m_Texture = Graphics().CreateTexture(4, 4, 1, false, false);
    ASSERT_NE(m_Texture, nullptr);
    STexturedCheckBoxDesc desc;
    desc.m_Textures[STATE_NORMAL] = m_Texture;
    // The marks for the other states stay without a texture. Sharing one texture with the
    // background is harmless, as the compared text does not name the texture.
    desc.m_MarkTextures[MARK_CHECKED] = m_Texture;
    auto* const box = static_cast<CTexturedCheckBox*>(
        CreateTexturedCheckBox(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 4.0f, 1.0f, &desc));
    ASSERT_NE(box, nullptr);
    box->SetState(GetParam().state);
    // The parentheses build a list of that many copies of kQuad: 2 gives a background and a mark,
    // 1 the background alone.
    EXPECT_EQ(DrawCalls(*box), std::vector<std::string>(GetParam().draws, kQuad));
}

// State 1 adds its mark to the background, giving 2. State -1 has a mark without a texture and 5
// has no mark, so both stay at 1.
INSTANTIATE_TEST_SUITE_P(States, TexturedCheckBoxDrawTest,
                         testing::Values(STexturedMarkCase{0, 1}, STexturedMarkCase{1, 2},
                                         STexturedMarkCase{-1, 1}, STexturedMarkCase{5, 1}));

} // namespace
