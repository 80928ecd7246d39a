/*
 * Checks device calls, holds the bound state and passes accepted work on to Draw, ClearArea,
 * ShowFrame and the read functions. Setters validate first and then go through Change, which
 * renews a stamp only when the value differs, so comparing stamps shows which groups of state have
 * moved. A frame runs BeginScene, draws, EndScene, Present, tracked by two flags. After a loss,
 * TestCooperativeLevel has to be called before Reset is accepted, and Reset puts the state back to
 * its defaults.
 */
#include "DeviceCore.h"

#include "DrawValidation.h"
#include "StateTables.h"

#include "ShaderInterface.h"
#include "platform/gpu/StateFiltering.h"

#include <algorithm>
#include <bitset>
#include <new>

namespace platform::gpu
{

namespace
{
bool IsBackBufferFormat(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A2R10G10B10:
        return true;
    default:
        return false;
    }
}

bool IsTextureFormat(Format format)
{
    return format == Format::A8R8G8B8 || format == Format::X8R8G8B8 || format == Format::A16B16G16R16F;
}

bool FitsIn(uint32_t size, uint32_t limit)
{
    return size >= 1 && size <= limit;
}

LevelSize BackBufferSize(const PresentParameters& parameters)
{
    return {parameters.backBufferWidth, parameters.backBufferHeight, 1};
}

// Runs a creation that allocates a CPU copy; a copy that cannot be had is reported, not thrown.
template <typename Create> Result Allocating(Create create)
{
    // Only std::bad_alloc becomes a result. The creation lambdas assign the caller's pointer as
    // their last step, so a failed allocation leaves that pointer as it was.
    try
    {
        create();
        return Result::Ok;
    }
    catch (const std::bad_alloc&)
    {
        return Result::OutOfMemory;
    }
}

// Requires each element to have a sized type, a valid stream and an attribute location that no
// earlier element took. An empty list passes through the loop untouched and is refused at the end.
Result CheckVertexElements(std::span<const VertexElement> elements)
{
    std::bitset<16> locationsUsed;
    for (const VertexElement& element : elements)
    {
        const int location = AttributeLocation(element.usage, element.usageIndex);
        // The test for kNoAttribute has to stay ahead of the bitset lookup, because test() throws
        // for a position outside its 16 bits.
        if (SizeOfDeclType(element.type) == 0 || element.stream >= kMaxStreams || location == kNoAttribute ||
            locationsUsed.test(static_cast<size_t>(location)))
        {
            return Result::InvalidCall;
        }
        locationsUsed.set(static_cast<size_t>(location));
    }
    return elements.empty() ? Result::InvalidCall : Result::Ok;
}

} // namespace

// A zero width or height is refused as well as one above the texture limit, since FitsIn demands
// at least 1.
Result CheckPresentParameters(const PresentParameters& parameters, const DeviceLimits& limits)
{
    const bool fits = FitsIn(parameters.backBufferWidth, limits.maxTextureSize) &&
                      FitsIn(parameters.backBufferHeight, limits.maxTextureSize);
    return fits && IsBackBufferFormat(parameters.backBufferFormat) ? Result::Ok : Result::InvalidCall;
}

DeviceCore::DeviceCore(const PresentParameters& parameters, const DeviceLimits& limits)
    : m_Limits(limits), m_Parameters(parameters),
      m_State(DeviceState::Defaults(parameters.backBufferWidth, parameters.backBufferHeight))
{
    // The defaults are stamped like any later change, so a reader of the stamps has no special
    // first case.
    StampAll();
}

// Storing an equal value leaves the stamp alone, which keeps repeated sets from looking like
// changes. The value is taken by copy and moved into place, so a shared pointer handed over with
// std::move passes its reference on.
template <typename Value> void DeviceCore::Change(Value& held, Value value, uint64_t& stamp)
{
    if (!SameStateValue(held, value))
    {
        held = std::move(value);
        Stamp(stamp);
    }
}

