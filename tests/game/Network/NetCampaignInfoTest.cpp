// The host's campaign as a joiner reads it: a safe pack name and a whole digest, nothing more or less.
#include "Network/NetCampaignInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Builds the message by hand: the name's bytes, a NUL unless withNul is false, then digestBytes
// bytes counting up from 0xA0. A row can so spoil one part and leave the rest valid.
Bytes Payload(const std::string& name, size_t digestBytes, bool withNul = true)
{
    Bytes bytes(name.begin(), name.end());
    if (withNul)
    {
        bytes.push_back(0);
    }
    for (size_t i = 0; i < digestBytes; ++i)
    {
        bytes.push_back(static_cast<uint8_t>(0xA0 + i));
    }
    return bytes;
}

TEST(NetCampaignInfoTest, OnlyASafePackNameAndAWholeDigestAreTaken)
{
    struct Row
    {
        const char* name;
        Bytes payload;
        bool accepted;
    };
    // The name limit counts the extension: 250 letters and the five characters of ".game" make 255
    // and pass, 251 make 256 and fail. The path rows keep the ending and a 20-byte digest, so only
    // the separator or colon can be what refuses them. A digest of 19 or 21 bytes fails, so the
    // length must match exactly.
    const Row rows[] = {
        {"a pack name and its digest", Payload("Drift.game", 20), true},
        {"the longest name", Payload(std::string(250, 'a') + ".game", 20), true},
        {"a name over the limit", Payload(std::string(251, 'a') + ".game", 20), false},
        {"an empty name", Payload("", 20), false},
        {"a folder in the name", Payload("Maps/Drift.game", 20), false},
        {"a way up", Payload("../Drift.game", 20), false},
        {"a back slash", Payload("a\\Drift.game", 20), false},
        {"a drive mark", Payload("C:Drift.game", 20), false},
        {"a control character",
         Payload("Dr\x01"
                 "ift.game",
                 20),
         false},
        {"not a pack", Payload("Drift.exe", 20), false},
        {"a name without its NUL", Payload("Drift.game", 0, false), false},
        {"a digest cut short", Payload("Drift.game", 19), false},
        {"a byte past the digest", Payload("Drift.game", 21), false},
        {"nothing", {}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Corvath::NetPacket packet(row.payload);
        EXPECT_EQ(ReadCampaignInfo(packet).has_value(), row.accepted);
    }
}

TEST(NetCampaignInfoTest, WhatTheHostWritesAJoinerReadsBack)
{
    SNetCampaignInfo sent;
    sent.m_FileName = "Drift.game";
    for (size_t i = 0; i < sent.m_Digest.size(); ++i)
    {
        // Gives 1, 4, 7 and so on, a different value at each place, so swapped or shifted digest
        // bytes would show.
        sent.m_Digest[i] = static_cast<uint8_t>(3 * i + 1);
    }
    Corvath::NetPacket written;
    WriteCampaignInfo(written, sent);
    const auto bytes = written.GetBytes();
    // Compares the raw bytes before the round trip, because a writer and a reader with the same
    // mistake would still agree with each other. A digest length of 0 makes Payload return just
    // the name and its NUL.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()),
              [&]
              {
                  Bytes expected = Payload("Drift.game", 0);
                  expected.insert(expected.end(), sent.m_Digest.begin(), sent.m_Digest.end());
                  return expected;
              }());
    Corvath::NetPacket read(Bytes(bytes.begin(), bytes.end()));
    const std::optional<SNetCampaignInfo> got = ReadCampaignInfo(read);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->m_FileName, sent.m_FileName);
    EXPECT_EQ(got->m_Digest, sent.m_Digest);
}

} // namespace
