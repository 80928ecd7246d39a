/*
 * Hands lists of parts to DrawRenderable and checks which calls reach the recording device and
 * which states they leave there. CPartList supplies the parts and counts the requests for their
 * buffers, which shows how far the drawing loop got even where nothing was drawn. The fixture
 * makes one vertex type and one buffer of eight vertices, opens a scene and clears the recorded
 * calls, so that the counts in the tests start at zero. The tests cover the order of binding,
 * skipped parts, an early end, repeated state and a refused draw.
 */
#include "DeviceStateFixture.h"

#include "Graphics/OldMaterial.h"
#include "Graphics/OldRenderable.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/Text2.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include <vector>

namespace
{

using namespace Corvath;

// The pointers are borrowed: whoever builds a part keeps its material, vertex type and buffer
// alive while it is drawn. The defaults describe a strip of two triangles, which uses four
// vertices.
struct SPart
{
    COldMaterial* material = nullptr;
    IVertexType* vertexType = nullptr;
    IVertexBuffer* buffer = nullptr;
    int32_t primitiveType = 5; // triangle strip
    int32_t startVertex = 0;
    int32_t primitiveCount = 2;
};

// A drawable of given parts that counts how often each part's vertex buffer is asked for.
class CPartList : public IOldRenderable
{
public:
    // The counters are sized from m_Parts, not from the moved-from argument, so m_Parts must stay
    // declared before m_BufferQueries.
    explicit CPartList(std::vector<SPart> parts) : m_Parts(std::move(parts)), m_BufferQueries(m_Parts.size())
    {
    }

    int32_t GetPartCount() const override { return static_cast<int32_t>(m_Parts.size()); }
    COldMaterial* GetPartMaterial(const int32_t part) const override { return At(part).material; }
    IVertexType* GetPartVertexType(const int32_t part) const override { return At(part).vertexType; }
    IVertexBuffer* GetPartVertexBuffer(const int32_t part) const override
    {
        ++m_BufferQueries[static_cast<size_t>(part)];
        return At(part).buffer;
    }
    int32_t GetPartPrimitiveType(const int32_t part) const override { return At(part).primitiveType; }
    int32_t GetPartStartVertex(const int32_t part) const override { return At(part).startVertex; }
    int32_t GetPartPrimitiveCount(const int32_t part) const override { return At(part).primitiveCount; }

    const std::vector<int>& BufferQueries() const { return m_BufferQueries; }

private:
    // A part number outside the list, negative ones included, throws here because at() checks the
    // range.
    const SPart& At(const int32_t part) const { return m_Parts.at(static_cast<size_t>(part)); }

    std::vector<SPart> m_Parts;
    // Mutable because the interface's getter is const and still has to count.
    mutable std::vector<int> m_BufferQueries;
};

class DrawRenderableTest : public DeviceStateFixture
{
protected:
    void SetUp() override
    {
        DeviceStateFixture::SetUp();
        // Adopt takes over the reference that the call returns, so the holder's release at the end
        // balances it.
        m_VertexType = Held<IVertexType>::Adopt(Graphics().GetVertexType(PositionColorTexCoordLayout()));
        m_Buffer =
            Held<IVertexBuffer>::Adopt(Graphics().CreateVertexBuffer(8, kPositionColorTexCoordVertexSize));
        ASSERT_NE(m_VertexType, nullptr);
        ASSERT_NE(m_Buffer, nullptr);
        ASSERT_TRUE(Graphics().BeginScene());
        // Creating the resources and opening the scene are recorded too; without this the tests
        // that compare calls would see them.
        Device().ClearCalls();
    }

    SPart DrawnPart(const int32_t startVertex, const int32_t primitiveCount) const
    {
        return SPart{nullptr, m_VertexType.Get(), m_Buffer.Get(), 5, startVertex, primitiveCount};
    }