// Gives all groups one new stamp, so they read as changed together. A stamp added to StateStamps
// must be set here too, or after Reset it would look unchanged although the state behind it went
// back to its default.
void DeviceCore::StampAll()
{
    const uint64_t stamp = ++m_LastStamp;
    StateStamps& stamps = m_Stamps;
    stamps.renderStates.fill(stamp);
    stamps.samplers.fill(stamp);
    stamps.stageStates.fill(stamp);
    for (uint64_t* const each :
         {&stamps.anyRenderState, &stamps.anyStageState, &stamps.stageConstants, &stamps.world, &stamps.view,
          &stamps.projection, &stamps.textureTransforms, &stamps.lights, &stamps.material, &stamps.clipPlanes,
          &stamps.viewport, &stamps.scissorRect, &stamps.anyTexture, &stamps.vertexDeclaration,
          &stamps.renderTargets, &stamps.streams, &stamps.indices, &stamps.shaders})
    {
        *each = stamp;
    }
}

// A null render target stands for the back buffer, so its size then comes from the present
// parameters.
LevelSize DeviceCore::GetTargetSize() const
{
    if (m_State.renderTarget != nullptr)
    {
        return m_State.renderTarget->GetLevelSize(0);
    }
    return BackBufferSize(m_Parameters);
}

// Polling has a side effect: the first call after a loss answers DeviceLost and moves on to
// NotReset, and later calls answer DeviceNotReset until Reset succeeds. Since Reset refuses while
// the status is Lost, at least one poll must come between the loss and the reset.
Result DeviceCore::TestCooperativeLevel()
{
    switch (m_Status)
    {
    case Status::Operational:
        return Result::Ok;
    case Status::Lost:
        // The display comes back at once: the next test finds the device ready to be reset.
        m_Status = Status::NotReset;
        return Result::DeviceLost;
    case Status::NotReset:
        return Result::DeviceNotReset;
    }
    return Result::DeviceLost;
}

Result DeviceCore::Reset(const PresentParameters& parameters)
{
    if (m_Status == Status::Lost)
    {
        return Result::DeviceLost;
    }
    if (m_InScene || Failed(CheckPresentParameters(parameters, m_Limits)))
    {
        return Result::InvalidCall;
    }
    // Resizing can fail, so it comes before the members below are written: on failure the
    // parameters, bindings, stamps and status keep their old values.
    const Result resized = ResizeBackBuffer(parameters);
    if (Failed(resized))
    {
        return resized;
    }
    m_Parameters = parameters;
    m_State = DeviceState::Defaults(parameters.backBufferWidth, parameters.backBufferHeight);
    // The extra targets live outside m_State, so replacing the state does not unbind them. Left
    // bound, they could differ in size from the new back buffer.
    m_ExtraTargets.fill(nullptr);
    StampAll();
    m_Status = Status::Operational;
    // A frame that was finished before the loss still waits for its Present, so that a caller that
    // tracks the frame itself and the device agree on what comes next.
    return Result::Ok;
}

void DeviceCore::SimulateDeviceLoss()
{
    m_Status = Status::Lost;
}

Result DeviceCore::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                 Format format, std::shared_ptr<Texture>& texture)
{
    const uint32_t knownUsage = UsageRenderTarget | UsageAutoGenMipmap;
    // Usage may be none or one of the two known flags, but not both together. The level count is
    // capped by the full chain: 256 x 64 allows 9 levels, from 256 down to 1. Zero levels passes
    // this check.
    if (!FitsIn(width, m_Limits.maxTextureSize) || !FitsIn(height, m_Limits.maxTextureSize) ||
        !IsTextureFormat(format) || (usage & ~knownUsage) != 0 || usage == knownUsage ||
        levels > FullMipmapChainLength({width, height, 1}))
    {
        return Result::InvalidCall;
    }
    return Allocating([&]
                      { texture = std::make_shared<Texture>(this, width, height, levels, usage, format); });
}

Result DeviceCore::CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels,
                                       Format format, std::shared_ptr<VolumeTexture>& texture)
{
    const LevelSize size{width, height, depth};
    if (!FitsIn(width, m_Limits.maxVolumeExtent) || !FitsIn(height, m_Limits.maxVolumeExtent) ||
        !FitsIn(depth, m_Limits.maxVolumeExtent) || format != Format::A8R8G8B8 ||
        levels > FullMipmapChainLength(size))
    {
        return Result::InvalidCall;
    }
    return Allocating([&] { texture = std::make_shared<VolumeTexture>(this, size, levels, format); });
}

