/*
 * Maps Direct3D enumerations, formats and colours to their GL counterparts, one pure function for
 * each kind of value. Nothing is stored and no GL call is made, so the functions can run in any
 * order. Values without a mapping fall through to a usable default instead of an error, so a new
 * Direct3D value needs its own case to be told apart.
 */
#include "GlTranslation.h"

#include "platform/gpu/RenderState.h"
#include "platform/gpu/SamplerState.h"

namespace platform::gpu
{

// The first member is how GL stores the texels, the other two describe the CPU data. Reading a
// little-endian 32-bit colour byte by byte gives blue, green, red, alpha, hence GL_BGRA.
GlPixelFormat GlTextureFormat(Format format)
{
    switch (format)
    {
    case Format::X8R8G8B8:
        // The source still has four bytes a texel; storing GL_RGB8 drops the unused one, and
        // sampling then returns an alpha of 1.
        return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
    case Format::A16B16G16R16F:
        return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    default:
        return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    }
}

GLenum GlBackBufferFormat(Format format)
{
    return format == Format::A8R8G8B8 ? GL_RGBA8 : GL_RGB8;
}

GLenum GlPrimitiveMode(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return GL_POINTS;
    case PrimitiveType::LineList:
        return GL_LINES;
    case PrimitiveType::LineStrip:
        return GL_LINE_STRIP;
    case PrimitiveType::TriangleList:
        return GL_TRIANGLES;
    case PrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
        return GL_TRIANGLE_FAN;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new type is left out.
    return GL_TRIANGLES;
}

// The distance from CompareNever is added to GL_NEVER: a comparison three places on gives GL_NEVER
// + 3, which is GL_LEQUAL. Values outside the range always pass.
GLenum GlCompareFunction(uint32_t compare)
{
    // Direct3D's comparisons run in GL's order, from never to always.
    return compare >= CompareNever && compare <= CompareAlways ? GL_NEVER + (compare - CompareNever)
                                                               : GL_ALWAYS;
}

GLenum GlBlendFactor(uint32_t blend)
{
    switch (blend)
    {
    case BlendZero:
        return GL_ZERO;
    case BlendOne:
        return GL_ONE;
    case BlendSrcColor:
        return GL_SRC_COLOR;
    case BlendInvSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendSrcAlpha:
        return GL_SRC_ALPHA;
    case BlendInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendDestAlpha:
        return GL_DST_ALPHA;
    case BlendInvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendDestColor:
        return GL_DST_COLOR;
    case BlendInvDestColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendSrcAlphaSat:
        return GL_SRC_ALPHA_SATURATE;
    // These two factors read the colour that ApplyOutputState sets with BlendColor.
    case BlendBlendFactor:
        return GL_CONSTANT_COLOR;
    case BlendInvBlendFactor:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum GlBlendEquation(uint32_t operation)
{
    switch (operation)
    {
    case BlendOpSubtract:
        return GL_FUNC_SUBTRACT;
    case BlendOpRevSubtract:
        return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOpMin:
        return GL_MIN;
    case BlendOpMax:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

GLenum GlPolygonMode(uint32_t fill)
{
    switch (fill)
    {
    case FillPoint:
        return GL_POINT;
    case FillWireframe:
        return GL_LINE;
    default:
        return GL_FILL;
    }
}

// Plain wrapping is the default and covers unknown values too.
GLenum GlAddressMode(uint32_t address)
{
    switch (address)
    {
    case AddressMirror:
        return GL_MIRRORED_REPEAT;
    case AddressClamp:
        return GL_CLAMP_TO_EDGE;
    case AddressBorder:
        return GL_CLAMP_TO_BORDER;
    case AddressMirrorOnce:
        return GL_MIRROR_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

// GL's names give the filter within a level first and the one between levels last: FilterLinear
// with a mip filter of FilterPoint gives GL_LINEAR_MIPMAP_NEAREST. Anisotropic counts as linear in
// both places.
GLenum GlMinFilter(uint32_t minFilter, uint32_t mipFilter)
{
    const bool linear = minFilter == FilterLinear || minFilter == FilterAnisotropic;
    switch (mipFilter)
    {
    case FilterPoint:
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case FilterLinear:
    case FilterAnisotropic:
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default:
        // Without a mip filter GL samples the base level alone, so the texture needs no smaller
        // levels.
        return linear ? GL_LINEAR : GL_NEAREST;
    }
}

// Magnifying never uses mip levels, so only the two plain filters are possible.
GLenum GlMagFilter(uint32_t magFilter)
{
    return magFilter == FilterLinear || magFilter == FilterAnisotropic ? GL_LINEAR : GL_NEAREST;
}

GlAttributeFormat GlVertexAttributeFormat(DeclType type)
{
    switch (type)
    {
    case DeclFloat1:
        return {1, GL_FLOAT, GL_FALSE};
    case DeclFloat2:
        return {2, GL_FLOAT, GL_FALSE};
    case DeclFloat3:
        return {3, GL_FLOAT, GL_FALSE};
    case DeclFloat4:
        return {4, GL_FLOAT, GL_FALSE};
    case DeclColor:
        // GL_BGRA as the size reads the bytes blue, green, red, alpha into red, green, blue, alpha.
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
    }
    // Types without a case are read as a single float.
    return {1, GL_FLOAT, GL_FALSE};
}

// Each channel's 0 to 255 becomes 0 to 1, so 51 gives 0.2. The order is fixed as red, green, blue,
// alpha, whatever the packing inside Color.
std::array<float, 4> ColorToFloats(Color color)
{
    return {RedOf(color) / 255.0f, GreenOf(color) / 255.0f, BlueOf(color) / 255.0f, AlphaOf(color) / 255.0f};
}

} // namespace platform::gpu
