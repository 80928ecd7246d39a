/*
 * Checks what the textured versions of the controls send to the recording device. The base fixture
 * makes looks without textures, which must lay out their children yet draw nothing. The derived
 * fixture adds one shared texture and a default font, then reduces the device's record to short
 * strings that the tests count or compare in order. Those tests cover the number of quads per
 * look, clamped sampling, the drawing order of a text field, and a radial node that lacks a
 * texture for its state.
 */
#include "FontTestFile.h"
#include "RecordingGraphics.h"

#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/XFNTFile.h"
#include "Interface/Control/EditableText.h"

#include "Interface/Control/Dialog.h"
#include "Interface/Control/GroupBox.h"
#include "Interface/Control/ProgressBar.h"
#include "Interface/Control/RadialMenu.h"
#include "Interface/Control/Slider.h"
#include "Interface/Control/TitleBar.h"
#include "Interface/DialogDesc.h"
#include "Interface/EditableTextDesc.h"
#include "Interface/GroupBoxDesc.h"
#include "Interface/Interface.h"
#include "Interface/ProgressBarDesc.h"
#include "Interface/SliderDesc.h"
#include "Interface/TitleBarDesc.h"
#include "System/SystemClock.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace Corvath;

// Textured looks made without descriptions have no textures: they lay out their parts but draw nothing.
class TexturedLooksTest : public RecordingGraphics
{
protected:
    void TearDown() override { m_Interface.reset(); }

    // Clears the record first, so only this frame's own drawing is counted. Matching the start of
    // the name takes in each kind of draw call, not just DrawPrimitive.
    size_t DrawCalls(IFrame& frame)
    {
        Device().ClearCalls();
        frame.Draw(Graphics());
        size_t count = 0;
        for (const platform::gpu::CallRecord& call : Device().GetCalls())
        {
            count += call.function.rfind("Draw", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    SystemClock m_Clock;
    std::unique_ptr<CInterface> m_Interface = std::make_unique<CInterface>(m_Clock, 0x1001u, kWidth, kHeight);
};

TEST_F(TexturedLooksTest, WithoutTexturesNothingIsDrawn)
{
    using Creator = IFrame* (*)(CInterface*, IFrame*, float, float, float, float, const SFrameDesc*);
    const Creator creators[] = {&CreateTexturedDialog,        &CreateTexturedGroupBox,
                                &CreateTexturedProgressBar,   &CreateTexturedSlider,
                                &CreateTexturedTitleBar,      &CreateTexturedRadialMenu,
                                &CreateTexturedRadialMenuNode};
    // A null description leaves each look without textures. The type name in the message tells
    // which creator failed, as the loop has no other label.
    for (const Creator creator : creators)
    {
        IFrame* const frame = creator(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 6.0f, 4.0f, nullptr);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(DrawCalls(*frame), 0u) << typeid(*frame).name();
    }
}

TEST_F(TexturedLooksTest, ADialogWithoutTexturesStillLaysOutItsChildren)
{
    auto* const dialog = dynamic_cast<CTexturedDialog*>(
        CreateTexturedDialog(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 20.0f, 10.0f, nullptr));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetTitleBar(), nullptr);
    EXPECT_FLOAT_EQ(dialog->GetTitleBar()->GetWidth(), 20.0f);
    dialog->SetSize(24.0f, 12.0f);
    EXPECT_FLOAT_EQ(dialog->GetTitleBar()->GetWidth(), 24.0f);
    // The client frame gives up the edge on both sides: 24 - 2 x 0.25 = 23.5. The title bar keeps
    // the full width of 24. The edges take their room even though they have no textures to draw.
    EXPECT_FLOAT_EQ(dialog->GetClientFrame()->GetWidth(), 23.5f);
    EXPECT_EQ(DrawCalls(*dialog), 0u);
}

// Looks given one small texture in each of their slots, and a font of square glyphs for the texts.
class TexturedLooksWithTexturesTest : public TexturedLooksTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because creating the texture needs the graphics it
        // prepares.
        TexturedLooksTest::SetUp();
        m_Texture = Graphics().CreateTexture(2, 2, 1, false, false);
        ASSERT_NE(m_Texture, nullptr);
        CXFNTFile file;
        const std::string bytes = FontFileBytes(TestGlyphs());
        ASSERT_TRUE(file.Read(std::as_bytes(std::span(bytes)), "test.xfnt"));
        m_Font = IGraphicsFactory::Instance()->CreateFont("test.xfnt");
        ASSERT_NE(m_Font, nullptr);
        m_Font->LoadGlyphs(file);
        // Set before a test makes its frames, so that captions and fields created without a font
        // of their own have glyphs to draw with.
        m_Interface->GetFactory()->SetDefaultFont(m_Font);
    }
    void TearDown() override
    {
        // The base tear-down destroys the interface and its frames, so the font and texture are
        // released only once those users are gone.
        TexturedLooksTest::TearDown();
        m_Font->Release();
        m_Texture->Release();
    }

