/*
 * Covers the text form of IPv4 addresses with a mask, and the ban list built from them. Tables
 * check what parses, what is refused and how an entry is written back as text. The ban list tests
 * then add, load and remove entries and ask whether a given peer is accepted. Addresses are
 * written in host order and converted to network order before they reach the code under test.
 */
#include "Network/NetAddressMask.h"
#include "Network/NetBanList.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <optional>

namespace
{

using Corvath::NetAddressMask;
using Corvath::NetBanList;
using Corvath::NetFormatAddressMask;
using Corvath::NetParseAddressMask;

NetAddressMask HostOrder(uint32_t address, uint32_t mask)
{
    return {htonl(address), htonl(mask)};
}

struct ParseRow
{
    const char* m_Name;
    const char* m_Text;
    std::optional<NetAddressMask> m_Expected;
};

class NetParseAddressMaskTable : public testing::TestWithParam<ParseRow>
{
};

TEST_P(NetParseAddressMaskTable, Parses)
{
    const ParseRow& row = GetParam();
    const std::optional<NetAddressMask> parsed = NetParseAddressMask(row.m_Text);
    // Stops when only one side has a value, so the expected entry can be dereferenced below.
    ASSERT_EQ(parsed.has_value(), row.m_Expected.has_value());
    if (parsed)
    {
        // Converting back to host order makes a failure print numbers that match the table.
        EXPECT_EQ(ntohl(parsed->m_Address), ntohl(row.m_Expected->m_Address));
        EXPECT_EQ(ntohl(parsed->m_Mask), ntohl(row.m_Expected->m_Mask));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NetParseAddressMaskTable,
    testing::Values(
        ParseRow{"Empty", "", HostOrder(0, 0xFFFFFFFF)},
        ParseRow{"Single", "1.2.3.4", HostOrder(0x01020304, 0xFFFFFFFF)},
        ParseRow{"ThreeParts", "1.2.3", HostOrder(0x01020300, 0xFFFFFFFF)},
        ParseRow{"OnePart", "7", HostOrder(0x07000000, 0xFFFFFFFF)},
        ParseRow{"Prefix24", "192.168.1.0/24", HostOrder(0xC0A80100, 0xFFFFFF00)},
        ParseRow{"Prefix9", "10.128.0.0/9", HostOrder(0x0A800000, 0xFF800000)},
        ParseRow{"Prefix32", "1.2.3.4/32", HostOrder(0x01020304, 0xFFFFFFFF)},
        ParseRow{"Prefix8", "10.0.0.0/8", std::nullopt}, ParseRow{"Prefix33", "1.2.3.4/33", std::nullopt},
        ParseRow{"PrefixEmpty", "1.2.3.4/", std::nullopt},
        ParseRow{"PrefixSigned", "1.2.3.4/+24", std::nullopt},
        ParseRow{"PrefixText", "1.2.3.4/2x", std::nullopt},
        ParseRow{"PartAbove255", "300.1.1.1", std::nullopt}, ParseRow{"FiveParts", "1.2.3.4.5", std::nullopt},
        ParseRow{"EmptyPart", "1..3", std::nullopt}, ParseRow{"TrailingDot", "1.2.3.", std::nullopt},
        ParseRow{"Letters", "bogus", std::nullopt}, ParseRow{"Space", "1.2.3.4 ", std::nullopt},
        ParseRow{"Negative", "-1.2.3.4", std::nullopt},
        ParseRow{"HugePart", "99999999999999999999.1", std::nullopt},
        ParseRow{"OnlyPrefix", "/24", std::nullopt}),
    [](const testing::TestParamInfo<ParseRow>& info) { return info.param.m_Name; });

struct FormatRow
{
    const char* m_Name;
    NetAddressMask m_Entry;
    const char* m_Text;
};

class NetFormatAddressMaskTable : public testing::TestWithParam<FormatRow>
{
};

TEST_P(NetFormatAddressMaskTable, FormatsAndParsesBackToTheSameMask)
{
    const FormatRow& row = GetParam();
    const std::string text = NetFormatAddressMask(row.m_Entry);
    EXPECT_EQ(text, row.m_Text);
    const std::optional<NetAddressMask> back = NetParseAddressMask(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->m_Mask, row.m_Entry.m_Mask);
    EXPECT_EQ(back->m_Address & back->m_Mask, row.m_Entry.m_Address & row.m_Entry.m_Mask);
}

// The text keeps only the parts that the prefix reaches into: 20 bits need three parts, 10.1.240,
// and 9 bits need two, 10.128. A full mask is written without a prefix, even for 0.0.0.0.
INSTANTIATE_TEST_SUITE_P(Rows, NetFormatAddressMaskTable,
                         testing::Values(FormatRow{"Prefix24", HostOrder(0x01020304, 0xFFFFFF00), "1.2.3/24"},
                                         FormatRow{"Full", HostOrder(0x01020304, 0xFFFFFFFF), "1.2.3.4"},
                                         FormatRow{"Prefix20", HostOrder(0x0A01F000, 0xFFFFF000),
                                                   "10.1.240/20"},
                                         FormatRow{"Prefix16", HostOrder(0x0A010000, 0xFFFF0000), "10.1/16"},
                                         FormatRow{"Prefix9", HostOrder(0x0A800000, 0xFF800000), "10.128/9"},
                                         FormatRow{"ZeroFull", HostOrder(0, 0xFFFFFFFF), "0.0.0.0"}),
                         [](const testing::TestParamInfo<FormatRow>& info) { return info.param.m_Name; });

sockaddr_in Peer(uint32_t address)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = htonl(address);
    peer.sin_port = htons(11334);
    return peer;
}

// True means that the list lets the peer in, so a banned address gives false.
bool Accepts(const NetBanList& list, uint32_t address)
{
    const sockaddr_in peer = Peer(address);
    return list.AcceptAddress(reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
}

TEST(NetBanList, APrefixBansItsWholeRangeAndASingleAddressOnlyItself)
{
    NetBanList list;
    // Dereferencing the parse result directly relies on the literal being valid; the same holds
    // for the other entries built this way.
    list.Add(*NetParseAddressMask("192.168.1.0/24"));
    list.Add(*NetParseAddressMask("1.2.3.4"));
    EXPECT_FALSE(Accepts(list, 0xC0A80100));
    EXPECT_FALSE(Accepts(list, 0xC0A801FF));
    EXPECT_TRUE(Accepts(list, 0xC0A800FF));
    EXPECT_TRUE(Accepts(list, 0xC0A80200));
    EXPECT_FALSE(Accepts(list, 0x01020304));
    EXPECT_TRUE(Accepts(list, 0x01020305));
    EXPECT_TRUE(Accepts(list, 0x01020303));
}

TEST(NetBanList, AnEntryWithoutMaskBansNothing)
{
    NetBanList list;
    // A mask of 0 would match every peer under a plain masked comparison. The list has to treat
    // such an entry as matching none, not even its own address.
    list.Add(HostOrder(0x01020304, 0));
    EXPECT_TRUE(Accepts(list, 0x01020304));
    EXPECT_TRUE(Accepts(list, 0));
}

TEST(NetBanList, RefusesAPeerThatIsNotIPv4)
{
    // The list is empty, so each refusal below comes from the form of the peer and not from a ban.
    const NetBanList list;
    sockaddr_in6 peer{};
    peer.sin6_family = AF_INET6;
    peer.sin6_addr = in6addr_loopback;
    EXPECT_FALSE(list.AcceptAddress(reinterpret_cast<const sockaddr*>(&peer), sizeof peer));
    EXPECT_FALSE(list.AcceptAddress(nullptr, 0));
    const sockaddr_in short_peer = Peer(0x7F000001);
    // The address is valid IPv4, but a length of 4 is too short for a sockaddr_in. The check after
    // it accepts the same address at its full length.
    EXPECT_FALSE(list.AcceptAddress(reinterpret_cast<const sockaddr*>(&short_peer), 4));
    EXPECT_TRUE(Accepts(list, 0x7F000001));
}

TEST(NetBanList, LoadSkipsItemsThatDoNotParse)
{
    NetBanList list;
    list.Load("1.2.3.4,bogus,10.1.0.0/16");
    ASSERT_EQ(list.GetEntries().size(), 2u);
    EXPECT_EQ(list.GetEntries()[0], *NetParseAddressMask("1.2.3.4"));
    EXPECT_EQ(list.GetEntries()[1], *NetParseAddressMask("10.1.0.0/16"));
    EXPECT_FALSE(Accepts(list, 0x0A01FFFF));
    EXPECT_TRUE(Accepts(list, 0x0A02FFFF));
}

TEST(NetBanList, LoadAddsToTheEntriesThereAre)
{
    NetBanList list;
    list.Add(*NetParseAddressMask("5.6.7.8"));
    list.Load("1.2.3.4,,300.1.1.1");
    ASSERT_EQ(list.GetEntries().size(), 2u);
    EXPECT_FALSE(Accepts(list, 0x05060708));
    EXPECT_FALSE(Accepts(list, 0x01020304));
}

TEST(NetBanList, RemoveTakesOnlyTheEntryEqualInAddressAndMask)
{
    NetBanList list;
    list.Load("10.1.0.0/16,10.1.0.0/24");
    // The /20 shares its address with both entries and lies inside the /16, but no entry has that
    // mask, so nothing is removed.
    EXPECT_FALSE(list.Remove(*NetParseAddressMask("10.1.0.0/20")));
    EXPECT_TRUE(list.Remove(*NetParseAddressMask("10.1.0.0/16")));
    ASSERT_EQ(list.GetEntries().size(), 1u);
    EXPECT_EQ(list.GetEntries()[0], *NetParseAddressMask("10.1.0.0/24"));
    EXPECT_TRUE(Accepts(list, 0x0A010100));
    EXPECT_FALSE(Accepts(list, 0x0A010001));
}

} // namespace
