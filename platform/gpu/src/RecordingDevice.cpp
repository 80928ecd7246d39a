/*
 * Wraps another device and keeps a log of the calls made through it. Each forwarding method passes
 * its arguments on, turns them into text and hands both text and result to Record, which appends
 * an entry and returns the result unchanged. The caller therefore sees the inner device's answers,
 * and failed calls are logged like successful ones. CreateRecordingDevice puts a HeadlessDevice
 * inside, and GetCallText gives the whole log as text, in call order.
 */
#include "platform/gpu/RecordingDevice.h"

#include "ArgumentText.h"
#include "HeadlessDevice.h"

namespace platform::gpu
{

// Builds one line without a line break. Arguments a and b of a call F give "F(a, b) = " and the
// result's name, then " -> " and the product if there is one.
std::string CallRecord::ToString() const
{
    std::string text = function;
    text += "(";
    for (size_t index = 0; index < arguments.size(); ++index)
    {
        // The comma goes before each argument but the first, so an empty list gives "()".
        text += index > 0 ? ", " : "";
        text += arguments[index];
    }
    text += ") = ";
    text += ResultName(result);
    if (!produced.empty())
    {
        text += " -> ";
        text += produced;
    }
    return text;
}

Result CreateRecordingDevice(const PresentParameters& parameters, std::unique_ptr<RecordingDevice>& device)
{
    // The check comes first because the HeadlessDevice constructor allocates its images straight
    // from these sizes. On failure device is left untouched and the reason is returned.
    const Result checked = CheckPresentParameters(parameters, HeadlessDevice::kLimits);
    if (Succeeded(checked))
    {
        device = std::make_unique<RecordingDevice>(std::make_unique<HeadlessDevice>(parameters));
    }
    return checked;
}

// Takes ownership of the device, which must not be null: the forwarding methods use it without a
// test.
RecordingDevice::RecordingDevice(std::unique_ptr<Device> device) : m_Device(std::move(device))
{
}

// Every entry ends with a line break, the last one included; an empty log gives an empty string.
std::string RecordingDevice::GetCallText() const
{
    std::string text;
    for (const CallRecord& call : m_Calls)
    {
        text += call.ToString();
        text += "\n";
    }
    return text;
}

// The result arrives as an argument, so the inner call has finished before its entry is added.
// Returning it lets a method forward, log and answer in one statement.
Result RecordingDevice::Record(std::string function, Result result, std::vector<std::string> arguments,
                               std::string produced)
{
    m_Calls.push_back({std::move(function), std::move(arguments), result, std::move(produced)});
    return result;
}

Result RecordingDevice::TestCooperativeLevel()
{
    // Asking for the status is logged too, so a loop that polls a lost device adds an entry each
    // time round.
    return Record("TestCooperativeLevel", m_Device->TestCooperativeLevel(), {});
}

Result RecordingDevice::Reset(const PresentParameters& parameters)
{
    // The parameters are logged even when the reset is refused.
    return Record("Reset", m_Device->Reset(parameters), {PresentText(parameters)});
}

void RecordingDevice::SimulateDeviceLoss()
{
    m_Device->SimulateDeviceLoss();
    // The inner call returns nothing, so Ok is entered just to complete the record.
    Record("SimulateDeviceLoss", Result::Ok, {});
}

Result RecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                      Format format, std::shared_ptr<Texture>& texture)
{
    // The creation must run before the texts are made, because it fills in the texture that the
    // product names.
    const Result result = m_Device->CreateTexture(width, height, levels, usage, format, texture);
    return Record(
        "CreateTexture", result,
        {NumberText(width), NumberText(height), NumberText(levels), NumberText(usage), FormatText(format)},
        Succeeded(result) ? ResourceText(texture.get()) : "");
}

Result RecordingDevice::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                            Format format, std::shared_ptr<VolumeTexture>& texture)
{
    // Kept as a separate statement for the same reason as in CreateTexture: the product exists
    // only afterwards.
    const Result result = m_Device->CreateVolumeTexture(width, height, depth, levels, format, texture);
    return Record(
        "CreateVolumeTexture", result,
        {NumberText(width), NumberText(height), NumberText(depth), NumberText(levels), FormatText(format)},
        Succeeded(result) ? ResourceText(texture.get()) : "");
}

Result RecordingDevice::CreateVertexBuffer(uint32_t length, std::shared_ptr<VertexBuffer>& buffer)
{
    // The new buffer appears as the product, not among the arguments, since it is an output.
    const Result result = m_Device->CreateVertexBuffer(length, buffer);
    return Record("CreateVertexBuffer", result, {NumberText(length)},
                  Succeeded(result) ? ResourceText(buffer.get()) : "");
}