    // Copies the bare pointer into each slot and adds no reference; the fixture's single reference
    // has to outlast the description.
    template <size_t Count> void FillAll(std::array<ITexture*, Count>& textures) { textures.fill(m_Texture); }

    // The calls that say what was drawn: each draw, the stride of each vertex stream set and each clearing
    // of stage 0's texture; drawn as the interface draws, inside a scene.
    std::vector<std::string> DrawnBy(const std::function<void()>& draw)
    {
        // A scene must be open before the draw. The record is cleared after opening it and read
        // before closing it, so neither step shows up in the result.
        EXPECT_TRUE(Graphics().BeginScene());
        Device().ClearCalls();
        draw();
        std::vector<std::string> drawn;
        for (const platform::gpu::CallRecord& call : Device().GetCalls())
        {
            const std::string text = call.ToString();
            if (call.function == "DrawPrimitive")
            {
                drawn.push_back(text);
            }
            else if (call.function == "SetStreamSource")
            {
                // The stride is the last argument, so the two characters after the last comma and
                // space are taken: a call ending in ", 24) = Ok" becomes "stride 24". This reads
                // two-digit strides only.
                drawn.push_back("stride " + text.substr(text.rfind(", ") + 2, 2));
            }
            else if (call.function == "SetTexture" && text.find("VertexBuffer") == std::string::npos &&
                     text.find("Texture#") == std::string::npos)
            {
                // A texture being bound names an object and is left out on purpose: the result
                // tells where a texture is taken away, not which one is set.
                drawn.push_back("stage 0 cleared");
            }
        }
        EXPECT_TRUE(Graphics().EndScene());
        EXPECT_TRUE(Graphics().Present());
        return drawn;
    }
    std::vector<std::string> DrawnBy(IFrame& frame)
    {
        return DrawnBy([&] { frame.Draw(Graphics()); });
    }
    static size_t Count(const std::vector<std::string>& calls, const std::string& call)
    {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }

    ITexture* m_Texture = nullptr;
    CFont* m_Font = nullptr;
};

// Two triangles in a strip starting at vertex 0 share an edge and form one rectangle, so counting
// this string counts the textured pieces drawn.
const std::string kQuad = "DrawPrimitive(TriangleStrip, 0, 2) = Ok";

struct SFullLookCase
{
    const char* name;
    // Builds the look only when its case runs, so creation and drawing both fall under that case's
    // trace. The function type also turns the different frame pointers the lambdas return into
    // IFrame*.
    std::function<IFrame*(ITexture*, CInterface&)> make;
    size_t quads;
};

