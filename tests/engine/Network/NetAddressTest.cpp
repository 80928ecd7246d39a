/*
 * Checks how network addresses are made from text and from socket structures, and how they are
 * written back as text. IPv4 goes both ways, while IPv6 comes only from a socket structure and has
 * no text form here. The factories return null for input they cannot use, and a failed Parse on an
 * existing IPv4 address leaves it as it was.
 */
#include "Network/NetAddress.h"
#include "Network/NetIP4.h"
#include "Network/NetIP6.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/un.h>

#include <string>

namespace
{

using Corvath::CreateAddress;
using Corvath::CreateIP4Address;
using Corvath::NetAddress;
using Corvath::NetIP4;

// Valid only for an IPv4 address, since the socket address is read as a sockaddr_in without
// checking its family.
uint32_t HostOrderAddress(const NetAddress& address)
{
    return ntohl(reinterpret_cast<const sockaddr_in*>(address.SocketAddress())->sin_addr.s_addr);
}

TEST(NetAddressTest, ParseTakesADottedAddressAloneOrAHostAndAPort)
{
    struct SRow
    {
        const char* m_Text;
        bool m_Reads;
        // Of the address parsed over 9.9.9.9:7 when it reads; else the address stays that.
        uint32_t m_Address;
        uint16_t m_Port;
    };
    const SRow rows[] = {
        {"10.1.2.3", true, 0x0A010203u, 7},
        {"10.1.2.3:80", true, 0x0A010203u, 80},
        {"10.1.2.3:0", true, 0x0A010203u, 0},
        {"localhost:8080", true, 0x7F000001u, 8080},
        {"", false, 0x09090909u, 7},
        {"10.1.2.3:", false, 0x09090909u, 7},
        {":80", false, 0x09090909u, 7},
        {"10.1.2.3:65536", false, 0x09090909u, 7},
        {"10.1.2.3:8x", false, 0x09090909u, 7},
        {"1.2.3", false, 0x09090909u, 7},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Text);
        NetIP4 address;
        // Every row starts from the same known address, so a failed parse that changed only the
        // host or only the port would show.
        ASSERT_TRUE(address.Parse("9.9.9.9:7"));
        EXPECT_EQ(address.Parse(row.m_Text), row.m_Reads);
        EXPECT_EQ(HostOrderAddress(address), row.m_Address);
        EXPECT_EQ(address.Port(), row.m_Port);
    }
}

TEST(NetAddressTest, TheTextFollowsAChangedPort)
{
    const std::unique_ptr<NetAddress> address = CreateIP4Address(std::string_view("192.168.4.5"));
    ASSERT_NE(address, nullptr);
    // No port was given, so the text has none. Reading the text before each change also makes sure
    // that an earlier text is not returned again afterwards.
    EXPECT_EQ(address->Text(), "192.168.4.5");
    address->SetPort(11334);
    EXPECT_EQ(address->Text(), "192.168.4.5:11334");
    ASSERT_TRUE(address->Parse("10.0.0.1:2"));
    EXPECT_EQ(address->Text(), "10.0.0.1:2");
}

TEST(NetAddressTest, WideTextReadsOnlyWhenEveryCharacterIsAscii)
{
    const std::unique_ptr<NetAddress> ascii = CreateIP4Address(std::wstring_view(L"10.0.0.1:99"));
    ASSERT_NE(ascii, nullptr);
    EXPECT_EQ(ascii->Text(), "10.0.0.1:99");
    EXPECT_EQ(CreateIP4Address(std::wstring_view(L"10.0.0.1:9\u00e9")), nullptr);
    EXPECT_EQ(CreateIP4Address(std::wstring_view(L"bad:port")), nullptr);
}

TEST(NetAddressTest, ASocketAddressBecomesItsFamilysAddressOrNothing)
{
    sockaddr_in four{};
    four.sin_family = AF_INET;
    four.sin_port = htons(4000);
    four.sin_addr.s_addr = htonl(0x7F000001u);
    const std::unique_ptr<NetAddress> ip4 =
        CreateAddress(reinterpret_cast<const sockaddr*>(&four), sizeof four);
    ASSERT_NE(ip4, nullptr);
    EXPECT_EQ(ip4->Text(), "127.0.0.1:4000");
    // One byte less than a full sockaddr_in is refused, even though the family and all the values
    // are valid.
    EXPECT_EQ(CreateAddress(reinterpret_cast<const sockaddr*>(&four), sizeof four - 1), nullptr);

    sockaddr_in6 six{};
    six.sin6_family = AF_INET6;
    six.sin6_port = htons(5000);
    six.sin6_addr = in6addr_loopback;
    const std::unique_ptr<NetAddress> ip6 =
        CreateAddress(reinterpret_cast<const sockaddr*>(&six), sizeof six);
    ASSERT_NE(ip6, nullptr);
    // The length has to be that of the larger IPv6 structure, because callers pass it on together
    // with the pointer.
    EXPECT_EQ(ip6->SocketAddressLength(), sizeof six);
    EXPECT_EQ(ip6->SocketAddress()->sa_family, AF_INET6);
    EXPECT_EQ(ip6->Port(), 5000);
    EXPECT_FALSE(ip6->Parse("::1")) << "an IPv6 address is not read from text";
    EXPECT_EQ(ip6->Text(), "");

    sockaddr_un local{};
    local.sun_family = AF_UNIX;
    // A local socket has a valid family, but one that no address type here covers, so the result
    // is null, as it is for a null pointer.
    EXPECT_EQ(CreateAddress(reinterpret_cast<const sockaddr*>(&local), sizeof local), nullptr);
    EXPECT_EQ(CreateAddress(nullptr, 0), nullptr);
}

} // namespace
