/*
 * Carries out clears, draws, presentation and read-backs on OpenGL, setting only the GL state that
 * has changed. DeviceCore's state comes with change stamps; the members ending in SetFor or KeyFor
 * remember the stamps last applied, and a step is skipped while they match. A draw runs from
 * BeginGlUse through SetUpDraw, which binds target, pipeline state, textures, programs and vertex
 * input in turn, to the GL draw call. Code that changes GL state outside these steps must reset
 * the matching memory, or a later draw will wrongly skip its set-up.
 */
#include "GlDevice.h"

#include "GlResources.h"
#include "GlTranslation.h"
#include "GlUserShader.h"
#include "GlVertexInput.h"
#include "PixelCentre.h"

#include "platform/gpu/OpenGlDevice.h"

#include <SDL.h>

#include <algorithm>

namespace platform::gpu
{

DeviceLimits QueryGlLimits()
{
    GLint textureSize = 0;
    GLint renderbufferSize = 0;
    GLint volumeSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferSize);
    glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &volumeSize);
    // A negative answer is raised to 0 before the cast, since -1 would turn into 4294967295 and
    // pass for a huge limit.
    const auto within = [](GLint driverLimit, uint32_t direct3DLimit)
    { return std::min(static_cast<uint32_t>(std::max(driverLimit, 0)), direct3DLimit); };
    // The back buffer lives in renderbuffers and other targets in textures, so the smaller limit
    // counts: 16384 and 32768 give 16384, which is then cut to 8192, while 4096 stays 4096.
    return {within(std::min(textureSize, renderbufferSize), 8192), within(volumeSize, 2048)};
}

Result CreateOpenGlDevice(SDL_Window* window, const PresentParameters& parameters,
                          std::unique_ptr<Device>& device)
{
    std::shared_ptr<GlContext> context = GlContext::Create(window);
    if (context == nullptr)
    {
        return Result::NotAvailable;
    }
    // GlContext::Create leaves the new context current, so the limits can be queried before a
    // device exists.
    const DeviceLimits limits = QueryGlLimits();
    Result result = CheckPresentParameters(parameters, limits);
    if (Failed(result))
    {
        return result;
    }
    auto created = std::make_unique<GlDevice>(std::move(context), parameters, limits);
    result = created->ApplyPresentation(parameters);
    // The caller's pointer is assigned only on success; on failure the new device is destroyed
    // here and device keeps what it held.
    if (Succeeded(result))
    {
        device = std::move(created);
    }
    return result;
}

// The later initialisers use m_Context because the parameter is empty once moved from. Members are
// initialised in the order of their declaration, so m_Context has to be declared ahead of those
// that use it.
GlDevice::GlDevice(std::shared_ptr<GlContext> context, const PresentParameters& parameters,
                   const DeviceLimits& limits)
    : DeviceCore(parameters, limits), m_Context(std::move(context)),
      m_BackBuffer(std::in_place, m_Context, parameters.backBufferWidth, parameters.backBufferHeight,
                   parameters.backBufferFormat),
      m_TargetFramebuffer(MakeGlFramebuffer(m_Context)), m_VertexArray(MakeGlVertexArray(m_Context)),
      m_UserVertices(MakeGlBuffer(m_Context)), m_Pipeline(MakeGlProgramPipeline(m_Context)),
      m_FixedFunction(m_Context), m_VertexInput(m_VertexArray.Name(), m_UserVertices.Name())
{
    // Each stage keeps one sampler object bound for good. A bound sampler overrides the texture's
    // own sampling settings, so one texture can be filtered differently in two stages.
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage)
    {
        m_Samplers[stage] = MakeGlSampler(m_Context);
        glBindSampler(stage, m_Samplers[stage].Name());
    }
    SetDirect3DConventions();
    glBindVertexArray(m_VertexArray.Name());
    glBindProgramPipeline(m_Pipeline.Name());
}

