/*
 * Keeps each frame either in one of two framebuffers of its own or in the window's back buffer,
 * and shows it and reads it back from wherever it is. The constructor settles whether the window's
 * formats allow direct drawing at all; ChooseFramebuffer then decides for each frame, first at
 * construction and later at the end of Show. Own framebuffers hold rows from the top and the
 * window holds them from the bottom, so a picture passing between them is turned over once, by a
 * blit with reversed rows or by TurnOver. The context must be current before any of this runs.
 */
#include "GlBackBuffer.h"

#include "GlTranslation.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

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
    // The pixels start as opaque black, so they hold a defined value even where a read fails to
    // fill them.
    return {width, height, std::vector<Color>(size_t{width} * height, MakeColor(0xFF, 0, 0, 0))};
}

GLint WindowBufferSize(GLenum buffer, GLenum size)
{
    GLint bits = 0;
    glGetNamedFramebufferAttachmentParameteriv(0, buffer, size, &bits);
    return bits;
}

void ClearBlackAtFarDepth(GLuint framebuffer)
{
    const float black[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glClearNamedFramebufferfv(framebuffer, GL_COLOR, 0, black);
    glClearNamedFramebufferfi(framebuffer, GL_DEPTH_STENCIL, 0, 1.0f, 0);
}
} // namespace

Image ReadFramebuffer(GLuint framebuffer, uint32_t width, uint32_t height)
{
    Image image = BlackImage(width, height);
    glNamedFramebufferReadBuffer(framebuffer, GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // At four bytes a pixel a row ends on a multiple of 4 anyway, so no padding comes between
    // rows: 3 pixels take 12 bytes, just as they do in image.pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    return image;
}

// The window's back buffer into the pixel buffer bound for packing, or into memory when none is.
void ReadWindowInto(void* pixels, uint32_t width, uint32_t height)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glNamedFramebufferReadBuffer(0, GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels);
}