TEST_F(TexturedLooksWithTexturesTest, WithEveryTextureEachLookDrawsEachOfItsParts)
{
    const SFullLookCase cases[] = {
        {"dialog: centre, four edges, four corners",
         [](ITexture* texture, CInterface& ui)
         {
             // The description ends with the lambda, so the look must have taken over what it
             // needs from it before the creator returns. The same holds for the cases below.
             SDialogDesc desc;
             desc.m_Textures.fill(texture);
             desc.m_EdgeTextures.fill(texture);
             return CreateTexturedDialog(&ui, &ui, 0.0f, 0.0f, 6.0f, 4.0f, &desc);
         },
         9},
        {"group box: centre, four edges, four corners",
         [](ITexture* texture, CInterface& ui)
         {
             SGroupBoxDesc desc;
             desc.m_Textures.fill(texture);
             desc.m_EdgeTextures.fill(texture);
             return CreateTexturedGroupBox(&ui, &ui, 0.0f, 0.0f, 6.0f, 4.0f, &desc);
         },
         9},
        {"progress bar: background, fill, four edges, four corners",
         [](ITexture* texture, CInterface& ui)
         {
             SProgressBarDesc desc;
             desc.m_Textures.fill(texture);
             desc.m_PieceTextures.fill(texture);
             return CreateTexturedProgressBar(&ui, &ui, 0.0f, 0.0f, 6.0f, 1.0f, &desc);
         },
         10},
        {"slider: track and knob",
         [](ITexture* texture, CInterface& ui)
         {
             SSliderDesc desc;
             desc.m_Textures.fill(texture);
             desc.m_KnobTextures.fill(texture);
             return CreateTexturedSlider(&ui, &ui, 0.0f, 0.0f, 6.0f, 1.0f, &desc);
         },
         2},
        {"title bar",
         [](ITexture* texture, CInterface& ui)
         {
             STexturedTitleBarDesc desc;
             desc.m_Textures.fill(texture);
             return CreateTexturedTitleBar(&ui, &ui, 0.0f, 0.0f, 6.0f, 1.0f, &desc);
         },
         1},
        {"radial menu's disc",
         [](ITexture* texture, CInterface& ui)
         {
             // Made with no parent, no size and no description; the radius and the texture are
             // then set through the menu's own methods.
             auto* const menu = static_cast<CTexturedRadialMenu*>(
                 CreateTexturedRadialMenu(&ui, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, nullptr));
             menu->SetRadius(2.0f, true);
             menu->SetTexture(texture);
             return menu;
         },
         1},
        {"radial node",
         [](ITexture* texture, CInterface& ui)
         {
             // All four state textures are set, yet one quad is expected: a node draws the texture
             // of its current state alone.
             auto* const node = static_cast<CTexturedRadialMenuNode*>(
                 CreateTexturedRadialMenuNode(&ui, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, nullptr));
             node->SetSize(1.0f, 1.0f);
             node->SetNormalTexture(texture);
             node->SetFocusTexture(texture);
             node->SetDisabledTexture(texture);
             node->SetHoverTexture(texture);
             return node;
         },
         1},
    };
    for (const SFullLookCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        IFrame* const frame = c.make(m_Texture, *m_Interface);
        ASSERT_NE(frame, nullptr);
        const std::vector<std::string> drawn = DrawnBy(*frame);
        EXPECT_EQ(Count(drawn, kQuad), c.quads);
        for (const std::string& call : drawn)
        {
            // Nothing else may appear: a draw of another shape, a different vertex stride or a
            // cleared texture stage would each fail here, even with the right number of quads.
            EXPECT_TRUE(call == kQuad || call == "stride 24") << call;
        }
        frame->Delete();
    }
}

// Framed pieces must not wrap: a texel from one edge of a piece would show on the opposite edge.
TEST_F(TexturedLooksWithTexturesTest, FramedLooksSampleTheirPiecesClamped)
{
    struct SCase
    {
        const char* name;
        IFrame* frame;
        // Whether the look is expected to switch mip filtering to linear; of these three only the
        // group box does.
        bool linearMips;
    };
    // The descriptions differ in which slots are filled: the group box gets both its arrays, the
    // dialog only m_Textures and the bar only its pieces. Clamping has to hold for each of them.
    SGroupBoxDesc boxDesc;
    FillAll(boxDesc.m_Textures);
    FillAll(boxDesc.m_EdgeTextures);
    SDialogDesc dialogDesc;
    FillAll(dialogDesc.m_Textures);
    SProgressBarDesc barDesc;
    FillAll(barDesc.m_PieceTextures);
    CInterface* const ui = m_Interface.get();
    const SCase cases[] = {
        {"dialog", CreateTexturedDialog(ui, ui, 0.0f, 0.0f, 6.0f, 4.0f, &dialogDesc), false},
        {"progress bar's fill", CreateTexturedProgressBar(ui, ui, 0.0f, 0.0f, 6.0f, 1.0f, &barDesc), false},
        {"group box", CreateTexturedGroupBox(ui, ui, 0.0f, 0.0f, 6.0f, 4.0f, &boxDesc), true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.frame, nullptr);
        // Address modes reach the device only where it holds others: start each look from wrapping.
        Device().SetSamplerState(0, platform::gpu::SamplerState::AddressU, platform::gpu::AddressWrap);
        Device().SetSamplerState(0, platform::gpu::SamplerState::AddressV, platform::gpu::AddressWrap);
        Device().ClearCalls();
        c.frame->Draw(Graphics());
        std::vector<std::string> samplers;
        for (const platform::gpu::CallRecord& call : Device().GetCalls())
        {
            if (call.function == "SetSamplerState")
            {
                samplers.push_back(call.ToString());
            }
        }
        // The record is searched for the clamp value in both directions. Repeats are allowed, as a
        // look may set the mode again for another piece, while the mip filter below must be set
        // exactly once or not at all.
        EXPECT_GT(Count(samplers, "SetSamplerState(0, AddressU, 3) = Ok"), 0u);
        EXPECT_GT(Count(samplers, "SetSamplerState(0, AddressV, 3) = Ok"), 0u);
        EXPECT_EQ(Count(samplers, "SetSamplerState(0, MipFilter, 2) = Ok"), c.linearMips ? 1u : 0u);
    }
}

