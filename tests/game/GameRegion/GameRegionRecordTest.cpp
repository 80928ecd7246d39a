/*
 * Checks the byte layout of a region record in its current and its older form, and what reading
 * and writing do with damaged data or a full file. Expected bytes come from RecordBytes, which
 * builds them without the region's own writer, so a mistake made alike in writing and reading
 * still shows. ReadInto and Written put an in-memory file between the bytes and a region. The
 * outline decides the region's place: the stored body values are written as zero and have no
 * effect when read.
 */
#include "GameRegion/GameRegion.h"

#include "File/FsFile.h"

#include "MemoryIoFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Little-endian record bytes written by hand, as another program would.
class RecordBytes
{
public:
    RecordBytes& UInt(uint32_t value)
    {
        // Lowest byte first whatever the machine's own order: 0x7F102030 becomes 30 20 10 7F.
        for (int shift = 0; shift < 32; shift += 8)
        {
            m_Bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
        return *this;
    }
    RecordBytes& Float(float value)
    {
        uint32_t word = 0;
        // Copies the bit pattern, not the number: 1.0f goes out as the word 0x3F800000.
        std::memcpy(&word, &value, sizeof word);
        return UInt(word);
    }
    RecordBytes& Text(const std::string& text)
    {
        m_Bytes += text;
        m_Bytes.push_back('\0');
        return *this;
    }
    RecordBytes& Points(const std::vector<Vec2>& points)
    {
        UInt(static_cast<uint32_t>(points.size()));
        for (const Vec2& point : points)
        {
            Float(point.x).Float(point.y);
        }
        return *this;
    }
    // Refers into the builder, so the result of a chain on a temporary must be copied before the
    // statement ends, as the callers here do by returning or storing a std::string.
    const std::string& Get() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

const std::vector<Vec2> kSquare{{2.0f, 1.0f}, {2.0f, 3.0f}, {4.0f, 3.0f}, {4.0f, 1.0f}};

// A current-form record of region 5 named "Gate" over kSquare; the body values are those given.
std::string CurrentRecord(float bodyX = 0.0f, float bodyY = 0.0f, float bodyAngle = 0.0f)
{
    // In order: id, name, colour, the visible flag, the listed flag, body x, y and angle, then the
    // points. The two flags differ, so swapping them would show.
    return RecordBytes()
        .UInt(5)
        .Text("Gate")
        .UInt(0x7F102030)
        .UInt(1)
        .UInt(0)
        .Float(bodyX)
        .Float(bodyY)
        .Float(bodyAngle)
        .Points(kSquare)
        .Get();
}

// The older form lacks the visible and listed words between the colour and the body values.
enum class EForm
{
    Current,
    Old,
};

// Reads the bytes into a fresh region; false when it refused them.
bool ReadInto(CGameRegion& region, const std::string& bytes, EForm form)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool read = form == EForm::Current ? region.Read(*file) : region.ReadOld(*file);
    file->Close();
    return read;
}

std::string Written(const CGameRegion& region, MemoryFileOptions options = {}, bool* written = nullptr)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes, options));
    const bool ok = region.Write(*file);
    // Closing comes before the bytes are read and counts toward success, since a file may report a
    // failed write only then.
    const bool closed = file->Close();
    if (written != nullptr)
    {
        *written = ok && closed;
    }
    return *bytes;
}

TEST(GameRegionRecordTest, TheWriterLaysTheFieldsOutInOrderWithTheBodyAtTheOrigin)
{
    CGameRegion region(5, nullptr, nullptr);
    region.SetName("Gate");
    region.SetColour(0x7F102030);
    region.SetVisible(true);
    region.SetListed(false);
    region.SetPoints(kSquare);
    // The body is moved off the origin to show that its place does not reach the record: the three
    // body values stay zero.
    region.MoveBodyTo(9.0f, 9.0f, 0.0f, 0.0f);
    EXPECT_EQ(Written(region), CurrentRecord());
}