// Rows from the bottom to rows from the top.
void TurnOver(Image& image)
{
    const uint32_t width = image.width;
    const uint32_t height = image.height;
    const auto row = [&image, width](uint32_t index)
    { return image.pixels.begin() + static_cast<ptrdiff_t>(size_t{index} * width); };
    // Swaps the outermost rows and works inwards: of 5 rows, 0 and 4 change places, then 1 and 3,
    // and row 2 stays.
    for (uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    {
        std::swap_ranges(row(top), row(top + 1), row(bottom));
    }
}

GlBackBuffer::GlBackBuffer(const std::shared_ptr<GlContext>& context, uint32_t width, uint32_t height,
                           Format format)
    : m_Width(width), m_Height(height), m_ShownFromWindowCopy(MakeGlBuffer(context)),
      m_DepthStencil(MakeRenderbuffer(context, GL_DEPTH24_STENCIL8, width, height))
{
    // Starting from GLsizeiptr keeps the product out of 32-bit arithmetic; 800 by 600 pixels take
    // 1,920,000 bytes. With no flags the storage cannot be mapped or written from memory, but
    // glReadPixels can still fill it and glGetNamedBufferSubData can read it.
    glNamedBufferStorage(m_ShownFromWindowCopy.Name(), GLsizeiptr{4} * width * height, nullptr, 0);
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
    for (const GlObject& framebuffer : m_Framebuffers)
    {
        ClearBlackAtFarDepth(framebuffer.Name());
    }
    // The trial blit in here needs the finished framebuffers and the scissor test off, and
    // ChooseFramebuffer below reads the result, so the order matters.
    m_WindowUsable = WindowMatchesBuffers(format);
    ChooseFramebuffer(context->GetWindow());
    if (m_IntoWindow)
    {
        ClearBlackAtFarDepth(0);
    }
}

bool GlBackBuffer::WindowMatchesBuffers(Format format) const
{
    GLint samples = 0;
    glGetNamedFramebufferParameteriv(0, GL_SAMPLES, &samples);
    // The match is exact both ways: for a format other than A8R8G8B8, a window with 8 alpha bits
    // is turned down too.
    const GLint alpha = format == Format::A8R8G8B8 ? 8 : 0;
    if (samples != 0 || WindowBufferSize(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) != 8 ||
        WindowBufferSize(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) != 8 ||
        WindowBufferSize(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) != 8 ||
        WindowBufferSize(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE) != alpha ||
        WindowBufferSize(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) != 24 ||
        WindowBufferSize(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) != 8)
    {
        return false;
    }
    // A blit moves depth and stencil only between buffers of the same format, which GL does not name for
    // the window: one trial blit tells.
    glGetError();
    const auto width = static_cast<GLint>(m_Width);
    const auto height = static_cast<GLint>(m_Height);
    // The reversed destination rows turn the picture over: with 600 rows, the window's bottom row
    // 0 lands in row 599. MoveFrameToOwnBuffers uses the same rectangles, so this trial answers
    // for its depth and stencil.
    glBlitNamedFramebuffer(0, m_Framebuffers[m_Back].Name(), 0, 0, width, height, 0, height, width, 0,
                           GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    const bool moved = glGetError() == GL_NO_ERROR;
    // The trial may have brought the window's depth and stencil into the shared buffer, so the
    // starting values are put back.
    glClearNamedFramebufferfi(m_Framebuffers[m_Back].Name(), GL_DEPTH_STENCIL, 0, 1.0f, 0);
    return moved;
}

bool GlBackBuffer::WindowTakesFrames(SDL_Window* window) const
{
    // Asked again for each frame, since the window can be hidden, minimised or resized in between.
    const uint32_t flags = SDL_GetWindowFlags(window);
    if (!m_WindowUsable || (flags & SDL_WINDOW_SHOWN) == 0 ||
        (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0)
    {
        return false;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
    return windowWidth == static_cast<int>(m_Width) && windowHeight == static_cast<int>(m_Height);
}

void GlBackBuffer::ChooseFramebuffer(SDL_Window* window)
{
    m_IntoWindow = WindowTakesFrames(window);
}

void GlBackBuffer::MoveFrameToOwnBuffers()
{
    const auto width = static_cast<GLint>(m_Width);
    const auto height = static_cast<GLint>(m_Height);
    glNamedFramebufferReadBuffer(0, GL_BACK);
    // Names the own framebuffer directly, because Framebuffer() still gives 0 until m_IntoWindow
    // is cleared below.
    glBlitNamedFramebuffer(0, m_Framebuffers[m_Back].Name(), 0, 0, width, height, 0, height, width, 0,
                           GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    m_IntoWindow = false;
}

void GlBackBuffer::Show(SDL_Window* window)
{
    // Recorded before ChooseFramebuffer changes m_IntoWindow for the next frame; ReadFront goes by
    // it.
    m_ShownFromWindow = m_IntoWindow;
    if (m_IntoWindow)
    {
        // The copy comes before the swap, which leaves the window's back buffer undefined. While a
        // pack buffer is bound, the null pointer means offset 0 in it; left bound, it would make
        // later reads into memory take their pointers for offsets.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, m_ShownFromWindowCopy.Name());
        ReadWindowInto(nullptr, m_Width, m_Height);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        SDL_GL_SwapWindow(window);
        ChooseFramebuffer(window);
        return;
    }
    const auto width = static_cast<GLint>(m_Width);
    const auto height = static_cast<GLint>(m_Height);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
    // At equal sizes pixels are copied one to one; otherwise the frame is stretched over the whole
    // window and smoothed.
    const GLenum filter = windowWidth == width && windowHeight == height ? GL_NEAREST : GL_LINEAR;
    glBlitNamedFramebuffer(Framebuffer(), 0, 0, 0, width, height, 0, windowHeight, windowWidth, 0,
                           GL_COLOR_BUFFER_BIT, filter);
    SDL_GL_SwapWindow(window);
    // The frame just shown is now at 1 - m_Back, where ReadFront looks. The blit needed
    // Framebuffer() to name that frame, so the switch follows it.
    m_Back = 1 - m_Back;
    ChooseFramebuffer(window);
}

Image GlBackBuffer::ReadBack() const
{
    if (!m_IntoWindow)
    {
        return ReadFramebuffer(Framebuffer(), m_Width, m_Height);
    }
    Image image = BlackImage(m_Width, m_Height);
    ReadWindowInto(image.pixels.data(), m_Width, m_Height);
    TurnOver(image);
    return image;
}

Image GlBackBuffer::ReadFront() const
{
    if (!m_ShownFromWindow)
    {
        return ReadFramebuffer(m_Framebuffers[1 - m_Back].Name(), m_Width, m_Height);
    }
    Image image = BlackImage(m_Width, m_Height);
    // The copy keeps the window's row order and is turned over only when somebody reads it, not
    // for every frame shown.
    glGetNamedBufferSubData(m_ShownFromWindowCopy.Name(), 0, static_cast<GLsizeiptr>(image.pixels.size() * 4),
                            image.pixels.data());
    TurnOver(image);
    return image;
}

} // namespace platform::gpu
