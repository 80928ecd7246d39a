#include "GlVertexInput.h"

#include "GlResources.h"
#include "GlTranslation.h"

#include "platform/gpu/ShaderInterface.h"

namespace platform::gpu
{

namespace
{
constexpr GLuint kAttributeLocations = 16;

void BindStreams(GLuint vertexArray, const DeviceState& state, const DrawRequest& request,
                 GLuint userVertices, const std::shared_ptr<GlContext>& context)
{
    if (!request.userVertices.empty())
    {
        glNamedBufferData(userVertices, static_cast<GLsizeiptr>(request.userVertices.size()),
                          request.userVertices.data(), GL_STREAM_DRAW);
        glVertexArrayVertexBuffer(vertexArray, 0, userVertices, 0, static_cast<GLsizei>(request.userStride));
        return;
    }
    for (uint32_t stream = 0; stream < kMaxStreams; ++stream)
    {
        const StreamSource& source = state.streams[stream];
        const GLuint buffer = source.buffer != nullptr ? PrepareGlBuffer(*source.buffer, context) : 0;
        glVertexArrayVertexBuffer(vertexArray, stream, buffer, source.offset,
                                  static_cast<GLsizei>(source.stride));
    }
}
} // namespace

void BindVertexInput(GLuint vertexArray, const DeviceState& state, const DrawRequest& request,
                     GLuint userVertices, const std::shared_ptr<GlContext>& context)
{
    for (GLuint location = 0; location < kAttributeLocations; ++location)
    {
        glDisableVertexArrayAttrib(vertexArray, location);
    }
    for (const VertexElement& element : state.vertexDeclaration->GetElements())
    {
        const auto location = static_cast<GLuint>(AttributeLocation(element.usage, element.usageIndex));
        const GlAttributeFormat format = GlVertexAttributeFormat(element.type);
        glEnableVertexArrayAttrib(vertexArray, location);
        glVertexArrayAttribFormat(vertexArray, location, format.size, format.type, format.normalized,
                                  element.offset);
        glVertexArrayAttribBinding(vertexArray, location, element.stream);
    }
    BindStreams(vertexArray, state, request, userVertices, context);
}

} // namespace platform::gpu