Result GlDevice::ApplyPresentation(const PresentParameters& parameters)
{
    // The swap interval set below belongs to the current context, so this one must be current
    // first.
    MakeContextCurrent();
    SDL_Window* const window = m_Context->GetWindow();
    if (parameters.windowed)
    {
        SDL_SetWindowFullscreen(window, 0);
    }
    else
    {
        // The mode is stored on the window before the switch to full screen, which then uses it.
        // The unknown pixel format leaves that choice to SDL.
        const SDL_DisplayMode mode{SDL_PIXELFORMAT_UNKNOWN, static_cast<int>(parameters.backBufferWidth),
                                   static_cast<int>(parameters.backBufferHeight),
                                   static_cast<int>(parameters.fullScreenRefreshRate), nullptr};
        if (SDL_SetWindowDisplayMode(window, &mode) != 0 ||
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
        {
            return Result::NotAvailable;
        }
    }
    // Some drivers cannot change the interval; the frame is shown either way.
    SDL_GL_SetSwapInterval(parameters.presentationInterval == PresentIntervalImmediate ? 0 : 1);
    return Result::Ok;
}

Result GlDevice::CompileShader(ShaderType type, std::string_view source,
                               std::vector<ShaderConstant>& constants, std::unique_ptr<GpuObject>& compiled,
                               std::string* compileLog)
{
    MakeContextCurrent();
    return CompileGlShader(m_Context, type, source, constants, compiled, compileLog);
}

Result GlDevice::ResizeBackBuffer(const PresentParameters& parameters)
{
    // The old buffers' names are deleted and new ones made, so the context must be current before
    // the reset, not just before the emplace.
    BeginGlUse();
    m_BackBuffer.reset();
    m_BackBuffer.emplace(m_Context, parameters.backBufferWidth, parameters.backBufferHeight,
                         parameters.backBufferFormat);
    // The new buffers were cleared with GL state of their own, and the framebuffers' names may be reused.
    ForgetGlState();
    return ApplyPresentation(parameters);
}

void GlDevice::MakeContextCurrent()
{
    // GL state is the context's own; but what ran while another context was current may have used this one.
    if (m_Context->MakeCurrent())
    {
        ForgetGlState();
    }
}

void GlDevice::BeginGlUse()
{
    MakeContextCurrent();
    // When BeginUse returns false, the remembered state is dropped as a whole, so the work that
    // follows sets everything it needs again.
    if (!m_Gl.BeginUse())
    {
        ForgetGlState();
    }
}

// Touches no GL state itself: the empty memories match no stamp, so the next draw goes through all
// of its set-up.
void GlDevice::ForgetGlState()
{
    m_Gl.Forget();
    m_TargetSetFor.reset();
    ForgetPipelineState();
    m_SamplersSetFor.fill(std::nullopt);
    m_FixedVertexKeyFor.reset();
    m_FixedPixelKeyFor.reset();
    m_VertexInput.Forget();
}

bool GlDevice::DrawsIntoBackBufferOnly() const
{
    // A null target 0 stands for the back buffer. If target 1 is set beside it, the answer is
    // still false, and AttachTargets joins the back buffer's colour to that texture in
    // m_TargetFramebuffer.
    for (uint32_t index = 0; index < kMaxRenderTargets; ++index)
    {
        if (GetRenderTarget(index) != nullptr)
        {
            return false;
        }
    }
    return true;
}

bool GlDevice::ReadsPixelPositions() const
{
    const std::shared_ptr<Shader>& shader = GetState().pixelShader;
    // Without a caller's pixel shader the fixed-function half runs, which counts as not reading
    // positions. SetUpDraw asks because the window counts rows from the bottom, so a shader
    // reading them there would see them upside down.
    return shader != nullptr && static_cast<const GlUserShader&>(*shader->GetGpuObject()).readsFragCoord;
}

void GlDevice::MoveFrameToOwnBuffers()
{
    // The blit obeys the scissor test. Switching it off here departs from the applied rasterizer
    // state, and the framebuffer to draw into changes from 0 to an own one, hence both resets
    // below.
    m_Gl.Enable(GlStateShadow::Capability::ScissorTest, false);
    m_BackBuffer->MoveFrameToOwnBuffers();
    m_TargetSetFor.reset();
    ForgetPipelineState();
}

RowOrder GlDevice::BoundRowOrder() const
{
    // Tells the truth only after BindTarget, which brings m_WindowBound up to date.
    return {m_WindowBound, static_cast<int32_t>(GetTargetSize().height)};
}

void GlDevice::BindTarget(bool allTargets)
{
    // allTargets is part of the setting because it changes the draw buffers: a clear following a
    // fixed-function draw must attach again even though the render targets are the same.
    const TargetSetting setting{GetStateStamps().renderTargets, allTargets};
    if (m_TargetSetFor != setting)
    {
        AttachTargets(allTargets);
        // Stored after AttachTargets returns, since MoveFrameToOwnBuffers may reset it on the way.
        m_TargetSetFor = setting;
    }
}

void GlDevice::AttachTargets(bool allTargets)
{
    // Taken before the frame may move, so that the comparison below notices a change of row order
    // in either direction.
    const bool wasWindowBound = m_WindowBound;
    if (!DrawsIntoBackBufferOnly() && m_BackBuffer->DrawsIntoWindow())
    {
        MoveFrameToOwnBuffers();
    }
    m_WindowBound = DrawsIntoBackBufferOnly() && m_BackBuffer->DrawsIntoWindow();
    if (m_WindowBound != wasWindowBound)
    {
        // Viewport and scissor count their rows the other way now.
        m_RasterizerSetFor.reset();
    }
    if (DrawsIntoBackBufferOnly())
    {
        m_Gl.BindDrawFramebuffer(m_BackBuffer->Framebuffer());
        return;
    }
    const GLuint framebuffer = m_TargetFramebuffer.Name();
    const std::shared_ptr<Texture>& first = GetRenderTarget(0);
    if (first == nullptr)
    {
        glNamedFramebufferRenderbuffer(framebuffer, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       m_BackBuffer->Color());
    }
    else
    {
        glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, PrepareGlTexture(*first, m_Context), 0);
    }
    // Fragment output n goes to entry n. With targets 0 and 2 set, the list is attachment 0, none,
    // attachment 2, none; without allTargets only the first entry remains.
    std::array<GLenum, kMaxRenderTargets> drawBuffers{GL_COLOR_ATTACHMENT0, GL_NONE, GL_NONE, GL_NONE};
    for (uint32_t index = 1; index < kMaxRenderTargets; ++index)
    {
        const std::shared_ptr<Texture>& target = GetRenderTarget(index);
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + index;
        // Name 0 detaches what an earlier setting left at this attachment, which would otherwise
        // still belong to the framebuffer.
        glNamedFramebufferTexture(framebuffer, attachment,
                                  target != nullptr ? PrepareGlTexture(*target, m_Context) : 0, 0);
        drawBuffers[index] = target != nullptr && allTargets ? attachment : GL_NONE;
    }
    glNamedFramebufferDrawBuffers(framebuffer, static_cast<GLsizei>(drawBuffers.size()), drawBuffers.data());
    // The back buffer's depth buffer serves every target, as Direct3D's automatic one does.
    glNamedFramebufferRenderbuffer(framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   m_BackBuffer->DepthStencil());
    m_Gl.BindDrawFramebuffer(framebuffer);
}

