/*
 * Checks how an IPv4 address is made from "host:port" text, exposed as a socket address and turned
 * back into text. Creation returns null unless both a host and a valid port are given. The socket
 * tests read the raw structure, where address and port are in network byte order, and convert them
 * before comparing. Setting the broadcast address changes an existing object in place, so later
 * text shows the new values.
 */
#include "Network/NetIP4.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>

namespace
{

using Corvath::NetIP4;

TEST(NetIP4, ReadsADottedAddressAndAPort)
{
    const std::unique_ptr<NetIP4> address = NetIP4::Create("10.1.2.3:19992");
    ASSERT_NE(address, nullptr);
    // The length is checked before the cast below reads the bytes as a sockaddr_in.
    ASSERT_EQ(address->SocketAddressLength(), sizeof(sockaddr_in));
    const auto* const inet = reinterpret_cast<const sockaddr_in*>(address->SocketAddress());
    EXPECT_EQ(inet->sin_family, AF_INET);
    EXPECT_EQ(ntohl(inet->sin_addr.s_addr), 0x0A010203u);
    EXPECT_EQ(ntohs(inet->sin_port), 19992);
}

TEST(NetIP4, ResolvesAHostName)
{
    const std::unique_ptr<NetIP4> address = NetIP4::Create("localhost:80");
    ASSERT_NE(address, nullptr);
    const auto* const inet = reinterpret_cast<const sockaddr_in*>(address->SocketAddress());
    EXPECT_EQ(ntohl(inet->sin_addr.s_addr) >> 24, 127u);
    EXPECT_EQ(ntohs(inet->sin_port), 80);
}

class NetIP4Refuses : public testing::TestWithParam<const char*>
{
};

TEST_P(NetIP4Refuses, AText)
{
    EXPECT_EQ(NetIP4::Create(GetParam()), nullptr);
}

// Ports must lie in 1 to 65535 and consist of digits alone, so a sign, a space or a trailing
// letter is refused along with 0 and 65536.
INSTANTIATE_TEST_SUITE_P(WithoutHostOrPort, NetIP4Refuses,
                         testing::Values("", "127.0.0.1", "127.0.0.1:", ":19992", "127.0.0.1:0",
                                         "127.0.0.1:65536", "127.0.0.1:-1", "127.0.0.1:+80", "127.0.0.1:80x",
                                         "127.0.0.1: 80"));

TEST(NetIP4, RefusesAHostWithAnEmbeddedNul)
{
    EXPECT_EQ(NetIP4::Create(std::string_view("127.0.0.1\0evil:80", 17)), nullptr);
}

struct TextRow
{
    const char* name;
    const char* created;
    const char* text;
};

class NetIP4Text : public testing::TestWithParam<TextRow>
{
};

TEST_P(NetIP4Text, ShowsTheBytesAndThePort)
{
    const std::unique_ptr<NetIP4> address = NetIP4::Create(GetParam().created);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->Text(), GetParam().text);
}

// HighBytes would show negative numbers if the bytes were printed as signed. PortLeadingZeros
// shows that the port is read as decimal and printed from its value, so 0080 becomes 80.
INSTANTIATE_TEST_SUITE_P(Addresses, NetIP4Text,
                         testing::Values(TextRow{"Plain", "10.1.2.3:19992", "10.1.2.3:19992"},
                                         TextRow{"HighBytes", "255.254.128.0:65535", "255.254.128.0:65535"},
                                         TextRow{"ZeroAddress", "0.0.0.0:1", "0.0.0.0:1"},
                                         TextRow{"Loopback", "127.0.0.1:11334", "127.0.0.1:11334"},
                                         TextRow{"PortLeadingZeros", "1.2.3.4:0080", "1.2.3.4:80"}),
                         [](const testing::TestParamInfo<TextRow>& info)
                         { return std::string(info.param.name); });

TEST(NetIP4, SetBroadcastReplacesAddressAndPort)
{
    const std::unique_ptr<NetIP4> address = NetIP4::Create("10.1.2.3:19992");
    ASSERT_NE(address, nullptr);
    address->SetBroadcast(11335);
    const auto* const inet = reinterpret_cast<const sockaddr_in*>(address->SocketAddress());
    EXPECT_EQ(inet->sin_family, AF_INET);
    EXPECT_EQ(ntohl(inet->sin_addr.s_addr), 0xFFFFFFFFu);
    EXPECT_EQ(ntohs(inet->sin_port), 11335);
    EXPECT_EQ(address->Text(), "255.255.255.255:11335");
}

TEST(NetIP4, TextLeavesOutAZeroPort)
{
    const std::unique_ptr<NetIP4> address = NetIP4::Create("10.1.2.3:19992");
    ASSERT_NE(address, nullptr);
    // Create refuses port 0, so the zero port is set through the broadcast call.
    address->SetBroadcast(0);
    EXPECT_EQ(address->Text(), "255.255.255.255");
}

} // namespace
