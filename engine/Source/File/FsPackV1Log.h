#pragma once

#include <cstdint>

namespace Corvath
{

// The version-1 pack writes its lines to the text log, on the SYSTEM channel.
void LogPackV1(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A structure of the pack that does not hold together; where is a block value, an id or an offset.
void LogPackV1Damage(const char* what, uint64_t where);

} // namespace Corvath
