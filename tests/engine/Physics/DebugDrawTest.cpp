#include "Physics/DebugGraphics.h"
#include "Physics/HingeConstraint.h"
#include "Physics/SpringConstraint.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

using Corvath::DebugVertex;
using Corvath::IDebugGraphics;
using Corvath::IDebugVertexBuffer;
using Corvath::IDebugVertexType;
using Corvath::Matrix4;
using Corvath::PrimitiveType;
using Corvath::Vector3;

class RecordedBuffer final : public IDebugVertexBuffer
{
public:
    explicit RecordedBuffer(uint32_t vertexCount) : m_Vertices(vertexCount) {}

    void* Lock() override { return m_Vertices.data(); }
    void Unlock() override {}
    void Release() override { m_Released = true; }

    std::vector<DebugVertex> m_Vertices;
    bool m_Released = false;
};

class RecordedVertexType final : public IDebugVertexType
{
public:
    void Release() override { ++m_Releases; }

    int m_Releases = 0;
};

struct Draw
{
    PrimitiveType type;
    uint32_t start;
    uint32_t count;
    // The buffer's vertices as they were when drawn.
    std::vector<DebugVertex> vertices;
};

// Keeps every buffer it hands out and notes each call by name, with the draws in detail.
class RecordingGraphics final : public IDebugGraphics
{
public:
    IDebugVertexType* GetPositionColourVertexType() override
    {
        m_Calls.push_back("GetVertexType");
        return &m_VertexType;
    }

    IDebugVertexBuffer* CreateVertexBuffer(uint32_t vertexCount, uint32_t vertexSize) override
    {
        m_Calls.push_back("CreateVertexBuffer");
        EXPECT_EQ(vertexSize, sizeof(DebugVertex));
        m_Buffers.push_back(std::make_unique<RecordedBuffer>(vertexCount));
        return m_Buffers.back().get();
    }

    void PushWorldMatrix() override { m_Calls.push_back("Push"); }
    void PopWorldMatrix() override { m_Calls.push_back("Pop"); }
    void TranslateWorldMatrix(float, float, float) override { m_Calls.push_back("Translate"); }
    void MultiplyWorldMatrix(const Matrix4& matrix) override
    {
        m_Calls.push_back("Multiply");
        m_Matrices.push_back(matrix);
    }
    void SetDefaultOldMaterial() override { m_Calls.push_back("SetOldMaterial"); }
    void SetVertexType(IDebugVertexType* vertexType) override
    {
        m_Calls.push_back("SetVertexType");
        EXPECT_EQ(vertexType, &m_VertexType);
    }
    void SetStreamSource(uint32_t stream, IDebugVertexBuffer* buffer) override
    {
        m_Calls.push_back("SetStreamSource");
        EXPECT_EQ(stream, 0u);
        m_Bound = static_cast<RecordedBuffer*>(buffer);
    }
    void DrawPrimitives(PrimitiveType type, uint32_t start, uint32_t count) override
    {
        m_Calls.push_back("DrawPrimitives");
        m_Draws.push_back({type, start, count, m_Bound->m_Vertices});
    }

    std::vector<std::string> m_Calls;
    std::vector<Matrix4> m_Matrices;
    std::vector<Draw> m_Draws;
    std::vector<std::unique_ptr<RecordedBuffer>> m_Buffers;
    RecordedVertexType m_VertexType;

private:
    RecordedBuffer* m_Bound = nullptr;
};

void ExpectColour(const Draw& draw, uint32_t colour)
{
    for (const DebugVertex& vertex : draw.vertices)
    {
        EXPECT_EQ(vertex.colour, colour);
    }
}

TEST(DebugDraw, HingeIsALineFromEachBodyToItsAnchor)
{
    RecordingGraphics graphics;
    PhysicsTest::Scene scene;
    Corvath::CBody& first = scene.Add(PhysicsTest::MakeCircle({0, 0, 0}, 0.5f));
    Corvath::CBody& second = scene.Add(PhysicsTest::MakeCircle({4, 0, 0}, 0.5f));
    auto& hinge = scene.Add(std::make_unique<Corvath::CHingeConstraint>(&first, &second, Vector3{1, 2, 0}));
    hinge.Draw(graphics);
    ASSERT_EQ(graphics.m_Draws.size(), 1u);
    const Draw& draw = graphics.m_Draws[0];
    EXPECT_EQ(draw.type, PrimitiveType::LineList);
    EXPECT_EQ(draw.start, 0u);
    EXPECT_EQ(draw.count, 2u);
    ASSERT_EQ(draw.vertices.size(), 4u);
    ExpectColour(draw, 0xFFFF0000);
    EXPECT_FLOAT_EQ(draw.vertices[1].y, 2.0f);
    EXPECT_FLOAT_EQ(draw.vertices[2].x, 4.0f);
    EXPECT_FLOAT_EQ(draw.vertices[3].x, 1.0f);
    EXPECT_EQ(graphics.m_Calls,
              (std::vector<std::string>{"GetVertexType", "CreateVertexBuffer", "SetOldMaterial",
                                        "SetVertexType", "SetStreamSource", "DrawPrimitives"}));
    // The buffer is made once and refilled for each draw.
    second.SetPosition({6, 0, 0}, false);
    hinge.Draw(graphics);
    EXPECT_EQ(graphics.m_Buffers.size(), 1u);
    EXPECT_FLOAT_EQ(graphics.m_Draws[1].vertices[2].x, 6.0f);
}

