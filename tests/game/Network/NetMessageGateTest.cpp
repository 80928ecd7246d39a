/*
 * Checks the rules that decide whether a received message may be handled: by join state and side,
 * by payload size, and by the sender its name stands for. Before the join a short list of ids
 * passes for each state and side; after it only the ids of the receiver's own direction are
 * refused. The tables hold one case a row, and the id loops run over the whole message range, so a
 * new message is covered by them without a new row.
 */
#include "Network/NetMessageGate.h"
#include "Core/Services/NameTable.h"
#include "Network/NetMessageId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct SGateRow
{
    const char* m_Name;
    int32_t m_State;
    bool m_Hosting;
    std::vector<uint16_t> m_Admitted; // every other id below 98 is refused
};

// The lists narrow as the exchange moves on: a host that has sent its challenge no longer takes a
// join request, and a challenged client waits for the join response alone.
const SGateRow kRows[] = {
    {"new, host", kJoinNew, true, {MSG_HANDSHAKE}},
    {"new, client", kJoinNew, false, {MSG_HANDSHAKE}},
    {"handshake sent, host", kJoinHandshakeSent, true, {MSG_HANDSHAKE}},
    {"handshake sent, client", kJoinHandshakeSent, false, {MSG_HANDSHAKE}},
    {"joining, host", kJoinJoining, true, {CLI_JOIN_REQUEST, CLI_JOIN_CHALLENGE_RESPONSE, SRV_INITIAL_INFO}},
    {"joining, client", kJoinJoining, false, {SRV_JOIN_CHALLENGE, SRV_JOIN_RESPONSE, SRV_INITIAL_INFO}},
    {"challenged, host", kJoinChallenged, true, {CLI_JOIN_CHALLENGE_RESPONSE}},
    {"challenged, client", kJoinChallenged, false, {SRV_JOIN_RESPONSE}},
};

TEST(NetMessageGateTest, BeforeTheJoinOnlyTheJoinExchangePasses)
{
    for (const SGateRow& row : kRows)
    {
        SCOPED_TRACE(row.m_Name);
        for (uint16_t id = 0; id < kNetMessageCount; ++id)
        {
            // Ids missing from the row must be refused, so the comparison covers both admitting
            // too little and admitting too much.
            const bool listed =
                std::find(row.m_Admitted.begin(), row.m_Admitted.end(), id) != row.m_Admitted.end();
            EXPECT_EQ(IsMessageAllowed(row.m_State, id, row.m_Hosting), listed) << "id " << id;
        }
    }
}

TEST(NetMessageGateTest, JoinedHostsRefuseServerIdsAndJoinedClientsRefuseClientIds)
{
    for (uint16_t id = 0; id < kNetMessageCount; ++id)
    {
        SCOPED_TRACE(NetMessageName(id));
        const std::string name = NetMessageName(id);
        // rfind with position 0 looks only at the start of the name and gives 0 just when the
        // prefix is there. SRV_GO is thus refused by a host and passed by a client, and a MSG_
        // name passes at both.
        EXPECT_EQ(IsMessageAllowed(kJoinJoined, id, true), name.rfind("SRV_", 0) != 0);
        EXPECT_EQ(IsMessageAllowed(kJoinJoined, id, false), name.rfind("CLI_", 0) != 0);
        // The state -1 is outside the join exchange and lets each id through on either side.
        EXPECT_TRUE(IsMessageAllowed(-1, id, true));
        EXPECT_TRUE(IsMessageAllowed(-1, id, false));
    }
    // States past kJoinJoined count as joined too, so the gate must not test for that one value
    // alone.
    EXPECT_TRUE(IsMessageAllowed(kJoinJoined + 3, CLI_READY, true));
}

struct SSizeRow
{
    const char* m_Name;
    uint16_t m_Id;
    std::vector<uint8_t> m_Payload;
    bool m_Fits;
};

// The add player rows have nine fixed bytes and then a name whose NUL must be the last byte of the
// payload. An empty name therefore needs ten bytes, nine are too few, and a byte after the NUL is
// refused. An id whose size the gate does not fix passes with any length, as the last row shows.
const SSizeRow kSizeRows[] = {
    {"handshake of 20", MSG_HANDSHAKE, std::vector<uint8_t>(20), true},
    {"handshake of 19", MSG_HANDSHAKE, std::vector<uint8_t>(19), false},
    {"handshake of 21", MSG_HANDSHAKE, std::vector<uint8_t>(21), false},
    {"join request with bytes", CLI_JOIN_REQUEST, std::vector<uint8_t>(1), false},
    {"challenge of 12", SRV_JOIN_CHALLENGE, std::vector<uint8_t>(12), true},
    {"challenge of 8", SRV_JOIN_CHALLENGE, std::vector<uint8_t>(8), false},
    {"response of 20", CLI_JOIN_CHALLENGE_RESPONSE, std::vector<uint8_t>(20), true},
    {"response of 40", CLI_JOIN_CHALLENGE_RESPONSE, std::vector<uint8_t>(40), false},
    {"go of 8", SRV_GO, std::vector<uint8_t>(8), true},
    {"go of 4", SRV_GO, std::vector<uint8_t>(4), false},
    {"add player with a name", SRV_ADD_PLAYER, {1, 0, 0, 0, 2, 0, 0, 0, 0, 'A', 0}, true},
    {"add player, empty name", SRV_ADD_PLAYER, {1, 0, 0, 0, 2, 0, 0, 0, 0, 0}, true},
    {"add player, name unended", SRV_ADD_PLAYER, {1, 0, 0, 0, 2, 0, 0, 0, 0, 'A'}, false},
    {"add player, bytes after", SRV_ADD_PLAYER, {1, 0, 0, 0, 2, 0, 0, 0, 0, 'A', 0, 'B'}, false},
    {"add player, no name", SRV_ADD_PLAYER, {1, 0, 0, 0, 2, 0, 0, 0, 0}, false},
    {"a layout not fixed here", MSG_FIX_THE_CURSOR, std::vector<uint8_t>(3), true},
};

TEST(NetMessageGateTest, JoinMessagesHaveExactlyTheSizeOfTheirLayout)
{
    for (const SSizeRow& row : kSizeRows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(HasMessagePayloadSize(row.m_Id, row.m_Payload.data(), row.m_Payload.size()), row.m_Fits);
    }
}

// Ids without a CLI_ or SRV_ name give Either, and so do numbers that have no message, so a caller
// need not check the range first.
TEST(NetMessageGateTest, TheDirectionOfAMessageIsTheSenderGivenByItsName)
{
    EXPECT_EQ(NetMessageDirection(CLI_JOIN_REQUEST), ENetDirection::ClientToHost);
    EXPECT_EQ(NetMessageDirection(SRV_GO), ENetDirection::HostToClient);
    EXPECT_EQ(NetMessageDirection(MSG_HANDSHAKE), ENetDirection::Either);
    EXPECT_EQ(NetMessageDirection(MSG_FIX_THE_CURSOR), ENetDirection::Either);
    // An id without a message is no one's in particular; its handler is the undefined one.
    EXPECT_EQ(NetMessageDirection(60), ENetDirection::Either);
    EXPECT_EQ(NetMessageDirection(98), ENetDirection::Either);
}

} // namespace
