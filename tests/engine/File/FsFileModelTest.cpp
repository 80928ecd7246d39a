/*
 * Runs 3000 random operations on an FsFile and on a plain string with a position, and demands the
 * same results from both. Each step draws an operation, applies it to the file and the model, and
 * then compares the positions, so a mismatch is caught at the step where it shows. The bytes on
 * disk are compared once, after the file is closed. The seed is fixed, so a failing step number
 * can be reached again by another run.
 */
#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace
{

using namespace Corvath;

// What the file must hold: plain bytes and a position, changed the simple way.
struct FileModel
{
    std::string bytes;
    uint64_t position = 0;

    std::string ReadAt(uint64_t offset, size_t count) const
    {
        // The check is needed because substr throws for an offset past the end; a count that runs
        // over the end is just cut short.
        return offset >= bytes.size() ? std::string() : bytes.substr(offset, count);
    }
    // Writing nothing does not extend the file.
    void WriteAt(uint64_t offset, const std::string& data)
    {
        // Without this return the resize below would still grow the file up to the offset: 10
        // bytes and an empty write at 20 would give 20.
        if (data.empty())
        {
            return;
        }
        if (bytes.size() < offset + data.size())
        {
            // A gap is filled with zeros: 3 bytes written at 20 into a file of 10 give 23 bytes,
            // with 10 to 19 zero.
            bytes.resize(offset + data.size(), '\0');
        }
        bytes.replace(offset, data.size(), data);
    }
    uint64_t Seek(int64_t offset, int origin)
    {
        const int64_t base = origin == FS_SEEK_START ? 0
                             : origin == FS_SEEK_END ? static_cast<int64_t>(bytes.size())
                                                     : static_cast<int64_t>(position);
        // A target before the start becomes 0, so -300 from position 100 gives 0. There is no
        // upper limit: 500 past the end of 40000 bytes gives 40500, and the size stays the same
        // until something is written there.
        position = static_cast<uint64_t>(std::max<int64_t>(0, base + offset));
        return position;
    }
};

std::string LittleEndianBytes(uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
    {
        // Low byte first: 0x01020304 becomes 04 03 02 01.
        bytes += static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

class RandomMix
{
public:
    explicit RandomMix(uint32_t seed) : m_Random(seed) {}

    // Gives 0 to limit - 1; the limit must not be 0.
    uint32_t Below(uint32_t limit) { return static_cast<uint32_t>(m_Random() % limit); }

    // Mostly small pieces, sometimes pieces that pass the read buffer, the cache limit or the cache.
    uint32_t PieceSize()
    {
        // All the sizes are drawn before one is picked, so each call takes the same six numbers
        // from the generator. The first three can be 0, which tests empty reads and writes too.
        const uint32_t sizes[] = {Below(8), Below(40), Below(40), 500 + Below(30), 1000 + Below(50), 17000};
        return sizes[Below(6)];
    }

    std::string Bytes(uint32_t count)
    {
        std::string bytes(count, '\0');
        std::generate(bytes.begin(), bytes.end(), [this] { return static_cast<char>(Below(256)); });
        return bytes;
    }

private:
    std::mt19937 m_Random;
};

TEST(BufferedFileModel, RandomReadsWritesAndSeeksMatchPlainBytes)
{
    const TempFolder folder;
    RandomMix random(20240517);
    FileModel model;
    model.bytes = random.Bytes(40000);
    folder.WriteFile("mix.bin", model.bytes);
    // The test needs this mode to keep the 40000 bytes already there and to allow reading as well
    // as writing.
    FsFile* const file = FsOpenFile(folder.Path("mix.bin").c_str(), FS_OPEN_WRITE);
    ASSERT_NE(file, nullptr);

    for (int step = 0; step < 3000; ++step)
    {
        // Writing (2 and 3) and the positioned access of the default case (7 and 8) each own two
        // of the nine numbers, so they come up twice as often as the others.
        const uint32_t operation = random.Below(9);
        SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(operation));
        switch (operation)
        {
        case 0:
        {
            // A loader's run of small fields, long enough to pass the end of the read cache.
            const uint32_t reads = 1 + random.Below(400);
            for (uint32_t i = 0; i < reads; ++i)
            {
                const uint32_t count = random.Below(64);
                std::string read(count, '\0');
                // Cut to the count the file reports, so a short read at the end must match the
                // model's equally short piece.
                read.resize(file->Read(read.data(), count));
                ASSERT_EQ(read, model.ReadAt(model.position, count)) << "read " << i;
                model.position += read.size();
            }
            break;
        }
        case 1:
        {
            const uint32_t count = random.PieceSize();
            std::string read(count, '\0');
            read.resize(file->Read(read.data(), count));
            ASSERT_EQ(read, model.ReadAt(model.position, count));
            model.position += read.size();
            break;
        }
        case 2:
        case 3:
        {
            const std::string data = random.Bytes(random.PieceSize());
            file->Write(data.data(), static_cast<uint32_t>(data.size()));
            // An empty piece changes neither the bytes nor the position, even when the position
            // lies past the end.
            model.WriteAt(model.position, data);
            model.position += data.size();
            break;
        }
        case 4:
        {
            const int origin = static_cast<int>(random.Below(3));
            // From -24000 to 23999, so seeks land before the start and past the end as well as
            // inside.
            const int64_t offset = static_cast<int64_t>(random.Below(48000)) - 24000;
            ASSERT_EQ(file->Seek(offset, origin), model.Seek(offset, origin));
            break;
        }
        case 5:
        {
            uint32_t value = 0;
            const std::string expected = model.ReadAt(model.position, 4);
            // With fewer than 4 bytes left the read must fail and leave the position alone; the
            // Tell check after the switch would show a partial advance.
            ASSERT_EQ(file->ReadUInt(value), expected.size() == 4);
            if (expected.size() == 4)
            {
                ASSERT_EQ(LittleEndianBytes(value), expected);
                model.position += 4;
            }
            break;
        }
        case 6:
        {
            const uint32_t value = random.Below(UINT32_MAX);
            file->WriteUInt(value);
            model.WriteAt(model.position, LittleEndianBytes(value));
            model.position += 4;
            break;
        }
        default:
        {
            // Near the position, where the read buffer and the cache hold the bytes.
            const uint64_t nearby = model.position - std::min<uint64_t>(model.position, random.Below(4000));
            // Reaches up to 99 bytes past the end, so some writes leave a gap that must read as
            // zeros.
            const uint64_t anywhere = random.Below(static_cast<uint32_t>(model.bytes.size()) + 100);
            const uint64_t offset = random.Below(2) == 0 ? nearby : anywhere;
            const uint32_t count = random.PieceSize();
            if (random.Below(2) == 0)
            {
                std::string read(count, '\0');
                read.resize(file->ReadAt(read.data(), count, offset));
                // The model's position is left alone here and after WriteAt, so the Tell check
                // also proves that positioned access does not move the file's own.
                ASSERT_EQ(read, model.ReadAt(offset, count));
            }
            else
            {
                const std::string data = random.Bytes(count);
                ASSERT_EQ(file->WriteAt(data.data(), count, offset), count);
                model.WriteAt(offset, data);
            }
            break;
        }
        }
        ASSERT_EQ(file->Tell(), model.position);
    }
    // Asked before closing, so the size must already count writes that are still buffered.
    EXPECT_EQ(file->GetSize(), model.bytes.size());
    EXPECT_TRUE(file->Close());
    // Read from disk only after Close, which has to bring out whatever was still buffered.
    EXPECT_EQ(folder.ReadFile("mix.bin"), model.bytes);
}

} // namespace
