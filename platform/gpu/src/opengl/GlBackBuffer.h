#pragma once

#include "GlObject.h"

#include "platform/gpu/Format.h"
#include "platform/gpu/Image.h"

#include <memory>

namespace platform::gpu
{

// The back buffer, the depth-stencil buffer that every target shares, and a copy of the frame last
// shown. Rows are stored from the top of the picture, as Direct3D stores them; showing a frame turns it
// over for the window, whose rows GL counts from the bottom.
class GlBackBuffer
{
public:
    // Leaves the scissor test off and every write mask on.
    GlBackBuffer(const std::shared_ptr<GlContext>& context, uint32_t width, uint32_t height, Format format);

    GLuint Framebuffer() const { return m_BackFramebuffer.Name(); }
    // The renderbuffer behind the back buffer, for framebuffers that draw into it beside textures.
    GLuint Color() const { return m_BackColor.Name(); }
    GLuint DepthStencil() const { return m_DepthStencil.Name(); }

    // Keeps the frame as the shown one and puts it on the window; the scissor test must be off.
    void Show(SDL_Window* window) const;
    Image ReadBack() const;
    Image ReadFront() const;

private:
    uint32_t m_Width;
    uint32_t m_Height;
    GlObject m_BackColor;
    GlObject m_DepthStencil;
    GlObject m_FrontColor;
    GlObject m_BackFramebuffer;
    GlObject m_FrontFramebuffer;
};

// The first color attachment of a framebuffer, rows from the top.
Image ReadFramebuffer(GLuint framebuffer, uint32_t width, uint32_t height);

} // namespace platform::gpu
