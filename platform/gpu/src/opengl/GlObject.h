#pragma once

#include "Gl.h"
#include "GlContext.h"

#include <memory>

namespace platform::gpu
{

// One GL object name, deleted with its owner while its context still exists (a context takes its objects
// with it when it goes).
class GlObject
{
public:
    using Deleter = void (*)(GLuint name);

    GlObject() = default;
    GlObject(const std::shared_ptr<GlContext>& context, GLuint name, Deleter deleter)
        : m_Context(context), m_Name(name), m_Deleter(deleter)
    {
    }
    GlObject(GlObject&& other) noexcept { *this = std::move(other); }
    GlObject& operator=(GlObject&& other) noexcept;
    ~GlObject() { Delete(); }

    GLuint Name() const { return m_Name; }

private:
    void Delete();

    std::weak_ptr<GlContext> m_Context;
    GLuint m_Name = 0;
    Deleter m_Deleter = nullptr;
};

GlObject MakeGlBuffer(const std::shared_ptr<GlContext>& context);
GlObject MakeGlTexture(const std::shared_ptr<GlContext>& context, GLenum target);
GlObject MakeGlRenderbuffer(const std::shared_ptr<GlContext>& context);
GlObject MakeGlFramebuffer(const std::shared_ptr<GlContext>& context);
GlObject MakeGlVertexArray(const std::shared_ptr<GlContext>& context);
GlObject MakeGlSampler(const std::shared_ptr<GlContext>& context);
GlObject MakeGlProgramPipeline(const std::shared_ptr<GlContext>& context);
// A separable program of one stage compiled from source; check its link status.
GlObject MakeGlShaderProgram(const std::shared_ptr<GlContext>& context, GLenum stage, const char* source);

} // namespace platform::gpu
