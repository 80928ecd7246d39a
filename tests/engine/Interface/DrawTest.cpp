/*
 * Builds small frame trees, draws them through the interface onto a recording device, and checks
 * which frames were drawn, where and with which clip planes. A probe frame's Draw copies the
 * current world translation and clip planes into a list held by the fixture, so that list shows
 * both the draw order and the state set up for each frame. The cursor test counts recorded device
 * calls instead. Expected positions and plane distances are interface units divided by the scale
 * of 2.
 */
#include "RecordingGraphics.h"

#include "FakeInputDevice.h"

#include "Interface/Frame.h"
#include "Interface/FrameDesc.h"
#include "Interface/Interface.h"

#include "Input/GamePointer.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;

// What a frame saw when it was drawn: the world translation (its centre over the interface scale) and
// the four clip planes.
struct SDrawn
{
    std::string m_Name;
    float m_X;
    float m_Y;
    std::array<platform::gpu::Plane, 4> m_Planes;
};

// Records the state it is drawn with instead of drawing. The list is held by reference, so it has
// to outlive the frame.
class CProbeFrame : public IFrame
{
public:
    CProbeFrame(CInterface* interface, const SFrameDesc* desc, const std::string& name, float x, float y,
                float width, float height, std::vector<SDrawn>& drawn)
        : IFrame(interface, desc, x, y, width, height), m_Drawn(drawn)
    {
        SetName(name);
    }
    void SetOverlay(bool overlay) { m_Overlay = overlay; }
    void SetChildOrigin(uint32_t origin) { m_ChildOrigin = origin; }
    void Draw(IGraphics& graphics) override
    {
        // The translation sits in row 3, as in matrices that multiply row vectors.
        const platform::gpu::Matrix& world = graphics.GetWorldMatrix();
        const auto& planes = graphics.GetRenderState().m_ClipPlanes;
        m_Drawn.push_back(
            SDrawn{GetName(), world.At(3, 0), world.At(3, 1), {planes[0], planes[1], planes[2], planes[3]}});
    }

private:
    std::vector<SDrawn>& m_Drawn;
};

// Only d gets a tolerance, because it is computed from the rectangle; a, b and c are exactly 0, 1
// or -1.
void ExpectPlane(const platform::gpu::Plane& plane, float a, float b, float d, const std::string& what)
{
    EXPECT_EQ(plane.a, a) << what;
    EXPECT_EQ(plane.b, b) << what;
    EXPECT_EQ(plane.c, 0.0f) << what;
    EXPECT_FLOAT_EQ(plane.d, d) << what;
}

// An 800 x 600 interface at scale 2 (4 units high, 5.33 wide) on the recording device.
class DrawTest : public RecordingGraphics
{
protected:
    void TearDown() override
    {
        // Pointers are taken off first so that the interface is destroyed with none registered.
        // The reset happens here, while m_Drawn, which the frames refer to, still exists.
        while (m_Interface->GetPointerCount() > 0)
        {
            m_Interface->RemovePointer();
        }
        m_Interface.reset();
    }

    CProbeFrame* Make(const std::string& name, float x, float y, float width, float height, IFrame* parent,
                      uint32_t anchor = ANCHOR_CENTRE)
    {
        SFrameDesc desc;
        desc.m_Anchor = anchor;
        // A new frame belongs to no parent until AddChild places it in the tree, so the order is
        // create, then add.
        auto* const frame = new CProbeFrame(m_Interface.get(), &desc, name, x, y, width, height, m_Drawn);
        parent->AddChild(frame);
        return frame;
    }
    std::vector<std::string> DrawnNames() const
    {
        std::vector<std::string> names;
        for (const SDrawn& drawn : m_Drawn)
        {
            names.push_back(drawn.m_Name);
        }
        return names;
    }
    size_t CountCalls(const std::string& function)
    {
        return static_cast<size_t>(std::count_if(Calls().begin(), Calls().end(),
                                                 [&](const platform::gpu::CallRecord& call)
                                                 { return call.function == function; }));
    }

    // Declared before m_Interface because members are initialised in order and MakeInterface
    // passes the clock on.
    SystemClock m_Clock;
    std::unique_ptr<CInterface> m_Interface = MakeInterface();
    std::vector<SDrawn> m_Drawn;

private:
    std::unique_ptr<CInterface> MakeInterface()
    {
        auto interface = std::make_unique<CInterface>(m_Clock, 1, kWidth, kHeight);
        interface->SetScale(2.0f);
        return interface;
    }
};

