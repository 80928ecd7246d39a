/*
 * Creates GL objects through direct state access and ties each name to the function that deletes
 * it. The factories use whichever context is current, so the one passed in must be current
 * already; deletion makes it current by itself.
 */
#include "GlObject.h"

#include <utility>

namespace platform::gpu
{

GlObject& GlObject::operator=(GlObject&& other) noexcept
{
    if (this != &other)
    {
        // The object held so far has to go first, while its own context and deleter are still in
        // place.
        Delete();
        m_Context = std::move(other.m_Context);
        // The source is left with 0, so its destructor deletes nothing and the name has one owner.
        m_Name = std::exchange(other.m_Name, 0);
        m_Deleter = other.m_Deleter;
    }
    return *this;
}

void GlObject::Delete()
{
    // The weak reference does not keep the context alive; once it is gone there is nothing left to
    // delete.
    const std::shared_ptr<GlContext> context = m_Context.lock();
    if (context != nullptr && m_Name != 0)
    {
        // Names are only meaningful within their context. It stays current afterwards.
        context->MakeCurrent();
        m_Deleter(m_Name);
    }
    m_Name = 0;
}

GlObject MakeGlBuffer(const std::shared_ptr<GlContext>& context)
{
    GLuint name = 0;
    glCreateBuffers(1, &name);
    return {context, name, [](GLuint deleted) { glDeleteBuffers(1, &deleted); }};
}

GlObject MakeGlTexture(const std::shared_ptr<GlContext>& context, GLenum target)
{
    GLuint name = 0;
    glCreateTextures(target, 1, &name);
    return {context, name, [](GLuint deleted) { glDeleteTextures(1, &deleted); }};
}

GlObject MakeGlRenderbuffer(const std::shared_ptr<GlContext>& context)
{
    GLuint name = 0;
    glCreateRenderbuffers(1, &name);
    return {context, name, [](GLuint deleted) { glDeleteRenderbuffers(1, &deleted); }};
}

GlObject MakeGlFramebuffer(const std::shared_ptr<GlContext>& context)
{
    GLuint name = 0;
    glCreateFramebuffers(1, &name);
    return {context, name, [](GLuint deleted) { glDeleteFramebuffers(1, &deleted); }};
}

GlObject MakeGlVertexArray(const std::shared_ptr<GlContext>& context)
{
    GLuint name = 0;
    glCreateVertexArrays(1, &name);
    return {context, name, [](GLuint deleted) { glDeleteVertexArrays(1, &deleted); }};
}

GlObject MakeGlSampler(const std::shared_ptr<GlContext>& context)
{
    GLuint name = 0;
    glCreateSamplers(1, &name);
    return {context, name, [](GLuint deleted) { glDeleteSamplers(1, &deleted); }};
}

GlObject MakeGlProgramPipeline(const std::shared_ptr<GlContext>& context)
{
    GLuint name = 0;
    glCreateProgramPipelines(1, &name);
    return {context, name, [](GLuint deleted) { glDeleteProgramPipelines(1, &deleted); }};
}

// Returns an object even when compiling or linking fails.
GlObject MakeGlShaderProgram(const std::shared_ptr<GlContext>& context, GLenum stage, const char* source)
{
    return {context, glCreateShaderProgramv(stage, 1, &source),
            [](GLuint deleted) { glDeleteProgram(deleted); }};
}

} // namespace platform::gpu