TEST(GameRegionRecordTest, ARecordReadsBackWithEveryFieldAndTheBodyFromThePoints)
{
    CGameRegion region(1, nullptr, nullptr);
    // The stored place (40, -7) and angle 1.5 must be ignored: the centre of kSquare is (3, 2),
    // halfway between 2 and 4 and between 1 and 3.
    ASSERT_TRUE(ReadInto(region, CurrentRecord(40.0f, -7.0f, 1.5f), EForm::Current));
    EXPECT_EQ(region.GetId(), 5u);
    EXPECT_EQ(region.GetName(), "Gate");
    EXPECT_EQ(region.GetColour(), 0x7F102030u);
    EXPECT_TRUE(region.IsVisible());
    EXPECT_FALSE(region.IsListed());
    ASSERT_EQ(region.GetPoints().size(), 4u);
    EXPECT_FLOAT_EQ(region.GetPoints()[2].x, 4.0f);
    EXPECT_FLOAT_EQ(region.GetPoints()[2].y, 3.0f);
    EXPECT_NEAR(region.GetCentre().x, 3.0f, 1e-5f) << "the stored body place has no effect";
    EXPECT_NEAR(region.GetCentre().y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(region.GetRotation(), 0.0f);
    EXPECT_EQ(region.GetFillTriangleCount(), 2u);
    EXPECT_EQ(Written(region), CurrentRecord());
}

TEST(GameRegionRecordTest, AnOlderRecordHasNoFlagsAndReadsUnseenAndListed)
{
    const std::string old =
        RecordBytes().UInt(3).Text("Old").UInt(0x7F000000).Float(0).Float(0).Float(0).Points(kSquare).Get();
    CGameRegion region(1, nullptr, nullptr);
    // Both flags are set against the expected result, so the read has to change them.
    region.SetVisible(true);
    region.SetListed(false);
    ASSERT_TRUE(ReadInto(region, old, EForm::Old));
    EXPECT_EQ(region.GetName(), "Old");
    EXPECT_FALSE(region.IsVisible());
    EXPECT_TRUE(region.IsListed());
    EXPECT_EQ(region.GetPoints().size(), 4u);
}

TEST(GameRegionRecordTest, ALongNameIsKeptToItsFirst255Bytes)
{
    CGameRegion region(2, nullptr, nullptr);
    region.SetName(std::string(300, 'n'));
    CGameRegion copy(1, nullptr, nullptr);
    ASSERT_TRUE(ReadInto(copy, Written(region), EForm::Current));
    EXPECT_EQ(copy.GetName(), std::string(255, 'n'));
}

TEST(GameRegionRecordTest, DamagedRecordsAreRefused)
{
    // The most points a region holds, clockwise on the unit circle.
    constexpr float kStep = 2.0f * 3.14159265f / static_cast<float>(CGameRegion::kMaxPoints);
    std::vector<Vec2> most(CGameRegion::kMaxPoints);
    for (size_t i = 0; i < most.size(); ++i)
    {
        most[i] = {std::cos(static_cast<float>(i) * -kStep), std::sin(static_cast<float>(i) * -kStep)};
    }
    const auto withPoints = [](const std::vector<Vec2>& points)
    {
        return RecordBytes()
            .UInt(5)
            .Text("R")
            .UInt(0)
            .UInt(0)
            .UInt(1)
            .Float(0)
            .Float(0)
            .Float(0)
            .Points(points)
            .Get();
    };
    struct SCase
    {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    const std::string good = CurrentRecord();
    // The record with one point too many has all its bytes, so it is not refused for being short;
    // the next two announce points that are not there.
    const SCase cases[] = {
        {"the most points a region holds", withPoints(most), true},
        {"one point more", withPoints(std::vector<Vec2>(CGameRegion::kMaxPoints + 1)), false},
        {"a count far beyond the bytes",
         RecordBytes().UInt(5).Text("R").UInt(0).UInt(0).UInt(1).Float(0).Float(0).Float(0).UInt(30).Get(),
         false},
        {"a huge count",
         RecordBytes()
             .UInt(5)
             .Text("R")
             .UInt(0)
             .UInt(0)
             .UInt(1)
             .Float(0)
             .Float(0)
             .Float(0)
             .UInt(0xFFFFFFFF)
             .Get(),
         false},
        {"a name without its end", RecordBytes().UInt(5).Get() + std::string(300, 'x'), false},
        {"empty", "", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGameRegion region(1, nullptr, nullptr);
        EXPECT_EQ(ReadInto(region, c.bytes, EForm::Current), c.accepted);
    }
    // The record is 69 bytes, so the cuts run from 0 to 68. From 37 bytes on the point count is
    // whole but the points are not; the outline must stay empty even then, so points cannot be
    // applied to the region as they arrive.
    for (size_t length = 0; length < good.size(); ++length)
    {
        SCOPED_TRACE(length);
        CGameRegion region(1, nullptr, nullptr);
        EXPECT_FALSE(ReadInto(region, good.substr(0, length), EForm::Current));
        EXPECT_TRUE(region.GetPoints().empty()) << "no outline from a cut record";
    }
}

TEST(GameRegionRecordTest, AWriteThatFallsShortIsReported)
{
    CGameRegion region(5, nullptr, nullptr);
    region.SetPoints(kSquare);
    // Starts as true, so the false below must come from the failed write.
    bool written = true;
    Written(region, {.capacity = 10}, &written);
    EXPECT_FALSE(written);
    Written(region, {}, &written);
    EXPECT_TRUE(written);
}

} // namespace
