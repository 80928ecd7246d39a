#pragma once

#include "Gl.h"
#include "GlContext.h"

#include "platform/gpu/Buffer.h"
#include "platform/gpu/Texture.h"

#include <memory>

namespace platform::gpu
{

// The graphics-card copies of resources, made on first use and brought up to date with the CPU copies
// whenever those changed: the managed pool's behaviour.
GLuint PrepareGlBuffer(const Buffer& buffer, const std::shared_ptr<GlContext>& context);
GLuint PrepareGlTexture(const BaseTexture& texture, const std::shared_ptr<GlContext>& context);

GLenum GlTextureTarget(TextureType type);

} // namespace platform::gpu
