#include "GlBackBuffer.h"

#include "GlTranslation.h"

#include <SDL.h>

namespace platform::gpu
{

namespace
{
GlObject MakeRenderbuffer(const std::shared_ptr<GlContext>& context, GLenum format, uint32_t width,
                          uint32_t height)
{
    GlObject renderbuffer = MakeGlRenderbuffer(context);
    glNamedRenderbufferStorage(renderbuffer.Name(), format, static_cast<GLsizei>(width),
                               static_cast<GLsizei>(height));
    return renderbuffer;
}

GlObject MakeFramebuffer(const std::shared_ptr<GlContext>& context, GLuint color, GLuint depthStencil)
{
    GlObject framebuffer = MakeGlFramebuffer(context);
    glNamedFramebufferRenderbuffer(framebuffer.Name(), GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glNamedFramebufferRenderbuffer(framebuffer.Name(), GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   depthStencil);
    return framebuffer;
}

Image BlackImage(uint32_t width, uint32_t height)
{
    return {width, height, std::vector<Color>(size_t{width} * height, MakeColor(0xFF, 0, 0, 0))};
}
} // namespace

Image ReadFramebuffer(GLuint framebuffer, uint32_t width, uint32_t height)
{
    Image image = BlackImage(width, height);
    glNamedFramebufferReadBuffer(framebuffer, GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    return image;
}

GlBackBuffer::GlBackBuffer(const std::shared_ptr<GlContext>& context, uint32_t width, uint32_t height,
                           Format format)
    : m_Width(width), m_Height(height),
      m_DepthStencil(MakeRenderbuffer(context, GL_DEPTH24_STENCIL8, width, height))
{
    for (size_t buffer = 0; buffer < m_Colors.size(); ++buffer)
    {
        m_Colors[buffer] = MakeRenderbuffer(context, GlBackBufferFormat(format), width, height);
        m_Framebuffers[buffer] = MakeFramebuffer(context, m_Colors[buffer].Name(), m_DepthStencil.Name());
    }
    // Direct3D leaves new buffers undefined; these start black, at the far depth, so that runs repeat.
    // Clears obey the write masks and the scissor test, which drawing before a reset may have left set.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const float black[] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (const GlObject& framebuffer : m_Framebuffers)
    {
        glClearNamedFramebufferfv(framebuffer.Name(), GL_COLOR, 0, black);
    }
    glClearNamedFramebufferfi(Framebuffer(), GL_DEPTH_STENCIL, 0, 1.0f, 0);
}

void GlBackBuffer::Show(SDL_Window* window)
{
    const auto width = static_cast<GLint>(m_Width);
    const auto height = static_cast<GLint>(m_Height);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
    const GLenum filter = windowWidth == width && windowHeight == height ? GL_NEAREST : GL_LINEAR;
    glBlitNamedFramebuffer(Framebuffer(), 0, 0, 0, width, height, 0, windowHeight, windowWidth, 0,
                           GL_COLOR_BUFFER_BIT, filter);
    SDL_GL_SwapWindow(window);
    m_Back = 1 - m_Back;
}

Image GlBackBuffer::ReadBack() const
{
    return ReadFramebuffer(Framebuffer(), m_Width, m_Height);
}

Image GlBackBuffer::ReadFront() const
{
    return ReadFramebuffer(m_Framebuffers[1 - m_Back].Name(), m_Width, m_Height);
}

} // namespace platform::gpu
