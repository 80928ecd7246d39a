/*
 * Checks what shapes and joints draw for debugging, using the calls a recording device logged and
 * the vertices left in its bound buffer. A test sets up bodies, draws a shape or a joint, then
 * compares call names, arguments, colours and positions. Clearing the log between draws separates
 * first-time setup from what a repeated draw sends. The buffer is read from the device's current
 * state, so its vertices must be fetched before another draw binds or refills one. The
 * parameterised outline tests carry a shape's first vertex through a recorded matrix to prove
 * where it lands.
 */
#include "Graphics/VertexType.h"
#include "Physics/DebugVertex.h"
#include "Physics/HingeConstraint.h"
#include "Physics/SpringConstraint.h"
#include "PhysicsScene.h"
#include "RecordedMatrix.h"
#include "RecordingGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Corvath::DebugVertex;
using Corvath::Vector3;
using platform::gpu::CallRecord;

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

// Keeps the log's order and repeats, so an index in this list is also the index of the call in the
// log.
std::vector<std::string> FunctionsOf(const std::vector<CallRecord>& calls)
{
    std::vector<std::string> functions;
    for (const CallRecord& call : calls)
    {
        functions.push_back(call.function);
    }
    return functions;
}

std::vector<CallRecord> CallsNamed(const std::vector<CallRecord>& calls, const std::string& function)
{
    std::vector<CallRecord> named;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(named),
                 [&function](const CallRecord& call) { return call.function == function; });
    return named;
}

// A point as the device places it: the row vector (x, y, z, 1) times the matrix.
Vector3 Transformed(const DebugVertex& vertex, const platform::gpu::Matrix& m)
{
    // Works out one component of the product, so the argument picks a matrix column. Row 3 holds
    // the translation and is added unscaled because the point's fourth coordinate is 1. There is
    // no divide by w, which suits matrices that turn, size and move.
    const auto row = [&](const int column)
    {
        return vertex.x * m.At(0, column) + vertex.y * m.At(1, column) + vertex.z * m.At(2, column) +
               m.At(3, column);
    };
    return {row(0), row(1), row(2)};
}

// Debug drawing on a graphics object whose device records every call.
class DebugDraw : public RecordingGraphics
{
protected:
    // What the buffer bound to stream 0 holds now.
    std::vector<DebugVertex> BoundVertices()
    {
        const std::shared_ptr<platform::gpu::VertexBuffer>& buffer = Device().GetState().streams[0].buffer;
        // ADD_FAILURE records the failure without leaving, and gtest's fatal checks cannot be used
        // in a function that returns a value, so the empty result is returned by hand.
        if (buffer == nullptr)
        {
            ADD_FAILURE() << "no buffer on stream 0";
            return {};
        }
        const std::span<const std::byte> bytes = buffer->GetContents();
        // The count comes from the buffer's full size: 64 bytes at 16 a vertex make 4. Copying
        // keeps the result unchanged when a later draw refills the buffer.
        std::vector<DebugVertex> vertices(bytes.size() / sizeof(DebugVertex));
        std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(DebugVertex));
        return vertices;
    }

    // The one draw recorded since the calls were last cleared.
    CallRecord OnlyDraw()
    {
        const std::vector<CallRecord> draws = CallsNamed(Calls(), "DrawPrimitive");
        if (draws.size() != 1)
        {
            ADD_FAILURE() << "draws: " << draws.size() << "\n" << Device().GetCallText();
            // An empty record has no arguments, so the caller's comparison fails too.
            return {};
        }
        return draws[0];
    }
};

// An empty list passes without a check, so callers assert the vertex count first.
void ExpectColour(const std::vector<DebugVertex>& vertices, uint32_t colour)
{
    for (const DebugVertex& vertex : vertices)
    {
        EXPECT_EQ(vertex.colour, colour);
    }
}

