#include "platform/kernel/Uuid.h"

#include <uuid/uuid.h>

#include <algorithm>

namespace platform
{

std::array<uint8_t, 16> NewGuid()
{
    uuid_t bytes;
    uuid_generate(bytes);
    std::array<uint8_t, 16> guid{};
    std::copy(std::begin(bytes), std::end(bytes), guid.begin());
    // The standard form is big-endian in its first three fields.
    std::reverse(guid.begin(), guid.begin() + 4);
    std::reverse(guid.begin() + 4, guid.begin() + 6);
    std::reverse(guid.begin() + 6, guid.begin() + 8);
    return guid;
}

} // namespace platform