void GlDevice::ClearArea(const ClearRequest& request)
{
    BeginGlUse();
    // A clear reaches every bound target, whichever pixel shader is set.
    BindTarget(true);
    using Capability = GlStateShadow::Capability;
    const Rect& area = request.area;
    const LevelSize target = GetTargetSize();
    // Drivers clear a whole buffer fastest without the scissor test.
    const bool wholeTarget = area.left == 0 && area.top == 0 &&
                             area.right == static_cast<int32_t>(target.width) &&
                             area.bottom == static_cast<int32_t>(target.height);
    m_Gl.Enable(Capability::ScissorTest, !wholeTarget);
    if (!wholeTarget)
    {
        // GL's scissor box starts at its lowest row. In a window 600 rows high, an area from row
        // 10 to row 30 begins at row 570 counted from the bottom, so the row order has to be
        // known, and BindTarget must have run.
        m_Gl.Scissor(area.left, BoundRowOrder().FirstRow(area.top, area.bottom - area.top),
                     area.right - area.left, area.bottom - area.top);
    }
    // The chosen buffers are gathered for a single glClear. That call obeys the write masks, so
    // each buffer's mask is opened first, or a draw's settings could hold the clear back.
    GLbitfield buffers = 0;
    if ((request.flags & ClearTarget) != 0)
    {
        m_Gl.ColorMask({true, true, true, true});
        m_Gl.ClearColor(ColorToFloats(request.color));
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if ((request.flags & ClearZBuffer) != 0)
    {
        m_Gl.DepthMask(true);
        m_Gl.ClearDepth(request.z);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if ((request.flags & ClearStencil) != 0)
    {
        m_Gl.StencilMask(0xFF);
        m_Gl.ClearStencil(static_cast<GLint>(request.stencil));
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(buffers);
    // The scissor and masks set above are not those of the render states, so the next draw must
    // apply its own again.
    ForgetPipelineState();
}

void GlDevice::ForgetPipelineState()
{
    m_RasterizerSetFor.reset();
    m_OutputSetFor.reset();
    // Draw skips SetUpDraw while this matches, so it must go too, or the other two resets would
    // not be noticed.
    m_DrawSetFor.reset();
}

void GlDevice::ApplyPipelineState(const bool callersPixelShader)
{
    const DeviceState& state = GetState();
    const StateStamps& stamps = GetStateStamps();
    // The latest stamp speaks for all three groups, which relies on every change taking a higher
    // stamp than those before. With 4, 7 and 9 it is 9; a viewport changed at 10 makes it 10.
    const uint64_t rasterizerStamp = std::max({stamps.anyRenderState, stamps.viewport, stamps.scissorRect});
    if (m_RasterizerSetFor != rasterizerStamp)
    {
        ApplyRasterizerState(state, BoundRowOrder(), m_Gl);
        m_RasterizerSetFor = rasterizerStamp;
    }
    // The output state also depends on whose pixel shader runs, so a switch between a caller's
    // shader and the fixed function applies it again though no render state changed.
    const OutputSetting output{stamps.anyRenderState, callersPixelShader};
    if (m_OutputSetFor != output)
    {
        ApplyOutputState(state, callersPixelShader, m_Gl);
        m_OutputSetFor = output;
    }
}

void GlDevice::BindTextures()
{
    const DeviceState& state = GetState();
    const StateStamps& stamps = GetStateStamps();
    for (uint32_t stage = 0; stage < kMaxTextureStages; ++stage)
    {
        const BaseTexture* const texture = state.textures[stage].get();
        // A stage without a texture samples nothing: its sampler is set when it next has one.
        if (texture == nullptr && m_Gl.HoldsNoTexture(stage))
        {
            continue;
        }
        // Preparing uploads what was written under Lock since the last draw.
        const GlBoundResource wanted =
            texture != nullptr ? GlBoundResource{texture->GetId(), PrepareGlTexture(*texture, m_Context)}
                               : GlBoundResource{};
        m_Gl.BindTextureUnit(stage, wanted);
        // Sampler states have a stamp for each stage, so a change in one stage leaves the other
        // samplers alone.
        if (m_SamplersSetFor[stage] != stamps.samplers[stage])
        {
            ApplySamplerState(m_Samplers[stage].Name(), state, stage, m_Gl);
            m_SamplersSetFor[stage] = stamps.samplers[stage];
        }
    }
}

bool GlDevice::BindFixedVertexProgram()
{
    const StateStamps& stamps = GetStateStamps();
    const uint64_t keyStamp = FixedVertexKeyStamp(stamps);
    // A null program is remembered with its stamp as well, so a failed key is not tried again at
    // each draw until the states behind it change or the memory is dropped.
    if (m_FixedVertexKeyFor != keyStamp)
    {
        m_FixedVertexProgram = m_FixedFunction.VertexProgram(MakeFixedVertexKey(GetState()));
        m_FixedVertexKeyFor = keyStamp;
    }
    if (m_FixedVertexProgram == nullptr)
    {
        return false;
    }
    // Uniform values stay in the program object, and uploaded records which are there. When the
    // shadow sets everything anew, that record is emptied so that all uniforms are sent again.
    if (m_Gl.SetsAll())
    {
        m_FixedVertexProgram->uploaded = {};
    }
    SetFixedVertexUniforms(*m_FixedVertexProgram, GetState(), stamps);
    m_Gl.UseProgramStages(m_Pipeline.Name(), GL_VERTEX_SHADER_BIT, {0, m_FixedVertexProgram->program.Name()});
    return true;
}

bool GlDevice::BindFixedPixelProgram()
{
    const StateStamps& stamps = GetStateStamps();
    const uint64_t keyStamp = FixedPixelKeyStamp(stamps);
    // The pixel half has its own key and stamp, so a change that concerns only one half does not
    // look up the other's program.
    if (m_FixedPixelKeyFor != keyStamp)
    {
        m_FixedPixelProgram = m_FixedFunction.PixelProgram(MakeFixedPixelKey(GetState()));
        m_FixedPixelKeyFor = keyStamp;
    }
    if (m_FixedPixelProgram == nullptr)
    {
        return false;
    }
    if (m_Gl.SetsAll())
    {
        m_FixedPixelProgram->uploaded = {};
    }
    SetFixedPixelUniforms(*m_FixedPixelProgram, GetState(), stamps);
    m_Gl.UseProgramStages(m_Pipeline.Name(), GL_FRAGMENT_SHADER_BIT,
                          {0, m_FixedPixelProgram->program.Name()});
    return true;
}

bool GlDevice::BindVertexProgram()
{
    const DeviceState& state = GetState();
    // The two halves are chosen separately, so a caller's vertex shader can run with the fixed
    // pixel half and the other way round.
    if (state.vertexShader == nullptr)
    {
        return BindFixedVertexProgram();
    }
    const StateStamps& stamps = GetStateStamps();
    auto& compiled = static_cast<GlUserShader&>(*state.vertexShader->GetGpuObject());
    if (m_Gl.SetsAll())
    {
        compiled.ForgetUploads();
    }
    UploadShaderConstants(*state.vertexShader, compiled);
    const GLuint program = compiled.program.Name();
    // The uploaded planes depend on their values and on which are switched on, so the later of the
    // two stamps decides. It is kept with the shader, because each program holds its own uniforms.
    const uint64_t clipStamp = std::max(stamps.clipPlanes, stamps.Latest({RenderState::ClipPlaneEnable}));
    if (compiled.uploadedClipPlanes != clipStamp)
    {
        const std::array<Plane, kMaxClipPlanes> planes = SwitchedOnClipPlanes(state);
        // GL reads four floats for each plane from this address on, so the planes must lie in
        // memory as packed groups of four.
        glProgramUniform4fv(program, compiled.clipPlanesLocation, static_cast<GLsizei>(kMaxClipPlanes),
                            &planes[0].a);
        compiled.uploadedClipPlanes = clipStamp;
    }
    if (compiled.uploadedViewport != stamps.viewport)
    {
        glProgramUniform2fv(program, compiled.pixelShiftLocation, 1, PixelShift(state.viewport).data());
        compiled.uploadedViewport = stamps.viewport;
    }
    m_Gl.UseProgramStages(m_Pipeline.Name(), GL_VERTEX_SHADER_BIT, {state.vertexShader->GetId(), program});
    return true;
}

bool GlDevice::BindPixelProgram()
{
    const DeviceState& state = GetState();
    if (state.pixelShader == nullptr)
    {
        return BindFixedPixelProgram();
    }
    auto& compiled = static_cast<GlUserShader&>(*state.pixelShader->GetGpuObject());
    if (m_Gl.SetsAll())
    {
        compiled.ForgetUploads();
    }
    UploadShaderConstants(*state.pixelShader, compiled);
    m_Gl.UseProgramStages(m_Pipeline.Name(), GL_FRAGMENT_SHADER_BIT,
                          {state.pixelShader->GetId(), compiled.program.Name()});
    return true;
}

bool GlDevice::BindPrograms()
{
    // If the vertex half fails, the pixel half is not tried, and the draw is given up.
    return BindVertexProgram() && BindPixelProgram();
}

bool GlDevice::SetUpDraw(const DrawRequest& request)
{
    const DeviceState& state = GetState();
    // This comes before BindTarget because the move resets the target setting, and BindTarget then
    // binds the own framebuffer for this same draw.
    if (m_BackBuffer->DrawsIntoWindow() && ReadsPixelPositions())
    {
        MoveFrameToOwnBuffers();
    }
    // The fixed-function pixel half writes colour 0 only; the other targets keep what they hold.
    BindTarget(state.pixelShader != nullptr);
    // Must follow BindTarget, which settles the row order that viewport and scissor are applied
    // with.
    ApplyPipelineState(state.pixelShader != nullptr);
    BindTextures();
    if (!BindPrograms())
    {
        return false;
    }
    m_VertexInput.Bind(state, request, m_Context);
    if (request.indexed)
    {
        m_VertexInput.BindIndices(*state.indices, m_Context);
    }
    return true;
}

void GlDevice::Draw(const DrawRequest& request)
{
    BeginGlUse();
    // The vertex range and base vertex are left out: they go straight to the draw call, so draws
    // that differ only in these share one set-up.
    const DrawSetting setting{GetChangeStamp(), Resource::LatestContentVersion(), request.indexed};
    // DrawPrimitiveUP's vertices are uploaded for their one draw.
    const bool userVertices = !request.userVertices.empty();
    if (userVertices || m_DrawSetFor != setting)
    {
        // Cleared before the set-up starts, so a draw that fails halfway leaves no match behind
        // and the next one sets everything up again.
        m_DrawSetFor.reset();
        if (!SetUpDraw(request))
        {
            return;
        }
        if (!userVertices)
        {
            m_DrawSetFor = setting;
        }
    }
    const GLenum mode = GlPrimitiveMode(request.type);
    const auto count = static_cast<GLsizei>(request.vertexCount);
    if (!request.indexed)
    {
        glDrawArrays(mode, static_cast<GLint>(request.startVertex), count);
        return;
    }
    const DeviceState& state = GetState();
    const uint32_t indexSize = BytesPerElement(state.indices->GetFormat());
    const GLenum indexType = indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // With an index buffer bound, the pointer argument is a byte offset: start index 6 with 16-bit
    // indices gives 12. Widening to uintptr_t comes before the multiplication.
    const auto* const firstIndex = reinterpret_cast<const void*>(uintptr_t{request.startIndex} * indexSize);
    // GL adds baseVertex to each index after fetching it, so the index buffer itself stays
    // unchanged.
    glDrawElementsBaseVertex(mode, count, indexType, firstIndex, request.baseVertex);
}

Result GlDevice::ShowFrame()
{
    BeginGlUse();
    // Blits obey the scissor test, which drawing may have left on.
    m_Gl.Enable(GlStateShadow::Capability::ScissorTest, false);
    m_BackBuffer->Show(m_Context->GetWindow());
    // The back buffer is now the other one.
    m_TargetSetFor.reset();
    ForgetPipelineState();
    return Result::Ok;
}

Result GlDevice::ReadBackBuffer(Image& image)
{
    MakeContextCurrent();
    image = m_BackBuffer->ReadBack();
    return Result::Ok;
}

Result GlDevice::ReadFrontBuffer(Image& image)
{
    MakeContextCurrent();
    image = m_BackBuffer->ReadFront();
    return Result::Ok;
}

Result GlDevice::ReadRenderTarget(const Texture& target, Image& image)
{
    MakeContextCurrent();
    const LevelSize size = target.GetLevelSize(0);
    image = {size.width, size.height, std::vector<Color>(size_t{size.width} * size.height)};
    // A target that was never drawn into gets its storage now; its contents are undefined, as in Direct3D.
    const GLuint texture = PrepareGlTexture(target, m_Context);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The size argument is the room in bytes, which GL will not write beyond. No turning over is
    // needed, as only the window is drawn from the bottom.
    glGetTextureImage(texture, 0, GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(image.pixels.size() * 4),
                      image.pixels.data());
    return Result::Ok;
}

} // namespace platform::gpu