Result DeviceCore::CreateVertexBuffer(uint32_t length, std::shared_ptr<VertexBuffer>& buffer)
{
    if (length == 0)
    {
        return Result::InvalidCall;
    }
    return Allocating([&] { buffer = std::make_shared<VertexBuffer>(this, length); });
}

Result DeviceCore::CreateIndexBuffer(uint32_t length, Format format, std::shared_ptr<IndexBuffer>& buffer)
{
    if (length == 0 || (format != Format::Index16 && format != Format::Index32))
    {
        return Result::InvalidCall;
    }
    return Allocating([&] { buffer = std::make_shared<IndexBuffer>(this, length, format); });
}

Result DeviceCore::CreateVertexDeclaration(std::span<const VertexElement> elements,
                                           std::shared_ptr<VertexDeclaration>& declaration)
{
    const Result checked = CheckVertexElements(elements);
    if (Succeeded(checked))
    {
        declaration = std::make_shared<VertexDeclaration>(this, elements);
    }
    return checked;
}

// Compiles before building the Shader, so a source that fails leaves the caller's pointer
// untouched while the compiler can still fill the log. On success the Shader takes ownership of
// the compiled object.
Result DeviceCore::CreateShader(ShaderType type, std::string_view source, std::shared_ptr<Shader>& shader,
                                std::string* compileLog)
{
    if (source.empty())
    {
        return Result::InvalidCall;
    }
    std::vector<ShaderConstant> constants;
    std::unique_ptr<GpuObject> compiled;
    const Result result = CompileShader(type, source, constants, compiled, compileLog);
    if (Succeeded(result))
    {
        shader = std::make_shared<Shader>(this, type, source, std::move(constants));
        shader->SetGpuObject(std::move(compiled));
    }
    return result;
}

Result DeviceCore::SetRenderState(RenderState state, uint32_t value)
{
    // The lookup also guards the array access below: the number indexes renderStates with no other
    // bounds check, so a state added to the table must have a number within that array.
    if (FindState(RenderStateTable(), static_cast<uint32_t>(state)) == nullptr)
    {
        return Result::InvalidCall;
    }
    const uint32_t number = static_cast<uint32_t>(state);
    uint64_t& stamp = m_Stamps.renderStates[number];
    Change(m_State.renderStates[number], value, stamp);
    // The stamp is a reference, so it already shows what Change did. Taking the larger value keeps
    // an unchanged state from pulling the total back: with a total of 7, setting a state stamped 5
    // to its present value leaves 7.
    m_Stamps.anyRenderState = std::max(m_Stamps.anyRenderState, stamp);
    return Result::Ok;
}

Result DeviceCore::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value)
{
    if (sampler >= kMaxTextureStages ||
        FindState(SamplerStateTable(), static_cast<uint32_t>(state)) == nullptr)
    {
        return Result::InvalidCall;
    }
    // The states of one sampler share a stamp, so a change to one of them marks that sampler and
    // leaves the others alone.
    Change(m_State.samplerStates[sampler][static_cast<uint32_t>(state)], value, m_Stamps.samplers[sampler]);
    return Result::Ok;
}

Result DeviceCore::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value)
{
    if (stage >= kMaxTextureStages ||
        FindState(TextureStageStateTable(), static_cast<uint32_t>(state)) == nullptr)
    {
        return Result::InvalidCall;
    }
    uint64_t& stamp = m_Stamps.stageStates[stage];
    Change(m_State.stageStates[stage][static_cast<uint32_t>(state)], value, stamp);
    m_Stamps.anyStageState = std::max(m_Stamps.anyStageState, stamp);
    // Constant has an additional stamp across the stages, so that a change to it can be noticed
    // without looking through the stages one by one.
    if (state == TextureStageState::Constant)
    {
        m_Stamps.stageConstants = std::max(m_Stamps.stageConstants, stamp);
    }
    return Result::Ok;
}