Result RecordingDevice::CreateIndexBuffer(uint32_t length, Format format,
                                          std::shared_ptr<IndexBuffer>& buffer)
{
    const Result result = m_Device->CreateIndexBuffer(length, format, buffer);
    return Record("CreateIndexBuffer", result, {NumberText(length), FormatText(format)},
                  Succeeded(result) ? ResourceText(buffer.get()) : "");
}

Result RecordingDevice::CreateVertexDeclaration(std::span<const VertexElement> elements,
                                                std::shared_ptr<VertexDeclaration>& declaration)
{
    const Result result = m_Device->CreateVertexDeclaration(elements, declaration);
    // The elements are written out in the entry, as the declaration's own text is added only on
    // success.
    return Record("CreateVertexDeclaration", result, {ElementsText(elements)},
                  Succeeded(result) ? ResourceText(declaration.get()) : "");
}

Result RecordingDevice::CreateShader(ShaderType type, std::string_view source,
                                     std::shared_ptr<Shader>& shader, std::string* compileLog)
{
    const Result result = m_Device->CreateShader(type, source, shader, compileLog);
    // Only the length of the source is logged, which keeps a long shader from filling the log. The
    // compile log goes to the caller and is not recorded.
    return Record("CreateShader", result, {ShaderTypeText(type), SizeText("characters", source.size())},
                  Succeeded(result) ? ResourceText(shader.get()) : "");
}

Result RecordingDevice::SetRenderState(RenderState state, uint32_t value)
{
    // The value is logged as a plain number whatever the state means by it, so enumerations and
    // flags appear as figures.
    return Record("SetRenderState", m_Device->SetRenderState(state, value),
                  {StateText(state), NumberText(value)});
}

Result RecordingDevice::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value)
{
    // The sampler number is logged as given, even if the inner device rejects it.
    return Record("SetSamplerState", m_Device->SetSamplerState(sampler, state, value),
                  {NumberText(sampler), StateText(state), NumberText(value)});
}

Result RecordingDevice::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value)
{
    return Record("SetTextureStageState", m_Device->SetTextureStageState(stage, state, value),
                  {NumberText(stage), StateText(state), NumberText(value)});
}

Result RecordingDevice::SetTransform(TransformState state, const Matrix& matrix)
{
    // The matrix is turned into text now, so later changes by the caller do not alter the entry.
    return Record("SetTransform", m_Device->SetTransform(state, matrix),
                  {StateText(state), MatrixText(matrix)});
}

Result RecordingDevice::SetLight(uint32_t index, const Light& light)
{
    return Record("SetLight", m_Device->SetLight(index, light), {NumberText(index), LightText(light)});
}

Result RecordingDevice::LightEnable(uint32_t index, bool enable)
{
    // The entry shows what was asked for, not whether the light's state differed before.
    return Record("LightEnable", m_Device->LightEnable(index, enable), {NumberText(index), BoolText(enable)});
}

Result RecordingDevice::SetMaterial(const Material& material)
{
    return Record("SetMaterial", m_Device->SetMaterial(material), {MaterialText(material)});
}

Result RecordingDevice::SetClipPlane(uint32_t index, const Plane& plane)
{
    return Record("SetClipPlane", m_Device->SetClipPlane(index, plane),
                  {NumberText(index), PlaneText(plane)});
}

Result RecordingDevice::SetViewport(const Viewport& viewport)
{
    return Record("SetViewport", m_Device->SetViewport(viewport), {ViewportText(viewport)});
}

Result RecordingDevice::SetScissorRect(const Rect& rect)
{
    return Record("SetScissorRect", m_Device->SetScissorRect(rect), {RectText(rect)});
}

Result RecordingDevice::SetTexture(uint32_t stage, std::shared_ptr<BaseTexture> texture)
{
    // The text must be made before the pointer is moved away. Inside the Record call the order of
    // evaluating arguments is not fixed, and a moved-from shared_ptr is null, so the log could
    // name no texture at all.
    std::string textureText = ResourceText(texture.get());
    return Record("SetTexture", m_Device->SetTexture(stage, std::move(texture)),
                  {NumberText(stage), std::move(textureText)});
}

Result RecordingDevice::SetVertexDeclaration(std::shared_ptr<VertexDeclaration> declaration)
{
    // Taken before the move, as in SetTexture.
    std::string declarationText = ResourceText(declaration.get());
    return Record("SetVertexDeclaration", m_Device->SetVertexDeclaration(std::move(declaration)),
                  {std::move(declarationText)});
}

