/*
 * Names triangle lists as the primitive type and makes the global instance with new, since the
 * protected destructor rules out a plain static object.
 */
#include "Graphics/Text2.h"

#include "platform/gpu/PrimitiveType.h"

namespace Corvath
{

int32_t CText2::GetPartPrimitiveType(int32_t) const
{
    return static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleList);
}

CText2& GlobalText2()
{
    static CText2* const text = new CText2();
    return *text;
}

} // namespace Corvath
