/*
 * Checks which draws the device accepts, judged by whether every vertex and index a draw would
 * read exists. Each test starts from a setup in which a single triangle can be drawn, then changes
 * one thing and looks at the result. Only the results and the bindings are compared, never pixels,
 * so the vertices are left unwritten.
 */
#include "RecordingDeviceFixture.h"

#include <cstring>

namespace
{

using namespace platform::gpu;

// The layout must match the elements declared in SetUp: the position at byte 0 and the color at
// byte 12, after three floats.
struct ColoredVertex
{
    float x, y, z;
    Color color;
};

// Three vertices in stream 0 and six 16-bit indices, in a scene.
class DrawCallTest : public RecordingDeviceFixture
{
protected:
    // The base class goes first because it provides the device. The scene is opened last and stays
    // open, so a refusal in a test comes from the draw and not from a missing scene. If an
    // assertion fails here, GoogleTest skips the test body.
    void SetUp() override
    {
        RecordingDeviceFixture::SetUp();
        const VertexElement elements[] = {{0, 0, DeclFloat3, VertexUsagePosition, 0},
                                          {0, 12, DeclColor, VertexUsageColor, 0}};
        ASSERT_EQ(Device().CreateVertexDeclaration(elements, m_Declaration), Result::Ok);
        ASSERT_EQ(Device().CreateVertexBuffer(3 * sizeof(ColoredVertex), m_Vertices), Result::Ok);
        ASSERT_EQ(Device().CreateIndexBuffer(6 * sizeof(uint16_t), Format::Index16, m_Indices), Result::Ok);
        ASSERT_EQ(Device().SetVertexDeclaration(m_Declaration), Result::Ok);
        ASSERT_EQ(Device().SetStreamSource(0, m_Vertices, 0, sizeof(ColoredVertex)), Result::Ok);
        ASSERT_EQ(Device().SetIndices(m_Indices), Result::Ok);
        ASSERT_EQ(Device().BeginScene(), Result::Ok);
    }

    // Fills the index buffer from its start. The list may hold at most six indices, the size given
    // to the buffer in SetUp. A failed assertion leaves only this helper, and the calling test
    // goes on.
    void WriteIndices(std::initializer_list<uint16_t> indices)
    {
        void* data = nullptr;
        ASSERT_EQ(m_Indices->Lock(0, 0, data), Result::Ok);
        std::memcpy(data, indices.begin(), indices.size() * sizeof(uint16_t));
        ASSERT_EQ(m_Indices->Unlock(), Result::Ok);
    }

    std::shared_ptr<VertexDeclaration> m_Declaration;
    std::shared_ptr<VertexBuffer> m_Vertices;
    std::shared_ptr<IndexBuffer> m_Indices;
};

TEST_F(DrawCallTest, DrawsOnlyVerticesTheStreamHolds)
{
    // The stream holds vertices 0 to 2. One triangle from vertex 0 uses just these; from vertex 1
    // it would need vertex 3, and a strip of two triangles needs four vertices. A line strip of
    // one line from vertex 1 ends at vertex 2 and fits.
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::TriangleList, 0, 1), Result::Ok);
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::TriangleList, 1, 1), Result::InvalidCall);
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), Result::InvalidCall);
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::LineStrip, 1, 1), Result::Ok);
    EXPECT_EQ(Device().DrawPrimitive(static_cast<PrimitiveType>(7), 0, 1), Result::InvalidCall);
}

TEST_F(DrawCallTest, AStreamOffsetCountsAgainstTheBuffer)
{
    // The buffer has room for exactly three vertices, so with an offset of 4 bytes the third runs
    // past the end, while the two of a line still fit.
    ASSERT_EQ(Device().SetStreamSource(0, m_Vertices, 4, sizeof(ColoredVertex)), Result::Ok);
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::TriangleList, 0, 1), Result::InvalidCall);
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::LineList, 0, 1), Result::Ok);
}

