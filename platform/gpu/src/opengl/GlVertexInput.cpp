/*
 * Keeps one vertex array ready for a draw, skipping GL calls whose values match what was last set
 * on it. Bind settles the attribute layout first, because the streams that layout reads decide
 * which buffers are then prepared and attached. BindIndices attaches the index buffer separately.
 * The remembered values hold only while nothing else changes the vertex array; Forget drops them.
 */
#include "GlVertexInput.h"

#include "GlResources.h"
#include "GlTranslation.h"

#include "ShaderInterface.h"

namespace platform::gpu
{

namespace
{
constexpr GLuint kAttributeLocations = 16;
} // namespace

void GlVertexInput::SetLayout(const VertexDeclaration& declaration)
{
    if (m_LayoutDeclarationId == declaration.GetId())
    {
        return;
    }
    m_LayoutDeclarationId = declaration.GetId();
    m_LayoutStreams = 0;
    // The previous declaration may have enabled locations the new one lacks, and those would still
    // be fetched, so all are switched off before the elements enable theirs.
    for (GLuint location = 0; location < kAttributeLocations; ++location)
    {
        glDisableVertexArrayAttrib(m_VertexArray, location);
    }
    for (const VertexElement& element : declaration.GetElements())
    {
        const auto location = static_cast<GLuint>(AttributeLocation(element.usage, element.usageIndex));
        const GlAttributeFormat format = GlVertexAttributeFormat(element.type);
        glEnableVertexArrayAttrib(m_VertexArray, location);
        glVertexArrayAttribFormat(m_VertexArray, location, format.size, format.type, format.normalized,
                                  element.offset);
        glVertexArrayAttribBinding(m_VertexArray, location, element.stream);
        // Elements on streams 0 and 2 give the mask 5, and BindStreams then visits just those two.
        m_LayoutStreams |= 1u << element.stream;
    }
}

void GlVertexInput::BindStream(uint32_t stream, const BoundStream& binding)
{
    if (m_Streams[stream] == binding)
    {
        return;
    }
    m_Streams[stream] = binding;
    glVertexArrayVertexBuffer(m_VertexArray, stream, binding.buffer.name, binding.offset,
                              static_cast<GLsizei>(binding.stride));
}

void GlVertexInput::BindStreams(const DeviceState& state, const DrawRequest& request,
                                const std::shared_ptr<GlContext>& context)
{
    if (!request.userVertices.empty())
    {
        // Storage is replaced under the same buffer name, so BindStream has nothing to send when
        // stream 0 already held these vertices with the same stride.
        glNamedBufferData(m_UserVertices, static_cast<GLsizeiptr>(request.userVertices.size()),
                          request.userVertices.data(), GL_STREAM_DRAW);
        BindStream(0, {{0, m_UserVertices}, 0, request.userStride});
        return;
    }
    for (uint32_t stream = 0; stream < kMaxStreams; ++stream)
    {
        if ((m_LayoutStreams & (1u << stream)) == 0)
        {
            continue;
        }
        const StreamSource& source = state.streams[stream];
        // Preparing uploads what was written under Lock since the last draw.
        const GlBoundResource buffer =
            source.buffer != nullptr
                ? GlBoundResource{source.buffer->GetId(), PrepareGlBuffer(*source.buffer, context)}
                : GlBoundResource{};
        BindStream(stream, {buffer, source.offset, source.stride});
    }
}

void GlVertexInput::Bind(const DeviceState& state, const DrawRequest& request,
                         const std::shared_ptr<GlContext>& context)
{
    SetLayout(*state.vertexDeclaration);
    BindStreams(state, request, context);
}

// m_LayoutStreams may stay: with the declaration id empty, the next SetLayout rebuilds it before
// BindStreams reads it.
void GlVertexInput::Forget()
{
    m_LayoutDeclarationId.reset();
    m_Streams.fill(std::nullopt);
    m_Indices.reset();
}

void GlVertexInput::BindIndices(const IndexBuffer& indices, const std::shared_ptr<GlContext>& context)
{
    // Preparing comes before the comparison, so it also runs when the binding itself is unchanged.
    const GlBoundResource bound{indices.GetId(), PrepareGlBuffer(indices, context)};
    if (m_Indices != bound)
    {
        m_Indices = bound;
        glVertexArrayElementBuffer(m_VertexArray, bound.name);
    }
}

} // namespace platform::gpu
