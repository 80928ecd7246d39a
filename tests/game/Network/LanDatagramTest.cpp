/*
 * Builds each kind of LAN datagram, feeds the bytes back to the reader and checks the kind and
 * contents that come out. One filled-in sample game is the base throughout: it is sent whole, with
 * an over-long host name, and as the good answer that the refusal table then damages. The byte
 * offsets used for that damage follow the order in which an answer is written, so they must change
 * along with its layout.
 */
#include "Network/LanDatagram.h"
#include "Network/NetSession.h"

#include <gtest/gtest.h>

namespace
{

SLanGameInfo SampleInfo()
{
    SLanGameInfo info;
    info.m_SessionId = 0xC0FFEE01;
    info.m_Port = 11334;
    info.m_Flags = kSessionHasPassword;
    info.m_StartTime = 0x0123456789ABCDEFull;
    // Neighbouring digest bytes differ (0xA0, 0xA1, 0xA2 and so on), so a digest read back shifted
    // or reordered does not compare equal.
    for (size_t index = 0; index < info.m_Digest.size(); ++index)
    {
        info.m_Digest[index] = static_cast<uint8_t>(0xA0 + index);
    }
    info.m_HostName = "Orrin's machine";
    info.m_CampaignName = "Drift Nebula";
    info.m_FileName = "Drift.game";
    info.m_Description = "Four sectors";
    info.m_Author = "Tesk";
    return info;
}

TEST(LanDatagramTest, AQueryIsExactlyItsIdAndAnAnswerReadsBackWhole)
{
    EXPECT_EQ(BuildLanQuery(), (std::vector<uint8_t>{0x03, 0x00}));
    EXPECT_EQ(ReadLanDatagram(BuildLanQuery()).m_Kind, SLanDatagram::kQuery);

    const SLanDatagram info = ReadLanDatagram(BuildLanGameInfo(SampleInfo()));
    ASSERT_EQ(info.m_Kind, SLanDatagram::kGameInfo);
    EXPECT_EQ(info.m_Info, SampleInfo());

    const SLanDatagram end = ReadLanDatagram(BuildLanGameEnd(77));
    ASSERT_EQ(end.m_Kind, SLanDatagram::kGameEnd);
    EXPECT_EQ(end.m_SessionId, 77u);
}

TEST(LanDatagramTest, TextsOverTheLimitAreCutWhenSent)
{
    // The sender shortens a long text and the answer still reads as valid; a text that arrives
    // over the limit is refused, as the table in the next test shows.
    SLanGameInfo info = SampleInfo();
    info.m_HostName = std::string(1000, 'h');
    const SLanDatagram read = ReadLanDatagram(BuildLanGameInfo(info));
    ASSERT_EQ(read.m_Kind, SLanDatagram::kGameInfo);
    EXPECT_EQ(read.m_Info.m_HostName, std::string(kLanTextLimit, 'h'));
}

TEST(LanDatagramTest, AnythingButAWholeDatagramOfOursIsRefused)
{
    const std::vector<uint8_t> info = BuildLanGameInfo(SampleInfo());
    std::vector<uint8_t> longText = BuildLanGameInfo(SampleInfo());
    // The host name's NUL moved past the limit: 257 bytes before it.
    const size_t hostName = 2 + 4 + 2 + 4 + 8 + 20;
    // The offset adds up to 40, the first byte of the host name. The sample's own 15 characters
    // stay behind the inserted ones, so the text ends up 15 over the limit.
    longText.insert(longText.begin() + static_cast<ptrdiff_t>(hostName), kLanTextLimit, 'x');
    std::vector<uint8_t> portZero = info;
    // The port follows the two-byte id and the four-byte session number, so it is bytes 6 and 7;
    // clearing both gives 0 in either byte order.
    portZero[6] = 0;
    portZero[7] = 0;
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"empty", {}},
        {"one byte", {0x03}},
        {"query with a byte after it", {0x03, 0x00, 0x00}},
        {"unknown id", {0x04, 0x00}},
        {"id 0x0103", {0x03, 0x01}},
        {"end without its number", {0x02, 0x00, 0x01}},
        {"end with a byte after it", {0x02, 0x00, 1, 0, 0, 0, 9}},
        {"answer cut before its last NUL", std::vector<uint8_t>(info.begin(), info.end() - 1)},
        {"answer cut in its digest", std::vector<uint8_t>(info.begin(), info.begin() + 25)},
        {"answer with a byte after it",
         [&]
         {
             auto bytes = info;
             bytes.push_back(0);
             return bytes;
         }()},
        {"answer with a text over the limit", longText},
        {"answer with port 0", portZero},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ReadLanDatagram(row.bytes).m_Kind, SLanDatagram::kInvalid);
    }
}

} // namespace