Result DeviceCore::SetTransform(TransformState state, const Matrix& matrix)
{
    if (FindState(TransformStateTable(), static_cast<uint32_t>(state)) == nullptr)
    {
        return Result::InvalidCall;
    }
    // TransformStamp chooses the stamp by state, so moving the world matrix does not mark the view
    // or projection as changed.
    Change(m_State.GetTransform(state), matrix, TransformStamp(state));
    return Result::Ok;
}

Result DeviceCore::SetLight(uint32_t index, const Light& light)
{
    // The range test relies on the light types being numbered without gaps from LightPoint to
    // LightDirectional.
    if (index >= kMaxLights || light.type < LightPoint || light.type > LightDirectional)
    {
        return Result::InvalidCall;
    }
    Change(m_State.lights[index], light, m_Stamps.lights);
    return Result::Ok;
}

Result DeviceCore::LightEnable(uint32_t index, bool enable)
{
    if (index >= kMaxLights)
    {
        return Result::InvalidCall;
    }
    // Switching a light shares the stamp of the light values, so either kind of change marks the
    // lights as a whole. SetLight does not switch a light on.
    Change(m_State.lightEnabled[index], enable, m_Stamps.lights);
    return Result::Ok;
}

Result DeviceCore::SetMaterial(const Material& material)
{
    Change(m_State.material, material, m_Stamps.material);
    return Result::Ok;
}

Result DeviceCore::SetClipPlane(uint32_t index, const Plane& plane)
{
    if (index >= kMaxClipPlanes)
    {
        return Result::InvalidCall;
    }
    Change(m_State.clipPlanes[index], plane, m_Stamps.clipPlanes);
    return Result::Ok;
}

Result DeviceCore::SetViewport(const Viewport& viewport)
{
    const LevelSize target = GetTargetSize();
    // The sums are made in 64 bits, since x = 0xFFFFFFFF with width 2 would wrap to 1 in 32 bits
    // and seem to fit. Clear relies on the viewport lying inside the target when it adds and
    // narrows these fields.
    const bool inside = uint64_t{viewport.x} + viewport.width <= target.width &&
                        uint64_t{viewport.y} + viewport.height <= target.height;
    // Written as positive range tests so that a NaN depth fails them. The two depths are not
    // compared with each other, so minZ may exceed maxZ.
    const bool depthInRange =
        viewport.minZ >= 0.0f && viewport.minZ <= 1.0f && viewport.maxZ >= 0.0f && viewport.maxZ <= 1.0f;
    if (!inside || !depthInRange)
    {
        return Result::InvalidCall;
    }
    Change(m_State.viewport, viewport, m_Stamps.viewport);
    return Result::Ok;
}

Result DeviceCore::SetScissorRect(const Rect& rect)
{
    // An empty rectangle is allowed, and the target size is not consulted: a rectangle may reach
    // past the target, and Clear cuts it down to the viewport.
    if (rect.left < 0 || rect.top < 0 || rect.right < rect.left || rect.bottom < rect.top)
    {
        return Result::InvalidCall;
    }
    Change(m_State.scissorRect, rect, m_Stamps.scissorRect);
    return Result::Ok;
}

Result DeviceCore::SetTexture(uint32_t stage, std::shared_ptr<BaseTexture> texture)
{
    if (stage >= kMaxTextureStages || !Owns(texture.get()))
    {
        return Result::InvalidCall;
    }
    Change(m_State.textures[stage], std::move(texture), m_Stamps.anyTexture);
    return Result::Ok;
}

Result DeviceCore::SetVertexDeclaration(std::shared_ptr<VertexDeclaration> declaration)
{
    if (!Owns(declaration.get()))
    {
        return Result::InvalidCall;
    }
    Change(m_State.vertexDeclaration, std::move(declaration), m_Stamps.vertexDeclaration);
    return Result::Ok;
}

Result DeviceCore::SetStreamSource(uint32_t stream, std::shared_ptr<VertexBuffer> buffer, uint32_t offset,
                                   uint32_t stride)
{
    if (stream >= kMaxStreams || !Owns(buffer.get()))
    {
        return Result::InvalidCall;
    }
    // Buffer, offset and stride go in as one value, and the streams share one stamp.
    Change(m_State.streams[stream], StreamSource{std::move(buffer), offset, stride}, m_Stamps.streams);
    return Result::Ok;
}

