/*
 * Checks how the graphics object tracks its vertex type and vertex streams, and which device calls
 * that tracking saves. A test drives the object through its setters and draws, then compares two
 * views of the outcome: the calls and state recorded by the device, and the binding the object
 * itself reports. The fixture opens a scene and then empties the call list, so counts and call
 * indices start at the test's own first call. The primitive type cases run on the same fixture.
 */
#include "RecordingGraphics.h"

#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include <string>

namespace
{

using Corvath::CVertexBinding;
using Corvath::IVertexBuffer;
using Corvath::IVertexType;
using Corvath::SVertexDeclaration;

// The layout has to agree with ColoredDeclaration: three floats fill bytes 0 to 11, the colour
// starts at 12, and the whole vertex is 16 bytes.
struct ColoredVertex
{
    float x, y, z;
    uint32_t color;
};

SVertexDeclaration ColoredDeclaration()
{
    return SVertexDeclaration{{{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
                               {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0}}};
}

// A graphics object inside a scene with a coloured-vertex type and two buffers of six 16-byte vertices.
class StreamTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        m_Type = Graphics().GetVertexType(ColoredDeclaration());
        m_First = Graphics().CreateVertexBuffer(6, sizeof(ColoredVertex));
        m_Second = Graphics().CreateVertexBuffer(6, sizeof(ColoredVertex));
        ASSERT_NE(m_Type, nullptr);
        ASSERT_NE(m_First, nullptr);
        ASSERT_NE(m_Second, nullptr);
        ASSERT_TRUE(Graphics().BeginScene());
        // Cleared last, so that creating the resources and beginning the scene do not count in the
        // tests.
        Device().ClearCalls();
    }

    void TearDown() override
    {
        // The casts give the list one element type. A pointer is still null when an assertion in
        // SetUp stopped the test early, since TearDown runs even then.
        for (Corvath::IResource* const resource :
             {static_cast<Corvath::IResource*>(m_Type), static_cast<Corvath::IResource*>(m_First),
              static_cast<Corvath::IResource*>(m_Second)})
        {
            if (resource != nullptr)
            {
                resource->Release();
            }
        }
    }

    // An index past the last call gives an empty text, so a missing call fails the comparison
    // instead of reading outside the list.
    std::string CallText(size_t index) { return index < Calls().size() ? Calls()[index].ToString() : ""; }

    IVertexType* m_Type = nullptr;
    IVertexBuffer* m_First = nullptr;
    IVertexBuffer* m_Second = nullptr;
    ColoredVertex m_Vertices[6] = {};
};

TEST_F(StreamTest, AVertexTypeIsSetOnceWhileItIsCurrent)
{
    Graphics().SetVertexType(m_Type);
    Graphics().SetVertexType(m_Type);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].function, "SetVertexDeclaration");
    EXPECT_EQ(Device().GetState().vertexDeclaration, m_Type->GetHandle());
    EXPECT_EQ(Graphics().GetVertexBinding().m_VertexType, m_Type);
}

TEST_F(StreamTest, ABufferIsBoundWithItsVertexSizeOnceWhileItIsCurrent)
{
    Graphics().SetStreamSource(3, m_First);
    Graphics().SetStreamSource(3, m_First);
    ASSERT_EQ(Calls().size(), 1u);
    const platform::gpu::StreamSource& source = Device().GetState().streams[3];
    EXPECT_EQ(source.buffer, m_First->GetHandle());
    EXPECT_EQ(source.offset, 0u);
    EXPECT_EQ(source.stride, sizeof(ColoredVertex));

    // A different buffer on the same stream is a real change and costs a second call.
    Graphics().SetStreamSource(3, m_Second);
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Graphics().GetVertexBinding().m_Streams[3], m_Second);
}

TEST_F(StreamTest, StreamsOutsideZeroToSevenAreIgnored)
{
    // 8 is the first index past the end and -1 the nearest one below the start.
    for (const int32_t stream : {8, 9, -1})
    {
        Graphics().SetStreamSource(stream, m_First);
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Graphics().GetVertexBinding(), CVertexBinding{});
}

