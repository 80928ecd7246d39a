/*
 * Pins the exact bytes of two codings for lists of ids and checks that their readers take back
 * what the writers make. Step coding stores the move from the previous id, forward or back, while
 * difference coding starts with a whole u32 and suits lists that do not rise. Both fall back to an
 * escape byte followed by the id itself. The readers are also given cut, overlong and out-of-range
 * bytes, which they must refuse, so a list has one accepted form.
 */
#include "Network/NetIdCoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using Ids = std::vector<uint32_t>;

Bytes StepBytes(const Ids& ids)
{
    Corvath::NetPacket packet;
    NetIdCoding::WriteStepIds(packet, ids);
    const auto bytes = packet.GetBytes();
    return {bytes.begin(), bytes.end()};
}

Bytes DifferenceBytes(const Ids& ids)
{
    Corvath::NetPacket packet;
    NetIdCoding::WriteDifferenceIds(packet, ids);
    const auto bytes = packet.GetBytes();
    return {bytes.begin(), bytes.end()};
}

// The bytes serve twice, as what the writer must produce and as what the reader is given.
struct SCodingRow
{
    const char* m_Name;
    Ids m_Ids;
    Bytes m_Bytes;
};

TEST(NetIdCodingTest, StepCodingWritesEachFormAndReadsItBack)
{
    // The first id is a step from 0. In the first row 10 is 0x0A, back 5 is 0x40 + 5, and forward
    // 4995 (0x1383) is 0x93 0x83. Short steps end at 63 and long ones at 8191; from there 0xC0
    // brings the id, not the step, low byte first, so going from 8192 to 0 writes four zero bytes.
    const SCodingRow rows[] = {
        {"forward, back, long forward", {10, 5, 5000}, {0x0A, 0x45, 0x93, 0x83}},
        {"beyond the long step", {0x10000}, {0xC0, 0x00, 0x00, 0x01, 0x00}},
        {"a zero step", {0, 0}, {0x00, 0x00}},
        {"the longest short steps", {63, 0}, {0x3F, 0x7F}},
        {"the shortest long steps", {64, 0}, {0x80, 0x40, 0xA0, 0x40}},
        {"the longest long steps", {8191, 0}, {0x9F, 0xFF, 0xBF, 0xFF}},
        {"one past the long steps", {8192, 0}, {0xC0, 0x00, 0x20, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00}},
        {"the largest id", {0xFFFFFFFF}, {0xC0, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const SCodingRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(StepBytes(row.m_Ids), row.m_Bytes);
        size_t size = 0;
        uint32_t previous = 0;
        for (const uint32_t id : row.m_Ids)
        {
            size += NetIdCoding::StepIdSize(previous, id);
            previous = id;
        }
        EXPECT_EQ(size, row.m_Bytes.size());
        Corvath::NetPacket packet(row.m_Bytes);
        EXPECT_EQ(NetIdCoding::ReadStepIds(packet, 16), std::optional(row.m_Ids));
    }
}

TEST(NetIdCodingTest, DifferenceCodingWritesEachFormAndReadsItBack)
{
    // Differences are taken modulo 2^32, so 0xFFFFFFFF to 5 is 6 and fits one byte, while 300 to
    // 200 is huge and takes the escape. One byte holds up to 127 and two bytes up to 0x3FFF. No
    // ids means no bytes, which must read back as an empty list and not as a refusal.
    const SCodingRow rows[] = {
        {"one id is that u32 alone", {0x12345678}, {0x78, 0x56, 0x34, 0x12}},
        {"descents take the escape, repeats one byte",
         {300, 200, 200},
         {0x2C, 0x01, 0x00, 0x00, 0xC0, 0xC8, 0x00, 0x00, 0x00, 0x00}},
        {"a descent across the wrap is a short difference", {0xFFFFFFFF, 5}, {0xFF, 0xFF, 0xFF, 0xFF, 0x06}},
        {"two bytes across the wrap", {0xFFFFFFFF, 0x3FFE}, {0xFF, 0xFF, 0xFF, 0xFF, 0xBF, 0xFF}},
        {"just past two bytes across the wrap",
         {0xFFFFFFFF, 0x3FFF},
         {0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0xFF, 0x3F, 0x00, 0x00}},
        {"the smallest two-byte difference across the wrap",
         {0xFFFFFFFF, 127},
         {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x80}},
        {"no ids", {}, {}},
    };
    for (const SCodingRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        EXPECT_EQ(DifferenceBytes(row.m_Ids), row.m_Bytes);
        Corvath::NetPacket packet(row.m_Bytes);
        EXPECT_EQ(NetIdCoding::ReadDifferenceIds(packet, 16), std::optional(row.m_Ids));
    }
}

struct SRefusedRow
{
    const char* m_Name;
    Bytes m_Bytes;
};

TEST(NetIdCodingTest, StepReaderRefusesBytesOurWriterNeverMakes)
{
    // Besides truncated input, this covers values that have a shorter form: a step of 63 written
    // long, or id 5 escaped from 0. Steps may not leave the u32 range either: 5 back 6 and
    // 0xFFFFFFFF forward 1 both fail.
    const SRefusedRow rows[] = {
        {"a back step of zero", {0x40}},
        {"a back step below zero", {0x05, 0x46}},
        {"a long back step below zero", {0x05, 0xA0, 0x40}},
        {"a long step that fits one byte", {0x80, 0x3F}},
        {"a long step without its low byte", {0x93}},
        {"an escape that fits a step", {0xC0, 0x05, 0x00, 0x00, 0x00}},
        {"an escape cut short", {0xC0, 0x00, 0x00, 0x01}},
        {"a head beyond the escape", {0xC1}},
        {"a forward step that wraps", {0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"more ids than the limit", {0x01, 0x01, 0x01, 0x01, 0x01}},
    };
    for (const SRefusedRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Corvath::NetPacket packet(row.m_Bytes);
        EXPECT_FALSE(NetIdCoding::ReadStepIds(packet, 4).has_value());
    }
}

TEST(NetIdCodingTest, DifferenceReaderRefusesRisingListsAndLongerForms)
{
    // A difference is valid only if the id does not rise: 5 plus 1 gives 6 and is refused. The
    // last row is the id 5 and four repeats, five ids against a limit of 4.
    const SRefusedRow rows[] = {
        {"a rising one-byte difference", {0x05, 0x00, 0x00, 0x00, 0x01}},
        {"a rising escape", {0x05, 0x00, 0x00, 0x00, 0xC0, 0x06, 0x00, 0x00, 0x00}},
        {"a two-byte form that fits one byte", {0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x05}},
        {"an escape that fits two bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0xFF, 0x00, 0x00, 0x00}},
        {"a head beyond the escape", {0x05, 0x00, 0x00, 0x00, 0xC1}},
        {"a first id cut short", {0x05, 0x00, 0x00}},
        {"a two-byte difference cut short", {0xFF, 0xFF, 0xFF, 0xFF, 0x80}},
        {"more ids than the limit", {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const SRefusedRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        Corvath::NetPacket packet(row.m_Bytes);
        EXPECT_FALSE(NetIdCoding::ReadDifferenceIds(packet, 4).has_value());
    }
}

TEST(NetIdCodingTest, EveryStepBetweenSampledIdsReadsBackTheId)
{
    // The values sit on both sides of the 63 and 8191 limits and at the ends of the u32 range;
    // pairing each with each covers both directions and the zero step.
    const uint32_t samples[] = {0,    1,    62,   63,      64,         65,         8190,
                                8191, 8192, 8193, 0x10000, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
    for (const uint32_t previous : samples)
    {
        for (const uint32_t id : samples)
        {
            SCOPED_TRACE(std::to_string(previous) + " -> " + std::to_string(id));
            Corvath::NetPacket written;
            NetIdCoding::WriteStepId(written, previous, id);
            EXPECT_EQ(written.GetSize(), NetIdCoding::StepIdSize(previous, id));
            Corvath::NetPacket read(Bytes(written.GetBytes().begin(), written.GetBytes().end()));
            EXPECT_EQ(NetIdCoding::ReadStepId(read, previous), std::optional(id));
            // Bytes left over would be taken as the start of the next id in a list.
            EXPECT_EQ(read.GetRemaining(), 0u);
        }
    }
}

} // namespace
