// Any bytes as an address typed on the Join page. What parses has a port and prints as a dotted address that
// parses back to the same address and port.

#include "FuzzMemoryBound.h"
#include "Menu/MainMenu/MenuJoinAddress.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "join_address_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound bound(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<SJoinAddress> address = ParseJoinAddress(text, 11334);
    if (!address)
    {
        return 0;
    }
    if (address->port == 0)
    {
        Fail("an address without a port");
    }
    unsigned char bytes[4];
    std::memcpy(bytes, &address->address, sizeof(bytes));
    char printed[32];
    std::snprintf(printed, sizeof(printed), "%u.%u.%u.%u:%u", bytes[0], bytes[1], bytes[2], bytes[3],
                  static_cast<unsigned>(address->port));
    if (ParseJoinAddress(printed, 1) != address)
    {
        Fail("a printed address that does not parse back to the same address and port");
    }
    return 0;
}
