#pragma once

#include "Gl.h"

#include "platform/gpu/Colors.h"
#include "platform/gpu/Format.h"
#include "platform/gpu/PrimitiveType.h"
#include "platform/gpu/VertexDeclaration.h"

#include <array>
#include <cstdint>

namespace platform::gpu
{

// Direct3D values in GL terms. Values that Direct3D does not define get GL's nearest harmless choice.

struct GlPixelFormat
{
    GLenum internalFormat;
    GLenum uploadFormat;
    GLenum uploadType;
};

GlPixelFormat GlTextureFormat(Format format);
// Formats without alpha read as opaque; 16- and 30-bit display formats are held at 8 bits a channel.
GLenum GlBackBufferFormat(Format format);

GLenum GlPrimitiveMode(PrimitiveType type);
GLenum GlCompareFunction(uint32_t compare);
GLenum GlBlendFactor(uint32_t blend);
GLenum GlBlendEquation(uint32_t operation);
GLenum GlPolygonMode(uint32_t fill);
GLenum GlAddressMode(uint32_t address);
GLenum GlMinFilter(uint32_t minFilter, uint32_t mipFilter);
GLenum GlMagFilter(uint32_t magFilter);

struct GlAttributeFormat
{
    GLint size;
    GLenum type;
    GLboolean normalized;
};

GlAttributeFormat GlVertexAttributeFormat(DeclType type);

// Red, green, blue, alpha from 0 to 1.
std::array<float, 4> ColorToFloats(Color color);

} // namespace platform::gpu
