#include "Network/NetIP4.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace
{

using Corvath::NetIP4;

TEST(NetIP4, ReadsADottedAddressAndAPort)
{
    const std::unique_ptr<NetIP4> address = NetIP4::Create("10.1.2.3:19992");
    ASSERT_NE(address, nullptr);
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

INSTANTIATE_TEST_SUITE_P(WithoutHostOrPort, NetIP4Refuses,
                         testing::Values("", "127.0.0.1", "127.0.0.1:", ":19992", "127.0.0.1:0",
                                         "127.0.0.1:65536", "127.0.0.1:-1", "127.0.0.1:+80", "127.0.0.1:80x",
                                         "127.0.0.1: 80"));

TEST(NetIP4, RefusesAHostWithAnEmbeddedNul)
{
    EXPECT_EQ(NetIP4::Create(std::string_view("127.0.0.1\0evil:80", 17)), nullptr);
}

} // namespace