// The anchor (1, 2, 0) joins bodies at x = 0 and x = 4. A line list shares no vertices between
// segments, so the anchor appears twice: first body, anchor, second body, anchor.
TEST_F(DebugDraw, HingeIsALineFromEachBodyToItsAnchor)
{
    PhysicsTest::Scene scene;
    Corvath::CBody& first = scene.Add(PhysicsTest::MakeCircle({0, 0, 0}, 0.5f));
    Corvath::CBody& second = scene.Add(PhysicsTest::MakeCircle({4, 0, 0}, 0.5f));
    auto& hinge = scene.Add(std::make_unique<Corvath::CHingeConstraint>(&first, &second, Vector3{1, 2, 0}));
    hinge.Draw(Graphics());
    EXPECT_EQ(FunctionsOf(Calls()),
              (std::vector<std::string>{"CreateVertexDeclaration", "CreateVertexBuffer",
                                        "SetVertexDeclaration", "SetStreamSource", "DrawPrimitive"}))
        << Device().GetCallText();
    // Two separate lines need 4 vertices of 16 bytes, 64 in all, and the stream's stride must be
    // the same 16.
    EXPECT_EQ(CallsNamed(Calls(), "CreateVertexBuffer")[0].arguments, (std::vector<std::string>{"64"}));
    EXPECT_EQ(CallsNamed(Calls(), "SetStreamSource")[0].arguments[3], "16");
    EXPECT_EQ(OnlyDraw().arguments, (std::vector<std::string>{"LineList", "0", "2"}));
    const std::vector<DebugVertex> arms = BoundVertices();
    ASSERT_EQ(arms.size(), 4u);
    ExpectColour(arms, 0xFFFF0000);
    EXPECT_FLOAT_EQ(arms[1].y, 2.0f);
    EXPECT_FLOAT_EQ(arms[2].x, 4.0f);
    EXPECT_FLOAT_EQ(arms[3].x, 1.0f);

    // The buffer is made once and refilled for each draw; what is bound already is not bound again.
    Device().ClearCalls();
    second.SetPosition({6, 0, 0}, false);
    hinge.Draw(Graphics());
    EXPECT_EQ(FunctionsOf(Calls()), (std::vector<std::string>{"DrawPrimitive"})) << Device().GetCallText();
    // Refilling leaves no call in the log, so the move from x = 4 to x = 6 can only be seen in the
    // buffer's contents.
    EXPECT_FLOAT_EQ(BoundVertices()[2].x, 6.0f);
}

TEST_F(DebugDraw, AppliesTheDefaultMaterialWithoutForcingIt)
{
    const PhysicsTest::BodyPtr ball = PhysicsTest::MakeCircle({0, 0, 0}, 1.0f);
    // Both states are set away from the default material's values to give the draw something to
    // correct. Clearing the log then drops these two changes from it.
    Graphics().SetLightingEnable(true);
    Graphics().SetCullMode(1);
    Device().ClearCalls();
    ball->GetShapes()[0]->DrawBounds(Graphics());
    // Only what differs from the default simple material is sent, between the buffer and its binding.
    const std::vector<std::string> functions = FunctionsOf(Calls());
    // If no buffer was created, this search ends at the end, the next one covers an empty range
    // and ends there too, so the single check on the second result catches both.
    const auto created = std::find(functions.begin(), functions.end(), "CreateVertexBuffer");
    const auto bound = std::find(created, functions.end(), "SetVertexDeclaration");
    ASSERT_NE(bound, functions.end()) << Device().GetCallText();
    std::vector<std::string> material;
    // Starts one past the buffer's creation and stops before the declaration is set, which leaves
    // the material's calls.
    for (auto index = created - functions.begin() + 1; index < bound - functions.begin(); ++index)
    {
        material.push_back(Calls()[static_cast<size_t>(index)].ToString());
    }
    EXPECT_EQ(material, (std::vector<std::string>{"SetRenderState(Lighting, 0) = Ok",
                                                  "SetRenderState(CullMode, 3) = Ok"}))
        << Device().GetCallText();
    EXPECT_FALSE(Graphics().GetRenderState().m_Lighting);
}

// Drawing without a device must not leave the shape marked as set up: once a device exists, the
// same shape makes its buffer on the next draw. Its six joined segments take seven vertices.
TEST_F(DebugDraw, WithoutADeviceDrawsNothingAndMakesItsBufferLater)
{
    const PhysicsTest::BodyPtr box = PhysicsTest::MakeBox({0, 0, 0}, 1, 1);
    Corvath::IShape& shape = *box->GetShapes()[0];
    Graphics().ReleaseDevice();
    shape.Draw(Graphics());
    shape.DrawBounds(Graphics());
    EXPECT_TRUE(Graphics().GetVertexTypes().empty());

    ASSERT_TRUE(Graphics().CreateDevice(nullptr, 0, kWidth, kHeight, 1200, 60, false));
    Device().ClearCalls();
    shape.Draw(Graphics());
    EXPECT_EQ(CallsNamed(Calls(), "CreateVertexBuffer").size(), 1u) << Device().GetCallText();
    EXPECT_EQ(OnlyDraw().arguments, (std::vector<std::string>{"LineStrip", "0", "6"}));
    EXPECT_EQ(BoundVertices().size(), 7u);
}