TEST_F(DrawCallTest, NeedsADeclarationAndUnlockedBoundStreams)
{
    void* data = nullptr;
    ASSERT_EQ(m_Vertices->Lock(0, 0, data), Result::Ok);
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::TriangleList, 0, 1), Result::InvalidCall);
    ASSERT_EQ(m_Vertices->Unlock(), Result::Ok);

    ASSERT_EQ(Device().SetStreamSource(0, nullptr, 0, 0), Result::Ok);
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::TriangleList, 0, 1), Result::InvalidCall);
    // Binds the stream again, so that the missing declaration is the only reason left for the last
    // refusal.
    ASSERT_EQ(Device().SetStreamSource(0, m_Vertices, 0, sizeof(ColoredVertex)), Result::Ok);
    ASSERT_EQ(Device().SetVertexDeclaration(nullptr), Result::Ok);
    EXPECT_EQ(Device().DrawPrimitive(PrimitiveType::TriangleList, 0, 1), Result::InvalidCall);
}

TEST_F(DrawCallTest, IndexedDrawsCheckTheVerticesTheIndicesName)
{
    // Two triangles, 0 1 2 and 2 1 3. The numbers in the draws below are the base vertex, the
    // lowest index, the count of vertices, the first index and the count of triangles.
    WriteIndices({0, 1, 2, 2, 1, 3});
    EXPECT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 0, 1), Result::Ok);
    EXPECT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 3, 1), Result::InvalidCall)
        << "index 3 is past the stream";
    // The indices 2, 1, 3 lie within the stated range 1 to 3 and, with -1 added, read vertices 1,
    // 0 and 2.
    EXPECT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, -1, 1, 3, 3, 1), Result::Ok)
        << "the base vertex brings index 3 back to vertex 2";
    EXPECT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, -1, 0, 3, 0, 1), Result::InvalidCall)
        << "index 0 would read vertex -1";
    EXPECT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 1, 2, 0, 1), Result::InvalidCall)
        << "index 0 lies below the stated vertices";
    // A triangle from index 4 needs indices 4, 5 and 6, but the buffer ends at 5.
    EXPECT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 4, 1), Result::InvalidCall)
        << "indices past the buffer";
}

TEST_F(DrawCallTest, IndexedDrawsNeedIndices)
{
    ASSERT_EQ(Device().SetIndices(nullptr), Result::Ok);
    EXPECT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 3, 0, 1), Result::InvalidCall);
}

TEST_F(DrawCallTest, DrawingFromMemoryUnbindsStreamZero)
{
    const ColoredVertex triangle[3] = {};
    ASSERT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleList, 1, triangle, sizeof(ColoredVertex)),
              Result::Ok);
    // Comparing with an empty StreamSource covers the whole binding, not just the buffer.
    EXPECT_EQ(Device().GetState().streams[0], StreamSource{});
}

TEST_F(DrawCallTest, DrawingFromNoMemoryIsRefusedAndKeepsStreamZero)
{
    EXPECT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleList, 1, nullptr, sizeof(ColoredVertex)),
              Result::InvalidCall);
    // The draw is refused before the binding is touched, so the buffer from SetUp is still there.
    EXPECT_EQ(Device().GetState().streams[0].buffer, m_Vertices);
}

TEST_F(DrawCallTest, DrawingFromMemoryReadsOnlyStreamZero)
{
    // The color is read from stream 1, which a draw from memory cannot supply, so the call fails
    // although the triangle itself is complete.
    const VertexElement elements[] = {{0, 0, DeclFloat3, VertexUsagePosition, 0},
                                      {1, 0, DeclColor, VertexUsageColor, 0}};
    std::shared_ptr<VertexDeclaration> twoStreams;
    ASSERT_EQ(Device().CreateVertexDeclaration(elements, twoStreams), Result::Ok);
    ASSERT_EQ(Device().SetVertexDeclaration(twoStreams), Result::Ok);
    const ColoredVertex triangle[3] = {};
    EXPECT_EQ(Device().DrawPrimitiveUP(PrimitiveType::TriangleList, 1, triangle, sizeof(ColoredVertex)),
              Result::InvalidCall);
}

} // namespace
