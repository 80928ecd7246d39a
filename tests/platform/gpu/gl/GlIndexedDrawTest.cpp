/*
 * Checks that indexed draws combine the stream offset, the base vertex and the start index, once
 * with 16-bit and once with 32-bit indices. SetUp fills one vertex buffer with a red left half and
 * a blue right half and binds it past a dummy vertex. Each test then calls WriteQuadIndices before
 * it draws, and tells from the colours on the back buffer which vertices were fetched.
 */
#include "GlDeviceFixture.h"

#include <cstring>
#include <ostream>
#include <vector>

namespace platform::gpu
{
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// Format. Any format but Index16 prints as 32-bit, which fits the two values instantiated below.
void PrintTo(Format format, std::ostream* out)
{
    *out << (format == Format::Index16 ? "16-bit indices" : "32-bit indices");
}
} // namespace platform::gpu

namespace
{

using namespace platform::gpu;

class GlIndexedDrawTest : public GlDeviceFixture, public ::testing::WithParamInterface<Format>
{
protected:
    void SetUp() override
    {
        GlDeviceFixture::SetUp();
        // A dummy vertex, then the four corners of the left half and four of the right half.
        const ColoredVertex vertices[] = {
            {0.0f, 0.0f, 0.5f, kWhite}, {-1.0f, 1.0f, 0.5f, kRed},  {0.0f, 1.0f, 0.5f, kRed},
            {-1.0f, -1.0f, 0.5f, kRed}, {0.0f, -1.0f, 0.5f, kRed},  {0.0f, 1.0f, 0.5f, kBlue},
            {1.0f, 1.0f, 0.5f, kBlue},  {0.0f, -1.0f, 0.5f, kBlue}, {1.0f, -1.0f, 0.5f, kBlue},
        };
        ASSERT_EQ(Device().CreateVertexBuffer(sizeof vertices, m_Vertices), Result::Ok);
        void* data = nullptr;
        ASSERT_EQ(m_Vertices->Lock(0, 0, data), Result::Ok);
        std::memcpy(data, vertices, sizeof vertices);
        ASSERT_EQ(m_Vertices->Unlock(), Result::Ok);
        UseDeclaration({{0, 0, DeclFloat3, VertexUsagePosition, 0}, {0, 12, DeclColor, VertexUsageColor, 0}});
        // The offset of one vertex skips the white dummy: index 0 names the buffer's second
        // vertex, and white on the screen would mean the offset was lost.
        ASSERT_EQ(Device().SetStreamSource(0, m_Vertices, sizeof(ColoredVertex), sizeof(ColoredVertex)),
                  Result::Ok);
    }

    // Two triangles of a quad, clockwise, for the corners first to first + 3.
    void WriteQuadIndices(uint32_t first)
    {
        const uint32_t quad[] = {first, first + 1, first + 2, first + 2, first + 1, first + 3};
        const uint32_t indexSize = BytesPerElement(GetParam());
        ASSERT_EQ(Device().CreateIndexBuffer(6 * indexSize, GetParam(), m_Indices), Result::Ok);
        void* data = nullptr;
        ASSERT_EQ(m_Indices->Lock(0, 0, data), Result::Ok);
        for (size_t index = 0; index < 6; ++index)
        {
            // Narrowed by value, so the two bytes copied are right whatever the machine's byte
            // order.
            const uint16_t narrow = static_cast<uint16_t>(quad[index]);
            std::memcpy(static_cast<uint8_t*>(data) + index * indexSize,
                        indexSize == 2 ? static_cast<const void*>(&narrow) : &quad[index], indexSize);
        }
        ASSERT_EQ(m_Indices->Unlock(), Result::Ok);
        ASSERT_EQ(Device().SetIndices(m_Indices), Result::Ok);
    }

    std::shared_ptr<VertexBuffer> m_Vertices;
    std::shared_ptr<IndexBuffer> m_Indices;
};

TEST_P(GlIndexedDrawTest, IndicesNameVerticesFromTheBaseVertex)
{
    WriteQuadIndices(0);
    // The stream starts at the first corner; base vertex 4 moves the indices to the right half.
    ASSERT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 4, 0, 4, 0, 2), Result::Ok);

    const Image image = BackBuffer();
    // Index 0 + base 4 + the one skipped vertex reaches buffer vertex 5, the first blue one.
    // Without the base the left half would turn red.
    EXPECT_EQ(image.At(48, 32), kBlue);
    EXPECT_EQ(image.At(16, 32), kBlack);
}

TEST_P(GlIndexedDrawTest, TheStartIndexSkipsIndices)
{
    WriteQuadIndices(0);
    // Starting at index 3 leaves 2, 1, 3: bottom left, top right, bottom right. The pixel near the
    // top left belongs to the skipped triangle and stays black.
    ASSERT_EQ(Device().DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 3, 1), Result::Ok);

    const Image image = BackBuffer();
    EXPECT_EQ(image.At(30, 60), kRed) << "the second triangle, at the bottom right of the left half";
    EXPECT_EQ(image.At(2, 2), kBlack);
}

INSTANTIATE_TEST_SUITE_P(IndexFormats, GlIndexedDrawTest, ::testing::Values(Format::Index16, Format::Index32),
                         [](const ::testing::TestParamInfo<Format>& info)
                         { return info.param == Format::Index16 ? "Index16" : "Index32"; });

} // namespace