// Anchors 8 apart, split into 8 segments, put vertex k at x = k. The peaks at -1 and 1 span 2, the
// rest length set here and not the distance of 8. The first and last segments stay on the axis.
TEST_F(DebugDraw, SpringIsAZigzagOfEightSegmentsAcrossTheRestLength)
{
    PhysicsTest::Scene scene;
    Corvath::CBody& first = scene.Add(PhysicsTest::MakeCircle({0, 0, 0}, 0.5f));
    Corvath::CBody& second = scene.Add(PhysicsTest::MakeCircle({8, 0, 0}, 0.5f));
    auto& spring = scene.Add(
        std::make_unique<Corvath::CSpringConstraint>(&first, &second, Vector3{0, 0, 0}, Vector3{8, 0, 0}));
    spring.SetRestLength(2.0f);
    spring.Draw(Graphics());
    EXPECT_EQ(OnlyDraw().arguments, (std::vector<std::string>{"LineStrip", "0", "8"}));
    const std::vector<DebugVertex> zigzag = BoundVertices();
    ASSERT_EQ(zigzag.size(), 9u);
    ExpectColour(zigzag, 0xFFFF0000);
    const float across[] = {0, 0, -1, 1, -1, 1, -1, 0, 0};
    for (uint32_t k = 0; k < 9; ++k)
    {
        EXPECT_FLOAT_EQ(zigzag[k].x, static_cast<float>(k)) << k;
        EXPECT_FLOAT_EQ(zigzag[k].y, across[k]) << k;
    }
}