TEST_F(StreamTest, ABindingSetsOnlyWhatDiffersAndNullUnbinds)
{
    CVertexBinding binding;
    binding.m_VertexType = m_Type;
    binding.m_Streams[0] = m_First;
    binding.m_Streams[5] = m_Second;
    Graphics().SetVertexBinding(binding);
    // One call for the type and one each for streams 0 and 5; the other streams were already
    // unbound and cost nothing.
    EXPECT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Graphics().GetVertexBinding(), binding);

    binding.m_Streams[5] = nullptr;
    Device().ClearCalls();
    Graphics().SetVertexBinding(binding);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].ToString(), "SetStreamSource(5, null, 0, 0) = Ok");
    EXPECT_EQ(Device().GetState().streams[5].buffer, nullptr);
    EXPECT_EQ(Graphics().GetVertexBinding(), binding);
}

TEST_F(StreamTest, DrawingFromMemoryLeavesStreamZeroUnbound)
{
    Graphics().SetVertexType(m_Type);
    Graphics().SetStreamSource(0, m_First);
    // Type 4 is a triangle list, so 2 primitives read 6 vertices of 16 bytes, the 96 bytes in the
    // expected call. It is call 2 because the type and the stream were set before it.
    Graphics().DrawUserPrimitives(m_Vertices, 4, sizeof(ColoredVertex), 2);
    EXPECT_EQ(CallText(2), "DrawPrimitiveUP(TriangleList, 2, <96 bytes>, 16) = Ok");
    EXPECT_EQ(Graphics().GetVertexBinding().m_Streams[0], nullptr);

    Graphics().SetStreamSource(0, m_First);
    // Type, stream, draw and stream again make four. The draw dropped the tracked buffer without a
    // call of its own; had it stayed tracked, this second bind would be skipped as current.
    EXPECT_EQ(Calls().size(), 4u) << "the buffer has to be bound again";
}

TEST_F(StreamTest, DrawingFromNoMemoryDoesNothing)
{
    Graphics().SetVertexType(m_Type);
    Graphics().SetStreamSource(0, m_First);
    Device().ClearCalls();
    Graphics().DrawUserPrimitives(nullptr, 4, sizeof(ColoredVertex), 2);
    EXPECT_TRUE(Calls().empty());
    // A null pointer is turned away before stream 0 is given up, so the bound buffer stays usable.
    EXPECT_EQ(Graphics().GetVertexBinding().m_Streams[0], m_First);
}

struct PrimitiveCase
{
    int32_t engineType;
    const char* deviceType;
};

class PrimitiveTypeTest : public StreamTest, public ::testing::WithParamInterface<PrimitiveCase>
{
};

TEST_P(PrimitiveTypeTest, DrawsFromTheBoundStreamsWithTheSameNumber)
{
    Graphics().SetVertexType(m_Type);
    Graphics().SetStreamSource(0, m_First);
    Graphics().DrawPrimitives(GetParam().engineType, 1, 1);
    EXPECT_EQ(CallText(2), std::string("DrawPrimitive(") + GetParam().deviceType + ", 1, 1) = Ok");
}

INSTANTIATE_TEST_SUITE_P(Types, PrimitiveTypeTest,
                         ::testing::Values(PrimitiveCase{1, "PointList"}, PrimitiveCase{2, "LineList"},
                                           PrimitiveCase{3, "LineStrip"}, PrimitiveCase{4, "TriangleList"},
                                           PrimitiveCase{5, "TriangleStrip"},
                                           PrimitiveCase{6, "TriangleFan"}),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info)
                         { return info.param.deviceType; });

TEST_F(StreamTest, UnknownTypesAndNegativeStartsAreRefused)
{
    Graphics().SetVertexType(m_Type);
    Graphics().SetStreamSource(0, m_First);
    // 7 is one past the last known type, 6.
    Graphics().DrawPrimitives(7, 0, 1);
    EXPECT_EQ(Graphics().GetLastResult(), platform::gpu::Result::InvalidCall);
    // With the list emptied here, the last check shows that a negative start never reaches the
    // device.
    Device().ClearCalls();
    Graphics().DrawPrimitives(4, -1, 1);
    EXPECT_EQ(Graphics().GetLastResult(), platform::gpu::Result::InvalidCall);
    EXPECT_TRUE(Calls().empty());
}

} // namespace