Result DeviceCore::SetIndices(std::shared_ptr<IndexBuffer> buffer)
{
    if (!Owns(buffer.get()))
    {
        return Result::InvalidCall;
    }
    Change(m_State.indices, std::move(buffer), m_Stamps.indices);
    return Result::Ok;
}

Result DeviceCore::SetVertexShader(std::shared_ptr<Shader> shader)
{
    if (!Owns(shader.get()) || (shader != nullptr && shader->GetType() != ShaderType::Vertex))
    {
        return Result::InvalidCall;
    }
    Change(m_State.vertexShader, std::move(shader), m_Stamps.shaders);
    return Result::Ok;
}

Result DeviceCore::SetPixelShader(std::shared_ptr<Shader> shader)
{
    if (!Owns(shader.get()) || (shader != nullptr && shader->GetType() != ShaderType::Pixel))
    {
        return Result::InvalidCall;
    }
    Change(m_State.pixelShader, std::move(shader), m_Stamps.shaders);
    return Result::Ok;
}

// Only world, view and projection have a stamp of their own; other states fall to the one for
// texture transforms. SetTransform has already refused states that are not in the table.
uint64_t& DeviceCore::TransformStamp(TransformState state)
{
    switch (state)
    {
    case TransformState::World:
        return m_Stamps.world;
    case TransformState::View:
        return m_Stamps.view;
    case TransformState::Projection:
        return m_Stamps.projection;
    default:
        return m_Stamps.textureTransforms;
    }
}

// Target 0 is part of m_State and the others sit one slot lower in m_ExtraTargets, so index 3
// reads slot 2. The index is not checked here; callers must keep it below kMaxRenderTargets.
const std::shared_ptr<Texture>& DeviceCore::GetRenderTarget(uint32_t index) const
{
    return index == 0 ? m_State.renderTarget : m_ExtraTargets[index - 1];
}

// Tells whether a target may be bound at the index beside those already bound: the sizes must
// match and no texture may appear twice. With an 800 x 600 back buffer at index 0, a 512 x 512
// texture at index 1 is refused.
bool DeviceCore::FitsOtherTargets(uint32_t index, const std::shared_ptr<Texture>& target) const
{
    const LevelSize size = target != nullptr ? target->GetLevelSize(0) : BackBufferSize(m_Parameters);
    for (uint32_t other = 0; other < kMaxRenderTargets; ++other)
    {
        const std::shared_ptr<Texture>& bound = GetRenderTarget(other);
        // Null means different things by slot: an extra slot is empty and skipped, while slot 0
        // then holds the back buffer, whose size still has to match.
        if (other == index || (other > 0 && bound == nullptr))
        {
            continue;
        }
        const LevelSize boundSize = bound != nullptr ? bound->GetLevelSize(0) : BackBufferSize(m_Parameters);
        if (boundSize.width != size.width || boundSize.height != size.height ||
            (target != nullptr && bound == target))
        {
            return false;
        }
    }
    return true;
}

Result DeviceCore::SetRenderTarget(uint32_t index, std::shared_ptr<Texture> target)
{
    if (index >= kMaxRenderTargets || !Owns(target.get()) || (target != nullptr && !target->IsRenderTarget()))
    {
        return Result::InvalidCall;
    }
    // Unbinding an extra target returns before the fit check, which would take the null for the
    // back buffer and compare its size.
    if (index > 0 && target == nullptr)
    {
        Change(m_ExtraTargets[index - 1], std::shared_ptr<Texture>(), m_Stamps.renderTargets);
        return Result::Ok;
    }
    // Because the bound extras are compared too, changing target 0 to another size requires
    // unbinding them first.
    if (!FitsOtherTargets(index, target))
    {
        return Result::InvalidCall;
    }
    if (index > 0)
    {
        Change(m_ExtraTargets[index - 1], std::move(target), m_Stamps.renderTargets);
        return Result::Ok;
    }
    Change(m_State.renderTarget, std::move(target), m_Stamps.renderTargets);
    // Read after the new target is stored, since GetTargetSize looks at m_State. Viewport and
    // scissor are then widened or shrunk to the whole target, even if the same target was set
    // again; without this an old viewport could reach outside a smaller target.
    const LevelSize size = GetTargetSize();
    Change(m_State.viewport, Viewport{0, 0, size.width, size.height, 0.0f, 1.0f}, m_Stamps.viewport);
    Change(m_State.scissorRect,
           Rect{0, 0, static_cast<int32_t>(size.width), static_cast<int32_t>(size.height)},
           m_Stamps.scissorRect);
    return Result::Ok;
}

