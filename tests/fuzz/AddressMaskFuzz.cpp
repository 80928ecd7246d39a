// Any bytes as a ban-list entry from the configuration or the options page. What parses must format into a
// text that parses back to the same mask and the same masked address; the formatted text is short.

#include "FuzzMemoryBound.h"
#include "Network/NetAddressMask.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "address_mask_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound bound(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Corvath::NetAddressMask> entry = Corvath::NetParseAddressMask(text);
    if (!entry)
    {
        return 0;
    }
    const std::string formatted = Corvath::NetFormatAddressMask(*entry);
    if (formatted.size() > 18)
    {
        Fail("a formatted entry longer than a dotted address and a prefix");
    }
    const std::optional<Corvath::NetAddressMask> back = Corvath::NetParseAddressMask(formatted);
    if (!back || back->m_Mask != entry->m_Mask ||
        (back->m_Address & back->m_Mask) != (entry->m_Address & entry->m_Mask))
    {
        Fail("a formatted entry that does not parse back to the same mask");
    }
    return 0;
}