Result RecordingDevice::SetStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer,
                                        uint32_t offset, uint32_t stride)
{
    // Only the buffer needs its text early; offset and stride are copied, so the inner call cannot
    // disturb them.
    std::string bufferText = ResourceText(buffer.get());
    return Record("SetStreamSource", m_Device->SetStreamSource(stream, std::move(buffer), offset, stride),
                  {NumberText(stream), std::move(bufferText), NumberText(offset), NumberText(stride)});
}

Result RecordingDevice::SetIndices(std::shared_ptr<IndexBuffer> buffer)
{
    // Unbinding passes null, so ResourceText is given a null pointer here and in the other binding
    // methods.
    std::string bufferText = ResourceText(buffer.get());
    return Record("SetIndices", m_Device->SetIndices(std::move(buffer)), {std::move(bufferText)});
}

Result RecordingDevice::SetVertexShader(std::shared_ptr<Shader> shader)
{
    std::string shaderText = ResourceText(shader.get());
    return Record("SetVertexShader", m_Device->SetVertexShader(std::move(shader)), {std::move(shaderText)});
}

Result RecordingDevice::SetPixelShader(std::shared_ptr<Shader> shader)
{
    std::string shaderText = ResourceText(shader.get());
    return Record("SetPixelShader", m_Device->SetPixelShader(std::move(shader)), {std::move(shaderText)});
}

Result RecordingDevice::SetRenderTarget(uint32_t index, std::shared_ptr<Texture> target)
{
    // For index 0 a null target stands for the back buffer, and for the others for an unbound
    // slot.
    std::string targetText = ResourceText(target.get());
    return Record("SetRenderTarget", m_Device->SetRenderTarget(index, std::move(target)),
                  {NumberText(index), std::move(targetText)});
}

Result RecordingDevice::BeginScene()
{
    // A scene call in the wrong order still gets an entry, with the result the inner device gave.
    return Record("BeginScene", m_Device->BeginScene(), {});
}

Result RecordingDevice::EndScene()
{
    return Record("EndScene", m_Device->EndScene(), {});
}

Result RecordingDevice::Present()
{
    return Record("Present", m_Device->Present(), {});
}

Result RecordingDevice::Clear(uint32_t flags, Color color, float z, uint32_t stencil)
{
    // The colour is logged as one 32-bit number, not as separate channels.
    return Record("Clear", m_Device->Clear(flags, color, z, stencil),
                  {NumberText(flags), NumberText(color), FloatText(z), NumberText(stencil)});
}

Result RecordingDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
    // The count is of primitives, as the caller gave it, not of vertices.
    return Record("DrawPrimitive", m_Device->DrawPrimitive(type, startVertex, primitiveCount),
                  {PrimitiveText(type), NumberText(startVertex), NumberText(primitiveCount)});
}

Result RecordingDevice::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex,
                                             uint32_t minVertexIndex, uint32_t numVertices,
                                             uint32_t startIndex, uint32_t primitiveCount)
{
    return Record("DrawIndexedPrimitive",
                  m_Device->DrawIndexedPrimitive(type, baseVertexIndex, minVertexIndex, numVertices,
                                                 startIndex, primitiveCount),
                  {PrimitiveText(type), SignedText(baseVertexIndex), NumberText(minVertexIndex),
                   NumberText(numVertices), NumberText(startIndex), NumberText(primitiveCount)});
}

Result RecordingDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertexData,
                                        uint32_t stride)
{
    // The size is worked out from the arguments: two triangles of a list are 6 vertices, and with
    // stride 20 that makes 120 bytes. Widening before the multiplication lets a 64-bit size_t hold
    // products beyond 32 bits.
    const size_t length = vertexData == nullptr ? 0 : size_t{VertexCountOf(type, primitiveCount)} * stride;
    return Record("DrawPrimitiveUP", m_Device->DrawPrimitiveUP(type, primitiveCount, vertexData, stride),
                  {PrimitiveText(type), NumberText(primitiveCount),
                   vertexData == nullptr ? "null" : SizeText("bytes", length), NumberText(stride)});
}

Result RecordingDevice::GetBackBufferData(Image& image)
{
    // The image is an output and far too large for a log line, so the entry holds only the call
    // and its result.
    return Record("GetBackBufferData", m_Device->GetBackBufferData(image), {});
}

Result RecordingDevice::GetFrontBufferData(Image& image)
{
    return Record("GetFrontBufferData", m_Device->GetFrontBufferData(image), {});
}

Result RecordingDevice::GetRenderTargetData(const Texture& target, Image& image)
{
    // The target is a reference, so its address is never null; the pixels read go to the caller
    // alone.
    return Record("GetRenderTargetData", m_Device->GetRenderTargetData(target, image),
                  {ResourceText(&target)});
}

} // namespace platform::gpu