TEST_F(DrawTest, FramesAreDrawnAtTheirCentreClippedToTheirRectangleInsideTheParents)
{
    // Anchored south-west at (1, 1), the 2 x 2 frame is centred at (2, 2) and drawn at (1, 1). Its
    // north-east point is (3, 3), so inner is centred at 2.5 and drawn at 1.25.
    CProbeFrame* const corner = Make("corner", 1, 1, 2, 2, m_Interface.get(), ANCHOR_SOUTH_WEST);
    corner->SetChildOrigin(ANCHOR_NORTH_EAST);
    Make("inner", -0.5f, -0.5f, 1, 1, corner);
    Make("centre", 0, 0, 1, 1, m_Interface.get());
    m_Interface->Draw(Graphics());

    // A parent comes before its children, and siblings follow the order in which they were added.
    // The assert also guards the indexing of m_Drawn below.
    ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"corner", "inner", "centre"}));
    struct Expected
    {
        float x;
        float y;
        float top;
        float bottom;
        float left;
        float right;
    };
    // The corner spans 1..3 both ways, cut by the interface at 2 up and 2.67 right; the inner frame
    // hangs from the corner's north-east point and is cut the same way.
    const Expected expected[] = {
        {1.0f, 1.0f, 2.0f, 1.0f - 1e-5f, 1.0f - 1e-5f, 8.0f / 3.0f},
        {1.25f, 1.25f, 2.0f, 2.0f - 1e-5f, 2.0f - 1e-5f, 8.0f / 3.0f},
        {0.0f, 0.0f, 0.5f + 1e-5f, -0.5f - 1e-5f, -0.5f - 1e-5f, 0.5f + 1e-5f},
    };
    // The inner frame starts at 2, just where the interface ends, so only the 1e-5 widening of its
    // lower edge leaves a strip to draw.
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const SDrawn& drawn = m_Drawn[i];
        const Expected& e = expected[i];
        EXPECT_FLOAT_EQ(drawn.m_X, e.x) << drawn.m_Name;
        EXPECT_FLOAT_EQ(drawn.m_Y, e.y) << drawn.m_Name;
        // A plane keeps the points where ax + by + d is not negative: a top of 2 gives -y + 1, so
        // y may reach 1.
        ExpectPlane(drawn.m_Planes[0], 0, -1, e.top / 2, drawn.m_Name + " top");
        ExpectPlane(drawn.m_Planes[1], 0, 1, -e.bottom / 2, drawn.m_Name + " bottom");
        ExpectPlane(drawn.m_Planes[2], 1, 0, -e.left / 2, drawn.m_Name + " left");
        ExpectPlane(drawn.m_Planes[3], -1, 0, e.right / 2, drawn.m_Name + " right");
    }
}

TEST_F(DrawTest, HiddenFramesAreSkippedAndOnlyOverlaysEscapeAParentOutsideTheClip)
{
    Make("hidden", 0, 0, 1, 1, m_Interface.get())->SetVisible(false);
    // Child 0 is the hidden frame, so this one is visible itself but must be skipped along with
    // its parent.
    Make("under hidden", 0, 0, 1, 1, m_Interface->GetChild(0));
    CProbeFrame* const away = Make("away", 10, 0, 1, 1, m_Interface.get());
    // The parent spans 9.5 to 10.5, beyond the right edge at 2.67. With a west origin its children
    // count from 9.5, so -10 puts both back on screen at -0.5, and only the overlay is drawn.
    away->SetChildOrigin(ANCHOR_WEST);
    Make("clipped child", -10, 0, 1, 1, away);
    Make("overlay child", -10, 0, 1, 1, away)->SetOverlay(true);
    m_Interface->Draw(Graphics());
    ASSERT_EQ(DrawnNames(), (std::vector<std::string>{"overlay child"}));
    EXPECT_FLOAT_EQ(m_Drawn[0].m_X, -0.25f) << "drawn where it is hit: 10 - 0.5 - 10, over the scale";
    EXPECT_FLOAT_EQ(m_Drawn[0].m_Planes[2].d, (1.0f + 1e-5f) / 2) << "and clipped there, left edge -1";
}

TEST_F(DrawTest, EachCursorIsABodyAndAnOutlineDrawnWithoutClipping)
{
    FakePointerDevice mouse;
    CGamePointer pointer;
    pointer.SetPointerDevice(&mouse);
    m_Interface->AddPointer(&pointer);
    // Clearing the record keeps calls made during setup out of the count.
    Device().ClearCalls();
    m_Interface->Draw(Graphics());
    EXPECT_EQ(CountCalls("DrawPrimitive"), 2u);
    EXPECT_EQ(Graphics().GetRenderState().m_ClipPlaneEnables, (std::array<bool, kClipPlaneCount>{}));
    // The pointer is a local that the interface knows by address, so it is removed before it goes
    // out of scope.
    m_Interface->RemovePointer();
    Device().ClearCalls();
    m_Interface->Draw(Graphics());
    EXPECT_EQ(CountCalls("DrawPrimitive"), 0u);
}

} // namespace