// Centre (3, 4) and radius 1 give bounds from (2, 3) to (4, 5). The corners are already in world
// coordinates, so no transform is sent, and the fifth vertex repeats the first to close the strip.
TEST_F(DebugDraw, BoundsAreABlueRectangleAtTheLowestDepthUnderTheCurrentWorld)
{
    const PhysicsTest::BodyPtr ball = PhysicsTest::MakeCircle({3, 4, 2}, 1.0f);
    Corvath::IShape& shape = *ball->GetShapes()[0];
    shape.DrawBounds(Graphics());
    EXPECT_TRUE(CallsNamed(Calls(), "SetTransform").empty()) << Device().GetCallText();
    EXPECT_EQ(OnlyDraw().arguments, (std::vector<std::string>{"LineStrip", "0", "4"}));
    const std::vector<DebugVertex> corners = BoundVertices();
    ASSERT_EQ(corners.size(), 5u);
    ExpectColour(corners, 0xFF0000FF);
    const float expected[5][2] = {{2, 3}, {2, 5}, {4, 5}, {4, 3}, {2, 3}};
    for (uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(corners[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(corners[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(corners[i].z, 2.0f) << i;
    }
}

// One shape to outline and what its draw should record. In a strip the vertex count is one more
// than the segment count.
struct OutlineCase
{
    const char* name;
    PhysicsTest::BodyPtr (*make)();
    uint32_t vertexCount;
    uint32_t segmentCount;
    // Size scaling after the four placement steps.
    bool scaled;
    // Where the outline's first vertex lands in the world.
    Vector3 firstInWorld;
};

void PrintTo(const OutlineCase& c, std::ostream* out)
{
    *out << c.name;
}

// The description keeps a pointer to the caller's shape, which must live until Create returns.
// Turning the body after it is made means the outline has to follow the body's present angle.
PhysicsTest::BodyPtr TurnedBody(Corvath::SShapeDesc& shape, const Vector3& position)
{
    Corvath::SBodyDesc desc;
    desc.m_Position = position;
    desc.m_Shapes.Append(&shape);
    PhysicsTest::BodyPtr body(Corvath::CBody::Create(desc));
    body->SetAngle(kQuarterTurn, false);
    return body;
}

class DebugOutline : public DebugDraw, public testing::WithParamInterface<OutlineCase>
{
};

TEST_P(DebugOutline, IsAWhiteStripUnderTheShapesPlacement)
{
    const OutlineCase& c = GetParam();
    const PhysicsTest::BodyPtr body = c.make();
    Corvath::IShape& shape = *body->GetShapes()[0];
    // The first draw makes the buffer and bindings; with the log cleared, the second shows what a
    // repeated draw sends.
    shape.Draw(Graphics());
    Device().ClearCalls();
    shape.Draw(Graphics());
    EXPECT_TRUE(CallsNamed(Calls(), "CreateVertexBuffer").empty());
    EXPECT_EQ(OnlyDraw().arguments,
              (std::vector<std::string>{"LineStrip", "0", std::to_string(c.segmentCount)}));
    const std::vector<DebugVertex> outline = BoundVertices();
    ASSERT_EQ(outline.size(), c.vertexCount);
    ExpectColour(outline, 0xFFFFFFFF);

    // Each placement step sets the world; the pop after the draw restores it.
    const std::vector<std::string> placed(c.scaled ? 5 : 4, "SetTransform");
    const std::vector<std::string> functions = FunctionsOf(Calls());
    // Room for the placement calls, the draw and the restoring call keeps the indexing below
    // inside the list.
    ASSERT_GE(functions.size(), placed.size() + 2);
    EXPECT_EQ(std::vector<std::string>(functions.begin(), functions.begin() + placed.size()), placed);
    EXPECT_EQ(functions[functions.size() - 2], "DrawPrimitive");
    EXPECT_EQ(functions.back(), "SetTransform");
    EXPECT_EQ(Device().GetState().world, platform::gpu::Matrix::Identity());

    // Each call sets the product of the steps so far, so the last one before the draw holds the
    // whole placement: index 4 for a scaled shape, index 3 otherwise.
    const CallRecord& lastPlacement = Calls()[placed.size() - 1];
    ASSERT_EQ(lastPlacement.arguments.size(), 2u);
    EXPECT_EQ(lastPlacement.arguments[0], "World");
    const Vector3 first = Transformed(outline[0], MatrixFromText(lastPlacement.arguments[1]));
    EXPECT_NEAR(first.x, c.firstInWorld.x, 1e-4f);
    EXPECT_NEAR(first.y, c.firstInWorld.y, 1e-4f);
    EXPECT_NEAR(first.z, c.firstInWorld.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebugOutline,
    testing::Values(
        // Rim point (1, 0) at radius 2, turned a quarter about the body at (1, 1).
        OutlineCase{"Circle",
                    []
                    {
                        // Sizing takes (1, 0) to (2, 0), the turn takes that to (0, 2), and the
                        // body's position moves it to (1, 3).
                        Corvath::SCircleShapeDesc circle;
                        circle.m_Radius = 2.0f;
                        return TurnedBody(circle, {1, 1, 0});
                    },
                    18,
                    17,
                    true,
                    {1, 3, 0}},
        // (0.5, 0) sized to (1, 0), turned a quarter to (0, 1), moved by the offset to (1, 1), turned with
        // the body to (-1, 1) and moved to the body's place.
        OutlineCase{"Box",
                    []
                    {
                        // The result depends on the order of steps. With the offset applied before
                        // the shape's own turn, (1, 0) would go to (2, 0), (0, 2) and (-2, 0),
                        // ending at (-1, 1) instead of (0, 2).
                        Corvath::SBoxShapeDesc box;
                        box.m_Width = 2.0f;
                        box.m_Height = 3.0f;
                        box.m_Offset = {1, 0, 0};
                        box.m_Angle = kQuarterTurn;
                        return TurnedBody(box, {1, 1, 0});
                    },
                    7,
                    6,
                    true,
                    {0, 2, 0}},
        // The apex (0, 1) sits 4/3 above the centroid (0, -1/3); turned a quarter it points along -x.
        OutlineCase{"Triangle",
                    []
                    {
                        // Measured from the body's origin the apex is 4/3 - 1/3 = 1 up. The turn
                        // takes (0, 1) to (-1, 0), and the body at x = 2 puts it at (1, 0).
                        Corvath::SPolygonShapeDesc triangle;
                        triangle.m_Vertices = {{0, 1}, {1, -1}, {-1, -1}};
                        return TurnedBody(triangle, {2, 0, 0});
                    },
                    4,
                    3,
                    false,
                    {1, 0, 0}}),
    [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

TEST_F(DebugDraw, ResourcesAreReleasedWithTheirOwner)
{
    // Weak pointers watch the buffers without keeping them alive, so they expire when the last
    // owner lets go.
    std::vector<std::weak_ptr<platform::gpu::VertexBuffer>> buffers;
    {
        const PhysicsTest::BodyPtr ball = PhysicsTest::MakeCircle({0, 0, 0}, 1.0f);
        ball->GetShapes()[0]->Draw(Graphics());
        buffers.push_back(Device().GetState().streams[0].buffer);
        ball->GetShapes()[0]->DrawBounds(Graphics());
        buffers.push_back(Device().GetState().streams[0].buffer);
        EXPECT_NE(buffers[0].lock(), buffers[1].lock());
        // Both drawings share the one cached vertex type.
        EXPECT_EQ(CallsNamed(Calls(), "CreateVertexDeclaration").size(), 1u);
        ASSERT_EQ(Graphics().GetVertexTypes().size(), 1u);
        EXPECT_EQ(Graphics().GetVertexTypes()[0]->GetDeclaration(), Corvath::PositionColorLayout());
        // One reference for each drawing. The type leaves the list when both are given up, so the
        // list itself must not keep it alive.
        EXPECT_EQ(Graphics().GetVertexTypes()[0]->RefCount(), 2u);
    }
    EXPECT_TRUE(buffers[0].expired());
    // This buffer was the last one bound to stream 0, so the device's binding has to be dropped as
    // well before it can expire.
    EXPECT_TRUE(buffers[1].expired());
    EXPECT_TRUE(Graphics().GetVertexTypes().empty());
    EXPECT_EQ(Device().GetState().vertexDeclaration, nullptr);
}

} // namespace
