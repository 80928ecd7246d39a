#pragma once

#include "GlObject.h"

#include "platform/gpu/Format.h"
#include "platform/gpu/Image.h"

#include <array>
#include <cstddef>
#include <memory>

namespace platform::gpu
{

// The back buffer, the depth-stencil buffer that every target shares, and the frame last shown. Rows are
// stored from the top of the picture, as Direct3D stores them; showing a frame turns it over for the window,
// whose rows GL counts from the bottom. Two colour buffers take turns: the one shown stays as the front
// buffer and the other becomes the back buffer, holding the frame before, as a discarding swap leaves it.
class GlBackBuffer
{
public:
    // Leaves the scissor test off and every write mask on.
    GlBackBuffer(const std::shared_ptr<GlContext>& context, uint32_t width, uint32_t height, Format format);

    // Both change with every Show.
    GLuint Framebuffer() const { return m_Framebuffers[m_Back].Name(); }
    // The renderbuffer behind the back buffer, for framebuffers that draw into it beside textures.
    GLuint Color() const { return m_Colors[m_Back].Name(); }
    GLuint DepthStencil() const { return m_DepthStencil.Name(); }

    // Puts the frame on the window and keeps it as the front buffer; the scissor test must be off.
    void Show(SDL_Window* window);
    Image ReadBack() const;
    Image ReadFront() const;

private:
    uint32_t m_Width;
    uint32_t m_Height;
    GlObject m_DepthStencil;
    std::array<GlObject, 2> m_Colors;
    std::array<GlObject, 2> m_Framebuffers;
    size_t m_Back = 0; // the other is the front buffer
};

// The first color attachment of a framebuffer, rows from the top.
Image ReadFramebuffer(GLuint framebuffer, uint32_t width, uint32_t height);

} // namespace platform::gpu