TEST_F(TexturedLooksWithTexturesTest, AFieldDrawsItsCaretAndOutlineAsTexturedLinesBeforeItsText)
{
    SEditableTextDesc desc;
    FillAll(desc.m_Textures);
    auto* const field = static_cast<CEditableText*>(
        CreateTexturedEditableText(m_Interface.get(), m_Interface.get(), 0.0f, 0.0f, 8.0f, 2.0f, &desc));
    ASSERT_NE(field, nullptr);
    field->SetContents(u"ab");
    // In order: the background quad, the texture cleared once for the lines, the caret as a single
    // line, the outline as four joined segments, and the text. The two letters of "ab" give two
    // triangles each, hence 4. The glyph texture's binding is not listed, because DrawnBy leaves
    // bindings out.
    const std::vector<std::string> expected{"stride 24",
                                            kQuad,
                                            "stage 0 cleared",
                                            "stride 24",
                                            "DrawPrimitive(LineList, 0, 1) = Ok",
                                            "stride 24",
                                            "DrawPrimitive(LineStrip, 0, 4) = Ok",
                                            "stride 24",
                                            "DrawPrimitive(TriangleList, 0, 4) = Ok"};
    EXPECT_EQ(DrawnBy(*field), expected);
}

TEST_F(TexturedLooksWithTexturesTest, ANodeWithoutATextureForItsStateStillDrawsItsCaption)
{
    SFrameDesc desc;
    desc.m_Text = "Go";
    auto* const node = static_cast<CTexturedRadialMenuNode*>(
        CreateTexturedRadialMenuNode(m_Interface.get(), nullptr, 0.0f, 0.0f, 0.0f, 0.0f, &desc));
    ASSERT_NE(node, nullptr);
    node->SetSize(1.0f, 1.0f);
    // Only the focus state gets a texture, and the node is not focused, so its own quad must be
    // missing while the caption is still drawn.
    node->SetFocusTexture(m_Texture);
    // The clip rectangle reaches far beyond the 1 x 1 node, so clipping cannot be the reason for a
    // missing piece.
    const auto drawTree = [&] { node->DrawTree(Graphics(), SFrameRect{-100.0f, -100.0f, 100.0f, 100.0f}); };
    const std::vector<std::string> withoutQuad = DrawnBy(drawTree);
    EXPECT_EQ(Count(withoutQuad, kQuad), 0u);
    EXPECT_EQ(Count(withoutQuad, "DrawPrimitive(TriangleList, 0, 4) = Ok"), 1u);
    // The same node is drawn again with a texture for its normal state: one quad is added and the
    // caption's four triangles, two for each letter of "Go", stay as they were.
    node->SetNormalTexture(m_Texture);
    const std::vector<std::string> withQuad = DrawnBy(drawTree);
    EXPECT_EQ(Count(withQuad, kQuad), 1u);
    EXPECT_EQ(Count(withQuad, "DrawPrimitive(TriangleList, 0, 4) = Ok"), 1u);
    node->Delete();
}

} // namespace