Result DeviceCore::BeginScene()
{
    // A finished frame blocks a new scene until Present has shown it, so a frame holds exactly one
    // scene.
    if (m_InScene || m_FrameFinished)
    {
        return Result::InvalidCall;
    }
    m_InScene = true;
    return Result::Ok;
}

Result DeviceCore::EndScene()
{
    if (!m_InScene)
    {
        return Result::InvalidCall;
    }
    m_InScene = false;
    m_FrameFinished = true;
    return Result::Ok;
}

Result DeviceCore::Present()
{
    // A call out of order is InvalidCall even on a lost device; the loss is reported only for a
    // frame that is ready to show.
    if (m_InScene || !m_FrameFinished)
    {
        return Result::InvalidCall;
    }
    if (IsLost())
    {
        return Result::DeviceLost;
    }
    const Result shown = ShowFrame();
    // The flag is dropped only once the frame was shown. After a loss or a failure the frame stays
    // finished, so Present can be called again, and BeginScene keeps refusing until it succeeds.
    if (Succeeded(shown))
    {
        m_FrameFinished = false;
    }
    return shown;
}

Result DeviceCore::Clear(uint32_t flags, Color color, float z, uint32_t stencil)
{
    const uint32_t knownFlags = ClearTarget | ClearZBuffer | ClearStencil;
    if (flags == 0 || (flags & ~knownFlags) != 0 || z < 0.0f || z > 1.0f)
    {
        return Result::InvalidCall;
    }
    // A lost device accepts the call and does nothing, but only after the arguments were checked,
    // so a wrong call fails in either state.
    if (IsLost())
    {
        return Result::Ok;
    }
    const Viewport& viewport = m_State.viewport;
    Rect area{static_cast<int32_t>(viewport.x), static_cast<int32_t>(viewport.y),
              static_cast<int32_t>(viewport.x + viewport.width),
              static_cast<int32_t>(viewport.y + viewport.height)};
    // With the scissor test on, only the overlap is cleared: a viewport of 0, 0, 800, 600 and a
    // scissor of 700, 500, 900, 700 give 700, 500, 800, 600.
    if (m_State.Get(RenderState::ScissorTestEnable) != 0)
    {
        const Rect& scissor = m_State.scissorRect;
        area = {std::max(area.left, scissor.left), std::max(area.top, scissor.top),
                std::min(area.right, scissor.right), std::min(area.bottom, scissor.bottom)};
    }
    // Rectangles that do not meet give a left edge at or past the right one, or the same from top
    // to bottom. That clears nothing and still counts as success.
    if (area.left < area.right && area.top < area.bottom)
    {
        ClearArea({flags, color, z, stencil, area});
    }
    return Result::Ok;
}

Result DeviceCore::CheckDrawCall(PrimitiveType type) const
{
    // Every known type takes at least one vertex for a primitive; this runs for every draw.
    const bool knownType = VertexCountOf(type, 1) != 0;
    return m_InScene && knownType ? Result::Ok : Result::InvalidCall;
}

// The last step of the draw calls, reached once their arguments have passed. A lost device or an
// empty draw returns Ok without reaching Draw, so callers need not treat a loss as a draw error.
Result DeviceCore::Submit(const DrawRequest& request)
{
    if (!IsLost() && request.vertexCount > 0)
    {
        Draw(request);
    }
    return Result::Ok;
}

Result DeviceCore::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
    const uint32_t vertexCount = VertexCountOf(type, primitiveCount);
    Result result = CheckDrawCall(type);
    // Zero primitives is a valid call, but it has no last vertex, so the range check is skipped.
    // Otherwise the range is inclusive: start 10 with two listed triangles covers vertices 10 to
    // 15.
    if (Succeeded(result) && primitiveCount > 0)
    {
        result = CheckVertexRange(m_State, startVertex, int64_t{startVertex} + vertexCount - 1, nullptr);
    }
    if (Failed(result))
    {
        return result;
    }
    return Submit(
        {.type = type, .vertexCount = primitiveCount > 0 ? vertexCount : 0, .startVertex = startVertex});
}