    Held<IVertexType> m_VertexType;
    Held<IVertexBuffer> m_Buffer;
};

TEST_F(DrawRenderableTest, ASpriteLikePartIsBoundAndDrawn)
{
    COldMaterial material;
    material.m_Lighting = true;
    SPart part = DrawnPart(2, 2);
    part.material = &material;
    Graphics().DrawRenderable(CPartList({part}));

    EXPECT_EQ(DeviceState().Get(platform::gpu::RenderState::Lighting), 1u);
    EXPECT_EQ(DeviceState().vertexDeclaration, m_VertexType->GetHandle());
    EXPECT_EQ(DeviceState().streams[0].buffer, m_Buffer->GetHandle());
    ASSERT_EQ(CountCalls("DrawPrimitive"), 1u);
    // The draw is the last call, so the declaration and the stream were bound before it.
    EXPECT_EQ(Calls().back().ToString(), "DrawPrimitive(TriangleStrip, 2, 2) = Ok");
    EXPECT_EQ(Graphics().GetLastResult(), platform::gpu::Result::Ok);
}

TEST_F(DrawRenderableTest, TheProgramsPartListDrawsNothingUntilPartsAreAdded)
{
    Graphics().DrawRenderable(GlobalText2());
    EXPECT_EQ(CountCalls("DrawPrimitive"), 0u);
    EXPECT_EQ(&GlobalText2(), &GlobalText2());

    // A list of its own keeps the parts out of the shared GlobalText2 object, which would
    // otherwise carry them into other tests.
    CText2* const parts = new CText2();
    parts->AddPart({nullptr, m_Buffer.Get(), 1});
    parts->AddPart({nullptr, m_Buffer.Get(), 2});
    Graphics().DrawRenderable(*parts);
    ASSERT_EQ(CountCalls("DrawPrimitive"), 2u);
    // Without a vertex type of its own a part draws with whatever declaration is bound.
    EXPECT_TRUE(Calls().back().ToString().starts_with("DrawPrimitive(TriangleList, 0, 2)"));
    EXPECT_EQ(parts->GetPartVertexType(0), nullptr);
    parts->Release();
}

TEST_F(DrawRenderableTest, PartsWithoutPrimitivesAreSkippedWithoutAskingForTheirBuffer)
{
    // Its pointers are all null, so the draw passes over it on the primitive count alone.
    const SPart empty{nullptr, nullptr, nullptr, 5, 0, 0};
    const CPartList parts({empty, DrawnPart(0, 1), empty, DrawnPart(4, 2)});
    Graphics().DrawRenderable(parts);
    EXPECT_EQ(parts.BufferQueries(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(CountCalls("DrawPrimitive"), 2u);
}

TEST_F(DrawRenderableTest, TheFirstDrawnPartWithoutABufferEndsTheCall)
{
    COldMaterial material;
    material.m_CullMode = 1;
    SPart unbuffered = DrawnPart(0, 2);
    unbuffered.buffer = nullptr;
    unbuffered.material = &material;
    const CPartList parts({DrawnPart(0, 2), unbuffered, DrawnPart(2, 2)});
    Graphics().DrawRenderable(parts);
    // The second part is asked for its buffer and has none; the third is not asked at all, so the
    // loop stops there instead of going on to the next part.
    EXPECT_EQ(parts.BufferQueries(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(CountCalls("DrawPrimitive"), 1u);
    // The material comes before the buffer is looked at.
    EXPECT_EQ(DeviceState().Get(platform::gpu::RenderState::CullMode), 1u);
}

TEST_F(DrawRenderableTest, AMaterialIsNotSentAgainForTheNextPart)
{
    COldMaterial material;
    material.m_Lighting = true;
    SPart part = DrawnPart(0, 2);
    part.material = &material;
    Graphics().DrawRenderable(CPartList({part}));
    Device().ClearCalls();
    Graphics().DrawRenderable(CPartList({part}));
    // The comparison covers the whole call text: the material, the declaration and the stream are
    // all still in place, so nothing but the draw is sent.
    EXPECT_EQ(Device().GetCallText(), "DrawPrimitive(TriangleStrip, 0, 2) = Ok\n");
}

TEST_F(DrawRenderableTest, ARefusedDrawIsKeptAsTheLastResult)
{
    // A strip of two triangles from vertex 7 needs vertices 7 to 10, but the buffer ends at vertex
    // 7. The call is made and the device refuses it.
    Graphics().DrawRenderable(CPartList({DrawnPart(7, 2)}));
    EXPECT_EQ(CountCalls("DrawPrimitive"), 1u);
    EXPECT_NE(Graphics().GetLastResult(), platform::gpu::Result::Ok);
}

} // namespace
