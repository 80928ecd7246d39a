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
//
// A frame is drawn straight into the window instead, its rows from the bottom, while the window can take it
// (WindowTakesFrames) and the frame needs nothing of the own buffers: the first draw into a render target
// moves the frame drawn so far into them, since targets share their depth-stencil buffer, and the rest of
// the frame is drawn there. Each frame shown from the window is copied into a buffer of pixels for
// ReadFront, which costs the driver little beside the blit it saves.
class GlBackBuffer
{
public:
    // Leaves the scissor test off and every write mask on.
    GlBackBuffer(const std::shared_ptr<GlContext>& context, uint32_t width, uint32_t height, Format format);
    GlBackBuffer(const GlBackBuffer&) = delete;
    GlBackBuffer& operator=(const GlBackBuffer&) = delete;

    // True while the frame being drawn is in the window's framebuffer (name 0).
    bool DrawsIntoWindow() const { return m_IntoWindow; }
    // Both change with every Show and with MoveFrameToOwnBuffers.
    GLuint Framebuffer() const { return m_IntoWindow ? 0 : m_Framebuffers[m_Back].Name(); }
    // The renderbuffer behind the back buffer, for framebuffers that draw into it beside textures.
    GLuint Color() const { return m_Colors[m_Back].Name(); }
    GLuint DepthStencil() const { return m_DepthStencil.Name(); }

    // The rest of the frame is drawn into the own buffers, which take what the window holds; the scissor
    // test must be off.
    void MoveFrameToOwnBuffers();
    // Puts the frame on the window and keeps it as the front buffer; the scissor test must be off. The next
    // frame goes straight into the window when it can take it.
    void Show(SDL_Window* window);
    Image ReadBack() const;
    Image ReadFront() const;

private:
    // The window has buffers of the own buffers' kinds, and its depth and stencil move into the own ones.
    bool WindowMatchesBuffers(Format format) const;
    // It does, and it is shown at the back buffer's size.
    bool WindowTakesFrames(SDL_Window* window) const;
    // Starts the frame in the window when it takes frames.
    void ChooseFramebuffer(SDL_Window* window);

    uint32_t m_Width;
    uint32_t m_Height;
    // The last frame shown from the window, rows from the bottom, copied as it went out: the window's
    // front buffer cannot be read back everywhere.
    GlObject m_ShownFromWindowCopy;
    bool m_WindowUsable = false;
    bool m_IntoWindow = false;
    bool m_ShownFromWindow = false;
    GlObject m_DepthStencil;
    std::array<GlObject, 2> m_Colors;
    std::array<GlObject, 2> m_Framebuffers;
    size_t m_Back = 0; // the other is the front buffer
};

// The first color attachment of a framebuffer, rows from the top.
Image ReadFramebuffer(GLuint framebuffer, uint32_t width, uint32_t height);

} // namespace platform::gpu