Result DeviceCore::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                        uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount)
{
    const uint32_t indexCount = VertexCountOf(type, primitiveCount);
    Result result = CheckDrawCall(type);
    if (Succeeded(result) && primitiveCount > 0)
    {
        IndexRange range;
        // The indices themselves are scanned for their smallest and largest value, and both must
        // lie in the window the caller stated: minimum 4 with 8 vertices allows 4 to 11. The
        // window is tested before the base is added, and its outcome counts only if the scan
        // succeeded.
        result = m_State.indices == nullptr ? Result::InvalidCall
                                            : FindIndexRange(*m_State.indices, startIndex, indexCount, range);
        const bool withinStatedVertices = range.smallest >= minVertexIndex &&
                                          uint64_t{range.largest} < uint64_t{minVertexIndex} + numVertices;
        if (Succeeded(result) && !withinStatedVertices)
        {
            result = Result::InvalidCall;
        }
        if (Succeeded(result))
        {
            // The base is signed and is added in 64 bits: base -4 with smallest index 4 starts at
            // vertex 0, and a smaller index gives a negative start instead of wrapping to a huge
            // one.
            result = CheckVertexRange(m_State, int64_t{baseVertexIndex} + range.smallest,
                                      int64_t{baseVertexIndex} + range.largest, nullptr);
        }
    }
    if (Failed(result))
    {
        return result;
    }
    return Submit({.type = type,
                   .vertexCount = primitiveCount > 0 ? indexCount : 0,
                   .indexed = true,
                   .baseVertex = baseVertexIndex,
                   .startIndex = startIndex});
}

Result DeviceCore::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertexData,
                                   uint32_t stride)
{
    const uint32_t vertexCount = VertexCountOf(type, primitiveCount);
    Result result = CheckDrawCall(type);
    // Missing data or a zero stride is refused even when no primitives are asked for.
    if (Succeeded(result) && (vertexData == nullptr || stride == 0))
    {
        result = Result::InvalidCall;
    }
    // The length follows from the count and stride, in 64 bits: 6 vertices of 20 bytes make 120.
    // The caller's memory must hold that many bytes, since nothing here can measure it.
    const UserVertices userVertices{uint64_t{vertexCount} * stride, stride};
    if (Succeeded(result) && primitiveCount > 0)
    {
        result = CheckVertexRange(m_State, 0, int64_t{vertexCount} - 1, &userVertices);
    }
    if (Failed(result))
    {
        return result;
    }
    const auto* const bytes = static_cast<const std::byte*>(vertexData);
    // The span borrows the caller's memory without copying it, so the data must stay valid during
    // the call.
    result = Submit({.type = type,
                     .vertexCount = primitiveCount > 0 ? vertexCount : 0,
                     .userVertices = std::span<const std::byte>(bytes, userVertices.length),
                     .userStride = stride});
    // The call leaves stream 0 unbound, so a later draw from buffers has to set it again. This
    // also happens for an empty draw or on a lost device, but not when a check above failed.
    Change(m_State.streams[0], StreamSource{}, m_Stamps.streams);
    return result;
}

Result DeviceCore::GetBackBufferData(Image& image)
{
    // Reading back reports a loss, unlike drawing and clearing, because the caller expects an
    // image in return.
    return IsLost() ? Result::DeviceLost : ReadBackBuffer(image);
}

Result DeviceCore::GetFrontBufferData(Image& image)
{
    return IsLost() ? Result::DeviceLost : ReadFrontBuffer(image);
}

Result DeviceCore::GetRenderTargetData(const Texture& target, Image& image)
{
    // Ownership and kind are checked before the loss, so a texture that is not a render target
    // gives InvalidCall in either state.
    if (!Owns(&target) || !target.IsRenderTarget())
    {
        return Result::InvalidCall;
    }
    return IsLost() ? Result::DeviceLost : ReadRenderTarget(target, image);
}

} // namespace platform::gpu