TEST(DebugDraw, SpringIsAZigzagOfEightSegmentsAcrossTheRestLength)
{
    RecordingGraphics graphics;
    PhysicsTest::Scene scene;
    Corvath::CBody& first = scene.Add(PhysicsTest::MakeCircle({0, 0, 0}, 0.5f));
    Corvath::CBody& second = scene.Add(PhysicsTest::MakeCircle({8, 0, 0}, 0.5f));
    auto& spring = scene.Add(
        std::make_unique<Corvath::CSpringConstraint>(&first, &second, Vector3{0, 0, 0}, Vector3{8, 0, 0}));
    spring.SetRestLength(2.0f);
    spring.Draw(graphics);
    ASSERT_EQ(graphics.m_Draws.size(), 1u);
    const Draw& draw = graphics.m_Draws[0];
    EXPECT_EQ(draw.type, PrimitiveType::LineStrip);
    EXPECT_EQ(draw.count, 8u);
    ASSERT_EQ(draw.vertices.size(), 9u);
    ExpectColour(draw, 0xFFFF0000);
    const float across[] = {0, 0, -1, 1, -1, 1, -1, 0, 0};
    for (uint32_t k = 0; k < 9; ++k)
    {
        EXPECT_FLOAT_EQ(draw.vertices[k].x, static_cast<float>(k)) << k;
        EXPECT_FLOAT_EQ(draw.vertices[k].y, across[k]) << k;
    }
}

TEST(DebugDraw, BoundsAreABlueRectangleAtTheLowestDepth)
{
    RecordingGraphics graphics;
    const PhysicsTest::BodyPtr ball = PhysicsTest::MakeCircle({3, 4, 2}, 1.0f);
    Corvath::IShape& shape = *ball->GetShapes()[0];
    shape.DrawBounds(graphics);
    ASSERT_EQ(graphics.m_Draws.size(), 1u);
    const Draw& draw = graphics.m_Draws[0];
    EXPECT_EQ(draw.type, PrimitiveType::LineStrip);
    EXPECT_EQ(draw.count, 4u);
    ASSERT_EQ(draw.vertices.size(), 5u);
    ExpectColour(draw, 0xFF0000FF);
    const float corners[5][2] = {{2, 3}, {2, 5}, {4, 5}, {4, 3}, {2, 3}};
    for (uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(draw.vertices[i].x, corners[i][0]) << i;
        EXPECT_FLOAT_EQ(draw.vertices[i].y, corners[i][1]) << i;
        EXPECT_FLOAT_EQ(draw.vertices[i].z, 2.0f) << i;
    }
}

struct OutlineCase
{
    const char* name;
    PhysicsTest::BodyPtr (*make)();
    uint32_t vertexCount;
    uint32_t segmentCount;
    // Size scaling after the four placement steps.
    bool scaled;
};

void PrintTo(const OutlineCase& c, std::ostream* out)
{
    *out << c.name;
}

class DebugOutline : public testing::TestWithParam<OutlineCase>
{
};

TEST_P(DebugOutline, IsAWhiteStripUnderTheShapesPlacement)
{
    const OutlineCase& c = GetParam();
    RecordingGraphics graphics;
    const PhysicsTest::BodyPtr body = c.make();
    body->GetShapes()[0]->Draw(graphics);
    body->GetShapes()[0]->Draw(graphics);
    EXPECT_EQ(graphics.m_Buffers.size(), 1u);
    ASSERT_EQ(graphics.m_Draws.size(), 2u);
    const Draw& draw = graphics.m_Draws[1];
    EXPECT_EQ(draw.type, PrimitiveType::LineStrip);
    EXPECT_EQ(draw.count, c.segmentCount);
    EXPECT_EQ(draw.vertices.size(), c.vertexCount);
    ExpectColour(draw, 0xFFFFFFFF);
    std::vector<std::string> placement = {"Push", "Translate", "Multiply", "Translate", "Multiply"};
    if (c.scaled)
    {
        placement.push_back("Multiply");
    }
    const std::vector<std::string> firstCalls(graphics.m_Calls.begin() + 2,
                                              graphics.m_Calls.begin() + 2 + placement.size());
    EXPECT_EQ(firstCalls, placement);
    EXPECT_EQ(graphics.m_Calls.back(), "Pop");
}

INSTANTIATE_TEST_SUITE_P(Cases, DebugOutline,
                         testing::Values(OutlineCase{"Circle",
                                                     [] {
                                                         return PhysicsTest::MakeCircle({1, 1, 0}, 2.0f);
                                                     },
                                                     18, 17, true},
                                         OutlineCase{"Box",
                                                     [] {
                                                         return PhysicsTest::MakeBox({1, 1, 0}, 2, 3);
                                                     },
                                                     7, 6, true},
                                         OutlineCase{"Triangle",
                                                     []
                                                     {
                                                         Corvath::SPolygonShapeDesc triangle;
                                                         triangle.m_Vertices = {{0, 1}, {1, -1}, {-1, -1}};
                                                         Corvath::SBodyDesc desc;
                                                         desc.m_Shapes.Append(&triangle);
                                                         return PhysicsTest::BodyPtr(
                                                             Corvath::CBody::Create(desc));
                                                     },
                                                     4, 3, false}),
                         [](const testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

TEST(DebugDraw, ResourcesAreReleasedWithTheirOwner)
{
    RecordingGraphics graphics;
    {
        const PhysicsTest::BodyPtr ball = PhysicsTest::MakeCircle({0, 0, 0}, 1.0f);
        ball->GetShapes()[0]->Draw(graphics);
        ball->GetShapes()[0]->DrawBounds(graphics);
    }
    ASSERT_EQ(graphics.m_Buffers.size(), 2u);
    EXPECT_TRUE(graphics.m_Buffers[0]->m_Released);
    EXPECT_TRUE(graphics.m_Buffers[1]->m_Released);
    EXPECT_EQ(graphics.m_VertexType.m_Releases, 2);
}

} // namespace
