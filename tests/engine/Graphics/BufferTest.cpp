/*
 * Checks the life of vertex and index buffers against a recording device: creation, locking,
 * Recreate, binding and release. The tests look both at the engine's buffer object and at the
 * device buffer behind GetHandle, which is null when the size is zero. Each buffer that is created
 * successfully is ended by an explicit Release. The last tests cover the length calculation by
 * itself and creation without a device.
 */
#include "RecordingGraphics.h"

#include "Graphics/BufferLength.h"
#include "Graphics/IndexBuffer.h"
#include "Graphics/VertexBuffer.h"

#include <cstring>
#include <limits>
#include <optional>

namespace
{

using namespace Corvath;

class BufferTest : public RecordingGraphics
{
};

TEST_F(BufferTest, AVertexBufferHoldsCountTimesSizeBytes)
{
    IVertexBuffer* const buffer = Graphics().CreateVertexBuffer(4, 24);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetVertexCount(), 4);
    EXPECT_EQ(buffer->GetVertexSize(), 24);
    ASSERT_NE(buffer->GetHandle(), nullptr);
    EXPECT_EQ(buffer->GetHandle()->GetLength(), 96u);
    buffer->Release();
}

TEST_F(BufferTest, ASecondVertexLockHandsOutTheSamePointerAndOneUnlockEndsIt)
{
    IVertexBuffer* const buffer = Graphics().CreateVertexBuffer(2, 16);
    ASSERT_NE(buffer, nullptr);
    void* const first = buffer->Lock();
    ASSERT_NE(first, nullptr);
    // A vertex buffer remembers that it is locked and returns the stored pointer instead of
    // locking the device buffer again. That is why the single Unlock below is enough, unlike with
    // index buffers.
    EXPECT_EQ(buffer->Lock(), first);
    const uint8_t bytes[] = {1, 2, 3, 4};
    std::memcpy(first, bytes, sizeof(bytes));
    buffer->Unlock();
    EXPECT_FALSE(buffer->GetHandle()->IsLocked());
    EXPECT_EQ(std::memcmp(buffer->GetHandle()->GetContents().data(), bytes, sizeof(bytes)), 0);
    buffer->Release();
}

