/*
 * Checks the log the recording device keeps of the calls made on it: one record per call, with its
 * arguments, its result and the name of a created resource. Refused calls are logged like accepted
 * ones, while the getters used to inspect the device leave no record.
 */
#include "RecordingDeviceFixture.h"

#include <string>

namespace
{

using namespace platform::gpu;
using CallLogTest = RecordingDeviceFixture;

TEST_F(CallLogTest, RecordsEveryCallWithItsArgumentsAndResult)
{
    std::shared_ptr<Texture> texture;
    ASSERT_EQ(Device().CreateTexture(4, 2, 1, UsageNone, Format::A8R8G8B8, texture), Result::Ok);
    std::string textureName = "Texture#";
    textureName += std::to_string(texture->GetId());

    // Drops the record of CreateTexture, so that the expected text can start at the first
    // SetRenderState.
    Device().ClearCalls();
    Device().SetRenderState(RenderState::CullMode, CullNone);
    // A state holding a float takes its bits, so 1.0f is logged as 0x3F800000, while the cull mode
    // is logged as a plain number.
    Device().SetRenderState(RenderState::FogEnd, FloatBits(1.0f));
    Device().SetTexture(0, texture);
    Device().SetTextureStageState(1, TextureStageState::ColorOp, TextureOpModulate);
    Device().Clear(ClearTarget | ClearZBuffer, 0xFF000000, 1.0f, 0);
    Device().BeginScene();
    // A scene is already open, so this call is refused. The draw after it is refused as well,
    // because no vertex declaration has been set.
    Device().BeginScene();
    Device().DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2);

    std::string expected = "SetRenderState(CullMode, 1) = Ok\n"
                           "SetRenderState(FogEnd, 0x3F800000) = Ok\n"
                           "SetTexture(0, ";
    expected += textureName;
    expected += ") = Ok\n"
                "SetTextureStageState(1, ColorOp, 4) = Ok\n"
                "Clear(3, 0xFF000000, 1, 0) = Ok\n"
                "BeginScene() = Ok\n"
                "BeginScene() = InvalidCall\n"
                "DrawPrimitive(TriangleStrip, 0, 2) = InvalidCall\n";
    EXPECT_EQ(Device().GetCallText(), expected);
}

TEST_F(CallLogTest, ACreateCallNamesWhatItMade)
{
    std::shared_ptr<VertexBuffer> buffer;
    ASSERT_EQ(Device().CreateVertexBuffer(96, buffer), Result::Ok);
    std::shared_ptr<IndexBuffer> refused;
    // A length of zero is refused, so this record names no product and its text ends at the
    // result.
    Device().CreateIndexBuffer(0, Format::Index16, refused);

    ASSERT_EQ(Device().GetCalls().size(), 2u);
    const CallRecord& created = Device().GetCalls()[0];
    EXPECT_EQ(created.function, "CreateVertexBuffer");
    EXPECT_EQ(created.arguments, std::vector<std::string>{"96"});
    std::string bufferName = "VertexBuffer#";
    bufferName += std::to_string(buffer->GetId());
    EXPECT_EQ(created.produced, bufferName);
    EXPECT_EQ(Device().GetCalls()[1].ToString(), "CreateIndexBuffer(0, Index16) = InvalidCall");
}

TEST_F(CallLogTest, LooksAtTheStateWithoutLogging)
{
    Device().SetRenderState(RenderState::ZEnable, ZBufferOff);
    EXPECT_EQ(Device().GetState().Get(RenderState::ZEnable), ZBufferOff);
    EXPECT_EQ(Device().GetPresentParameters().backBufferWidth, kWidth);
    EXPECT_EQ(Device().GetCalls().size(), 1u);
}

} // namespace
