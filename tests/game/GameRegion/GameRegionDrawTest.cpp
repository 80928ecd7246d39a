/*
 * Checks what a region draws by comparing the recorded draw calls as text: fill, outline, point
 * handles and, when asked, the name. The font is built in memory by SetUp and released by
 * TearDown, after the regions that use it, which live inside the tests, are gone. Draws wraps one
 * region drawing in its own scene and returns just the DrawPrimitive calls in the order they were
 * made.
 */
#include "FontTestFile.h"
#include "RecordingGraphics.h"

#include "GameRegion/GameRegion.h"
#include "Graphics/Font.h"
#include "Graphics/GraphicsFactory.h"
#include "Graphics/XFNTFile.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace
{

// Regions drawn on the recording device with a font of square glyphs; what is compared is the draws.
class GameRegionDrawTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        Corvath::CXFNTFile file;
        // Kept in a named string because the span given to Read only refers to its bytes.
        const std::string bytes = FontFileBytes(TestGlyphs());
        ASSERT_TRUE(file.Read(std::as_bytes(std::span(bytes)), "test.xfnt"));
        m_Font = Corvath::IGraphicsFactory::Instance()->CreateFont("test.xfnt");
        ASSERT_NE(m_Font, nullptr);
        m_Font->LoadGlyphs(file);
    }
    void TearDown() override { m_Font->Release(); }

    std::vector<std::string> Draws(const CGameRegion& region, bool showLabel)
    {
        EXPECT_TRUE(Graphics().BeginScene());
        // Cleared after BeginScene, so the list starts with the region's own calls.
        Device().ClearCalls();
        region.Draw(Graphics(), showLabel, -10.0f);
        std::vector<std::string> draws;
        for (const platform::gpu::CallRecord& call : Calls())
        {
            if (call.function == "DrawPrimitive")
            {
                draws.push_back(call.ToString());
            }
        }
        EXPECT_TRUE(Graphics().EndScene());
        EXPECT_TRUE(Graphics().Present());
        return draws;
    }

    Corvath::CFont* m_Font = nullptr;
};

TEST_F(GameRegionDrawTest, TheFillOutlineAndHandlesFollowThePointsAndTheLabelIsDrawnOnlyWhenAsked)
{
    struct SCase
    {
        const char* name;
        std::vector<Vec2> points;
        bool showLabel;
        std::vector<std::string> draws;
    };
    // For n points the fill takes n - 2 triangles, the outline n lines and the handles 8 lines a
    // point: 2, 4 and 32 for the square, 3, 5 and 40 for the pentagon. Without points none of the
    // three calls is made, not even with a count of zero.
    const std::vector<Vec2> square{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const std::vector<Vec2> pentagon{{0, 0}, {-1, 2}, {1, 3}, {3, 2}, {2, 0}};
    const SCase cases[] = {
        {"square",
         square,
         false,
         {"DrawPrimitive(TriangleList, 0, 2) = Ok", "DrawPrimitive(LineList, 0, 4) = Ok",
          "DrawPrimitive(LineList, 0, 32) = Ok"}},
        {"pentagon",
         pentagon,
         false,
         {"DrawPrimitive(TriangleList, 0, 3) = Ok", "DrawPrimitive(LineList, 0, 5) = Ok",
          "DrawPrimitive(LineList, 0, 40) = Ok"}},
        // "Region 7": seven glyphs of two triangles each.
        {"square with its name",
         square,
         true,
         {"DrawPrimitive(TriangleList, 0, 2) = Ok", "DrawPrimitive(LineList, 0, 4) = Ok",
          "DrawPrimitive(LineList, 0, 32) = Ok", "DrawPrimitive(TriangleList, 0, 14) = Ok"}},
        {"no points, only the name", {}, true, {"DrawPrimitive(TriangleList, 0, 14) = Ok"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGameRegion region(7, nullptr, m_Font);
        region.SetPoints(c.points);
        EXPECT_EQ(Draws(region, c.showLabel), c.draws);
    }
}

TEST_F(GameRegionDrawTest, TheLabelTakesTheName)
{
    CGameRegion region(7, nullptr, m_Font);
    ASSERT_NE(region.GetLabel(), nullptr);
    EXPECT_EQ(region.GetLabel()->GetText(), "Region 7");
    region.SetName("Exit");
    EXPECT_EQ(region.GetLabel()->GetText(), "Exit");
    // The temporary region is gone after this statement, so its label pointer is only compared
    // with null.
    EXPECT_EQ(CGameRegion(8, nullptr, nullptr).GetLabel(), nullptr) << "no font, no label";
}

} // namespace
