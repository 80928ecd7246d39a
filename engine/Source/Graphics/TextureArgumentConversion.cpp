/*
 * Translates engine texture argument codes into the device's combiner arguments. DeviceSource
 * picks the source by code range, DeviceAlphaArgument adds the complement flag, and
 * DeviceColorArgument builds on that result and adds alpha replication.
 */
#include "TextureArgumentConversion.h"

#include "Graphics/RenderState.h"

#include "platform/gpu/TextureStageState.h"

namespace Corvath
{

namespace
{
// A source covers four consecutive codes: with first = 8, the codes 8 to 11 match and 12 does not.
bool IsInSourceRange(const int32_t code, const int32_t first)
{
    return code >= first && code < first + 4;
}

uint32_t DeviceSource(const int32_t code)
{
    if (IsInSourceRange(code, TextureArgument::kTexture))
    {
        return platform::gpu::TextureArgTexture;
    }
    if (IsInSourceRange(code, TextureArgument::kDiffuse))
    {
        return platform::gpu::TextureArgDiffuse;
    }
    if (IsInSourceRange(code, TextureArgument::kCurrent))
    {
        return platform::gpu::TextureArgCurrent;
    }
    if (IsInSourceRange(code, TextureArgument::kConstant))
    {
        return platform::gpu::TextureArgConstant;
    }
    // A code outside the four ranges above falls back to the texture factor instead of being
    // refused.
    return platform::gpu::TextureArgTFactor;
}

bool HasModifier(const int32_t code, const int32_t modifier)
{
    return (code & modifier) != 0;
}
} // namespace

uint32_t DeviceAlphaArgument(const int32_t code)
{
    const uint32_t source = DeviceSource(code);
    return HasModifier(code, TextureArgument::kComplement) ? source | platform::gpu::TextureArgComplement
                                                           : source;
}

uint32_t DeviceColorArgument(const int32_t code)
{
    const uint32_t argument = DeviceAlphaArgument(code);
    return HasModifier(code, TextureArgument::kAlphaReplicate)
               ? argument | platform::gpu::TextureArgAlphaReplicate
               : argument;
}

} // namespace Corvath