TEST_F(BufferTest, EmptyVertexBuffersHaveNoDeviceBufferAndNoLock)
{
    // A zero count or a zero size makes a valid object with no bytes. Lock then gives null, and
    // Unlock must still be harmless, so callers need no special case for it.
    const int32_t sizes[][2] = {{0, 16}, {8, 0}, {0, 0}};
    for (const auto& size : sizes)
    {
        IVertexBuffer* const buffer = Graphics().CreateVertexBuffer(size[0], size[1]);
        ASSERT_NE(buffer, nullptr) << size[0] << " x " << size[1];
        EXPECT_EQ(buffer->GetHandle(), nullptr);
        EXPECT_EQ(buffer->Lock(), nullptr);
        buffer->Unlock();
        buffer->Release();
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(BufferTest, RecreateReplacesTheVertexBufferWithOneOfTheNewSize)
{
    IVertexBuffer* const buffer = Graphics().CreateVertexBuffer(2, 16);
    ASSERT_NE(buffer, nullptr);
    // The lock is left open on purpose, so that Recreate has to deal with a buffer that is still
    // locked.
    ASSERT_NE(buffer->Lock(), nullptr);
    ASSERT_TRUE(buffer->Recreate(3, 40));
    EXPECT_EQ(buffer->GetVertexCount(), 3);
    EXPECT_EQ(buffer->GetVertexSize(), 40);
    EXPECT_EQ(buffer->GetHandle()->GetLength(), 120u);
    EXPECT_FALSE(buffer->GetHandle()->IsLocked()) << "the old lock went with the old buffer";

    // A refused size does not bring the former buffer back: the object stays usable but is empty,
    // with a null handle and a count of zero.
    EXPECT_FALSE(buffer->Recreate(-1, 40));
    EXPECT_EQ(buffer->GetHandle(), nullptr);
    EXPECT_EQ(buffer->GetVertexCount(), 0);
    buffer->Release();
}

TEST_F(BufferTest, ABoundVertexBufferIsBoundAfreshAfterRecreate)
{
    IVertexBuffer* const buffer = Graphics().CreateVertexBuffer(2, 16);
    ASSERT_NE(buffer, nullptr);
    Graphics().SetStreamSource(0, buffer);
    ASSERT_EQ(Device().GetState().streams[0].buffer, buffer->GetHandle());

    ASSERT_TRUE(buffer->Recreate(3, 40));
    // Recreate also clears the stream slot in the engine's record of bindings. If the slot still
    // named this buffer, the SetStreamSource below could be taken for a repeat, and the device
    // would keep the old handle and stride.
    EXPECT_EQ(Graphics().GetVertexBinding().m_Streams[0], nullptr);
    Graphics().SetStreamSource(0, buffer);
    EXPECT_EQ(Device().GetState().streams[0].buffer, buffer->GetHandle());
    EXPECT_EQ(Device().GetState().streams[0].stride, 40u);
    buffer->Release();
    // The buffer pointer may not be used after Release, so only the slot is examined.
    EXPECT_EQ(Graphics().GetVertexBinding().m_Streams[0], nullptr) << "a released buffer is unbound";
}

TEST_F(BufferTest, IndexBuffersHoldThirtyTwoBitIndices)
{
    IIndexBuffer* const buffer = Graphics().CreateIndexBuffer(6);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetIndexCount(), 6);
    ASSERT_NE(buffer->GetHandle(), nullptr);
    EXPECT_EQ(buffer->GetHandle()->GetFormat(), platform::gpu::Format::Index32);
    // Six indices of four bytes each make 24.
    EXPECT_EQ(buffer->GetHandle()->GetLength(), 24u);
    buffer->Release();
}

TEST_F(BufferTest, EveryIndexLockLocksAgain)
{
    IIndexBuffer* const buffer = Graphics().CreateIndexBuffer(3);
    ASSERT_NE(buffer, nullptr);
    uint32_t* const first = buffer->Lock();
    ASSERT_NE(first, nullptr);
    // Each Lock of an index buffer reaches the device buffer and is counted there, so locks and
    // unlocks must be paired.
    ASSERT_NE(buffer->Lock(), nullptr);
    first[2] = 0x01020304;
    buffer->Unlock();
    EXPECT_TRUE(buffer->GetHandle()->IsLocked()) << "two locks need two unlocks";
    buffer->Unlock();
    EXPECT_FALSE(buffer->GetHandle()->IsLocked());
    uint32_t stored = 0;
    // Index 2 starts at byte 2 x 4 = 8.
    std::memcpy(&stored, buffer->GetHandle()->GetContents().data() + 8, sizeof(stored));
    EXPECT_EQ(stored, 0x01020304u);
    buffer->Release();
}

TEST_F(BufferTest, RecreateResizesAnIndexBuffer)
{
    IIndexBuffer* const buffer = Graphics().CreateIndexBuffer(0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetHandle(), nullptr);
    EXPECT_EQ(buffer->Lock(), nullptr);
    // An object created with no indices can be given storage later: 5 x 4 = 20 bytes.
    ASSERT_TRUE(buffer->Recreate(5));
    EXPECT_EQ(buffer->GetIndexCount(), 5);
    EXPECT_EQ(buffer->GetHandle()->GetLength(), 20u);
    buffer->Release();
}

TEST_F(BufferTest, SizesThatAreNegativeOrTooLargeGiveNoBuffer)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Besides the negative values, these are products beyond 32 bits. 65536 x 65536 is exactly
    // 2^32, which would wrap to 0 and pass for an empty buffer if it were multiplied in 32 bits.
    const int32_t vertexSizes[][2] = {{-1, 16}, {4, -16}, {kMax, 16}, {65536, 65536}};
    for (const auto& size : vertexSizes)
    {
        EXPECT_EQ(Graphics().CreateVertexBuffer(size[0], size[1]), nullptr) << size[0] << " x " << size[1];
    }
    EXPECT_EQ(Graphics().CreateIndexBuffer(-3), nullptr);
    EXPECT_EQ(Graphics().CreateIndexBuffer(kMax), nullptr);
    EXPECT_TRUE(Calls().empty()) << "refused before the device is asked";
}

TEST(BufferLengthTest, TheProductMustFitInThirtyTwoBits)
{
    struct Case
    {
        int32_t count;
        int32_t size;
        std::optional<uint32_t> length;
    };
    // 65535 x 65537 is 2^32 - 1, the largest length that fits; 65536 x 65536 is one more and gives
    // no value. A zero product is a valid length, not a failure.
    const Case cases[] = {
        {0, 0, 0u},
        {3, 40, 120u},
        {65535, 65537, 0xFFFFFFFFu},
        {65536, 65536, std::nullopt},
        {std::numeric_limits<int32_t>::max(), 4, std::nullopt},
        {-1, 4, std::nullopt},
        {4, -1, std::nullopt},
    };
    for (const Case& testCase : cases)
    {
        EXPECT_EQ(BufferLength(testCase.count, testCase.size), testCase.length)
            << testCase.count << " x " << testCase.size;
    }
}

TEST(BufferWithoutDevice, CreationNeedsADeviceForBytes)
{
    // The sizes below are valid and not zero, so the null results come from the absent device and
    // not from the size check.
    CDXGraphics graphics(SGraphicsPlatform{});
    EXPECT_EQ(graphics.CreateVertexBuffer(4, 16), nullptr);
    EXPECT_EQ(graphics.CreateIndexBuffer(4), nullptr);
}

} // namespace
