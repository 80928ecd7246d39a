/*
 * Builds address objects from text or from raw socket addresses, with null as the sign of failure;
 * the wide-text form narrows its input and passes it to the narrow one.
 */
#include "Network/NetAddress.h"

#include "Network/NetIP4.h"
#include "Network/NetIP6.h"

#include <cstring>

namespace Corvath
{

std::unique_ptr<NetAddress> CreateIP4Address(const std::string_view text)
{
    auto address = std::make_unique<NetIP4>();
    if (!address->Parse(text))
    {
        return nullptr;
    }
    return address;
}

std::unique_ptr<NetAddress> CreateIP4Address(const std::wstring_view text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (const wchar_t character : text)
    {
        // wchar_t is signed on some platforms, so negative values need their own test before the
        // cast to char.
        if (character < 0 || character >= 128)
        {
            return nullptr;
        }
        narrow += static_cast<char>(character);
    }
    return CreateIP4Address(std::string_view(narrow));
}

std::unique_ptr<NetAddress> CreateAddress(const sockaddr* const address, const socklen_t length)
{
    if (address == nullptr)
    {
        return nullptr;
    }
    // The length is checked before the copy, so that memcpy does not read past a short address.
    if (address->sa_family == AF_INET && length >= static_cast<socklen_t>(sizeof(sockaddr_in)))
    {
        sockaddr_in copy{};
        // Copying the bytes avoids relying on the alignment of the caller's memory.
        std::memcpy(&copy, address, sizeof copy);
        return std::make_unique<NetIP4>(copy);
    }
    if (address->sa_family == AF_INET6 && length >= static_cast<socklen_t>(sizeof(sockaddr_in6)))
    {
        sockaddr_in6 copy{};
        std::memcpy(&copy, address, sizeof copy);
        return std::make_unique<NetIP6>(copy);
    }
    return nullptr;
}

} // namespace Corvath
