#pragma once

#include "GlBoundResource.h"
#include "GlContext.h"

#include "DeviceCore.h"

#include <array>
#include <memory>
#include <optional>

namespace platform::gpu
{

// The device's vertex array: points it at the streams of a draw in the layout of the bound declaration,
// each element at the attribute location ShaderInterface.h gives it, and at the index buffer. It keeps
// what it set and leaves alone what a draw does not change, streams the layout does not read included.
// DrawPrimitiveUP's vertices go through userVertices as stream 0.
class GlVertexInput
{
public:
    GlVertexInput(GLuint vertexArray, GLuint userVertices)
        : m_VertexArray(vertexArray), m_UserVertices(userVertices)
    {
    }

    void Bind(const DeviceState& state, const DrawRequest& request,
              const std::shared_ptr<GlContext>& context);
    void BindIndices(const IndexBuffer& indices, const std::shared_ptr<GlContext>& context);
    // Everything is set again at the next draw.
    void Forget();

private:
    struct BoundStream
    {
        GlBoundResource buffer;
        uint32_t offset = 0;
        uint32_t stride = 0;

        bool operator==(const BoundStream&) const = default;
    };

    void SetLayout(const VertexDeclaration& declaration);
    void BindStream(uint32_t stream, const BoundStream& binding);
    void BindStreams(const DeviceState& state, const DrawRequest& request,
                     const std::shared_ptr<GlContext>& context);

    const GLuint m_VertexArray;
    const GLuint m_UserVertices;
    // Empty until first set.
    std::optional<uint32_t> m_LayoutDeclarationId;
    uint32_t m_LayoutStreams = 0; // bit n for stream n, which the layout reads
    std::array<std::optional<BoundStream>, kMaxStreams> m_Streams;
    std::optional<GlBoundResource> m_Indices;
};

} // namespace platform::gpu
