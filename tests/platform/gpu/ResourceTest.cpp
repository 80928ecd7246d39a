/*
 * Checks the rules for buffers, textures and volumes made by a recording device: how locks nest
 * and what they expose, how level counts and pitches are derived, and which creations are refused.
 * Content versions tie the lock tests together. A writing lock raises the version at its last
 * unlock, a read-only lock leaves it alone, and the last test shows that the numbers come from one
 * sequence shared by buffers, textures and shaders.
 */
#include "RecordingDeviceFixture.h"

#include <cstring>
#include <functional>

namespace
{

using namespace platform::gpu;
using AnyDevice = platform::gpu::Device;
using ResourceTest = RecordingDeviceFixture;

TEST_F(ResourceTest, ABufferLocksTheSameCpuCopyEveryTime)
{
    std::shared_ptr<VertexBuffer> buffer;
    ASSERT_EQ(Device().CreateVertexBuffer(64, buffer), Result::Ok);
    void* whole = nullptr;
    // Offset 0 with size 0 locks the whole buffer, which is why all 64 bytes may be written below.
    ASSERT_EQ(buffer->Lock(0, 0, whole), Result::Ok);
    std::memset(whole, 0xAB, 64);
    ASSERT_EQ(buffer->Unlock(), Result::Ok);

    void* part = nullptr;
    ASSERT_EQ(buffer->Lock(16, 8, part), Result::Ok);
    // The partial lock points 16 bytes into the same memory as the first one. A pointer from an
    // earlier lock is compared here, so the buffer must not move its storage between locks.
    EXPECT_EQ(part, static_cast<std::byte*>(whole) + 16);
    EXPECT_EQ(static_cast<const uint8_t*>(part)[0], 0xAB) << "the contents stay between locks";
    // GetContents shows that same memory, not a copy of it.
    EXPECT_EQ(buffer->GetContents().data(), whole);
}

TEST_F(ResourceTest, LocksNestAndTheLastUnlockPublishesTheContents)
{
    std::shared_ptr<IndexBuffer> buffer;
    ASSERT_EQ(Device().CreateIndexBuffer(12, Format::Index16, buffer), Result::Ok);
    // Creation already gives the buffer a version, so later checks compare with this value and not
    // with 0.
    const uint64_t initial = buffer->GetContentVersion();
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, data), Result::Ok);
    // The second lock is taken while the first is still held; two unlocks are then needed to
    // release the buffer.
    ASSERT_EQ(buffer->Lock(0, 4, data), Result::Ok);

    ASSERT_EQ(buffer->Unlock(), Result::Ok);
    EXPECT_TRUE(buffer->IsLocked());
    // The inner unlock publishes nothing: with one lock outstanding, the contents may still be
    // changing.
    EXPECT_EQ(buffer->GetContentVersion(), initial);
    ASSERT_EQ(buffer->Unlock(), Result::Ok);
    EXPECT_FALSE(buffer->IsLocked());
    EXPECT_NE(buffer->GetContentVersion(), initial);
    // The lock count is back at zero, and one more unlock is refused instead of taking it below
    // zero.
    EXPECT_EQ(buffer->Unlock(), Result::InvalidCall);
}

TEST_F(ResourceTest, AReadOnlyLockLeavesTheContentsAsTheyWere)
{
    std::shared_ptr<VertexBuffer> buffer;
    ASSERT_EQ(Device().CreateVertexBuffer(16, buffer), Result::Ok);
    const uint64_t initial = buffer->GetContentVersion();
    void* data = nullptr;
    // LockReadOnly is the one difference from a writing lock. Nothing is compared byte by byte;
    // the flag alone decides that the version stays.
    ASSERT_EQ(buffer->Lock(0, 0, data, LockReadOnly), Result::Ok);
    ASSERT_EQ(buffer->Unlock(), Result::Ok);
    EXPECT_EQ(buffer->GetContentVersion(), initial);
}

TEST_F(ResourceTest, ALockPastTheEndIsRefused)
{
    std::shared_ptr<VertexBuffer> buffer;
    ASSERT_EQ(Device().CreateVertexBuffer(16, buffer), Result::Ok);
    void* data = nullptr;
    // Bytes 8 to 16 would be needed, one more than the 16-byte buffer has, since its last byte is
    // number 15.
    EXPECT_EQ(buffer->Lock(8, 9, data), Result::InvalidCall);
    // Size 0 does not excuse an offset beyond the end. A refused lock also must not count as held,
    // which the next check confirms.
    EXPECT_EQ(buffer->Lock(17, 0, data), Result::InvalidCall);
    EXPECT_FALSE(buffer->IsLocked());
}

TEST_F(ResourceTest, ATextureOfZeroLevelsHasTheFullChain)
{
    std::shared_ptr<Texture> texture;
    ASSERT_EQ(Device().CreateTexture(64, 16, 0, UsageNone, Format::A8R8G8B8, texture), Result::Ok);
    // The larger side sets the length of the chain: 64, 32, 16, 8, 4, 2, 1 makes seven levels. The
    // height reaches 1 at level 4 and stays there, so level 6 is 1 by 1 and not 1 by 0.
    ASSERT_EQ(texture->GetLevelCount(), 7u);
    EXPECT_EQ(texture->GetLevelSize(2), (LevelSize{16, 4, 1}));
    EXPECT_EQ(texture->GetLevelSize(6), (LevelSize{1, 1, 1}));

    LockedRect locked;
    ASSERT_EQ(texture->LockRect(2, locked), Result::Ok);
    // The pitch belongs to the locked level: level 2 is 16 pixels wide at 4 bytes each, so 64
    // bytes, not the 256 of level 0.
    EXPECT_EQ(locked.pitch, 16 * 4);
    EXPECT_EQ(texture->UnlockRect(2), Result::Ok);
    // Levels run from 0 to 6, so 7 is the first one past the end.
    EXPECT_EQ(texture->LockRect(7, locked), Result::InvalidCall);
}

TEST_F(ResourceTest, ATextureThatGeneratesMipmapsShowsOneLevel)
{
    std::shared_ptr<Texture> texture;
    ASSERT_EQ(Device().CreateTexture(32, 32, 0, UsageAutoGenMipmap, Format::A8R8G8B8, texture), Result::Ok);
    // Callers see just the level they fill, while storage still holds the full chain of 32, 16, 8,
    // 4, 2 and 1.
    EXPECT_EQ(texture->GetLevelCount(), 1u);
    EXPECT_EQ(texture->GetStorageLevelCount(), 6u);
}

TEST_F(ResourceTest, ARenderTargetCannotBeLocked)
{
    const std::shared_ptr<Texture> target = MakeRenderTarget(8, 8);
    LockedRect locked;
    // The target has a valid level 0, so the refusal comes from its usage and not from the level
    // index.
    EXPECT_EQ(target->LockRect(0, locked), Result::InvalidCall);
    EXPECT_EQ(target->GetLevelCount(), 1u);
}

TEST_F(ResourceTest, PitchesFollowTheFormat)
{
    std::shared_ptr<Texture> halfFloat;
    ASSERT_EQ(Device().CreateTexture(5, 3, 1, UsageNone, Format::A16B16G16R16F, halfFloat), Result::Ok);
    LockedRect rect;
    ASSERT_EQ(halfFloat->LockRect(0, rect), Result::Ok);
    // Four channels of 16 bits are 8 bytes a pixel, so a row of 5 pixels takes 40 bytes, without
    // padding.
    EXPECT_EQ(rect.pitch, 5 * 8);

    std::shared_ptr<VolumeTexture> volume;
    ASSERT_EQ(Device().CreateVolumeTexture(4, 2, 8, 1, Format::A8R8G8B8, volume), Result::Ok);
    LockedBox box;
    ASSERT_EQ(volume->LockBox(0, box), Result::Ok);
    // A row is 4 pixels of 4 bytes, 16 bytes; a slice is 2 such rows, 32 bytes; the 8 slices
    // together make 256 bytes.
    EXPECT_EQ(box.rowPitch, 4 * 4);
    EXPECT_EQ(box.slicePitch, 4 * 4 * 2);
    EXPECT_EQ(volume->GetLevelContents(0).size(), 4u * 4 * 2 * 8);
}

// One row of the table of creations that must fail. The label is printed when a row is accepted by
// mistake, as the loop itself would not tell which row it was.
struct RefusedCreation
{
    const char* what;
    std::function<Result(AnyDevice&)> create;
};

TEST_F(ResourceTest, RefusesResourcesThatCannotBe)
{
    // Builds a creation to be run later. The inner lambda captures by value because these
    // parameters are gone by the time the loop calls it.
    const auto texture = [](uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format)
    {
        return [=](AnyDevice& device)
        {
            std::shared_ptr<Texture> made;
            return device.CreateTexture(width, height, levels, usage, format, made);
        };
    };
    const auto declaration = [](std::vector<VertexElement> elements)
    {
        return [elements](AnyDevice& device)
        {
            std::shared_ptr<VertexDeclaration> made;
            return device.CreateVertexDeclaration(elements, made);
        };
    };
    const VertexElement position{0, 0, DeclFloat3, VertexUsagePosition, 0};
    // Rows are kept close to a valid request, so that the named trait is what gets refused. A 4 by
    // 4 texture has levels of 4, 2 and 1, so asking for 4 levels is one too many. Second elements
    // start at offset 12, right behind the three floats of the position, so they do not overlap
    // it.
    const RefusedCreation refused[] = {
        {"a texture of width 0", texture(0, 4, 1, UsageNone, Format::A8R8G8B8)},
        {"a texture too large", texture(16384, 4, 1, UsageNone, Format::A8R8G8B8)},
        {"more levels than the chain", texture(4, 4, 4, UsageNone, Format::A8R8G8B8)},
        {"an index format for a texture", texture(4, 4, 1, UsageNone, Format::Index16)},
        {"a generating render target",
         texture(4, 4, 1, UsageRenderTarget | UsageAutoGenMipmap, Format::A8R8G8B8)},
        {"an empty vertex buffer",
         [](AnyDevice& device)
         {
             std::shared_ptr<VertexBuffer> made;
             return device.CreateVertexBuffer(0, made);
         }},
        {"an index buffer of pixels",
         [](AnyDevice& device)
         {
             std::shared_ptr<IndexBuffer> made;
             return device.CreateIndexBuffer(12, Format::A8R8G8B8, made);
         }},
        {"a volume of another format",
         [](AnyDevice& device)
         {
             std::shared_ptr<VolumeTexture> made;
             return device.CreateVolumeTexture(4, 4, 4, 1, Format::X8R8G8B8, made);
         }},
        {"an empty declaration", declaration({})},
        {"a repeated element", declaration({position, position})},
        {"position beside transformed position",
         declaration({position, {0, 12, DeclFloat4, VertexUsagePositionT, 0}})},
        {"texture coordinate 8", declaration({position, {0, 12, DeclFloat2, VertexUsageTexCoord, 8}})},
        {"stream 8", declaration({{8, 0, DeclFloat3, VertexUsagePosition, 0}})},
        {"an unknown element type", declaration({{0, 0, static_cast<DeclType>(9), VertexUsagePosition, 0}})},
    };
    for (const RefusedCreation& creation : refused)
    {
        EXPECT_EQ(creation.create(Device()), Result::InvalidCall) << creation.what;
    }
}

// A device that finds the latest content version unchanged skips its uploads, so every change of contents
// must raise it, to the changed resource's own new version, and nothing else may.
TEST_F(ResourceTest, EveryChangeOfContentsRaisesTheVersionAllResourcesShare)
{
    std::shared_ptr<VertexBuffer> buffer;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Shader> shader;
    ASSERT_EQ(Device().CreateVertexBuffer(16, buffer), Result::Ok);
    ASSERT_EQ(Device().CreateTexture(4, 4, 1, UsageNone, Format::A8R8G8B8, texture), Result::Ok);
    // The uniform gives the shader a settable constant, which the third change below needs.
    ASSERT_EQ(Device().CreateShader(ShaderType::Pixel, "#version 450\nuniform vec4 tint;\nvoid main() {}\n",
                                    shader, nullptr),
              Result::Ok);
    struct ContentChange
    {
        const char* what;
        std::function<void()> change;
        std::function<uint64_t()> version; // the resource's own version afterwards; null: none changes
    };
    // The order matters for the last row: it leaves the texture locked, so a row that locks and
    // unlocks the texture must come before it. The lock is given back after the loop.
    const ContentChange changes[] = {
        {"a buffer written under a lock",
         [&]
         {
             void* data = nullptr;
             ASSERT_EQ(buffer->Lock(0, 0, data), Result::Ok);
             ASSERT_EQ(buffer->Unlock(), Result::Ok);
         },
         [&] { return buffer->GetContentVersion(); }},
        {"a texture level written under a lock",
         [&]
         {
             LockedRect locked;
             ASSERT_EQ(texture->LockRect(0, locked), Result::Ok);
             ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
         },
         [&] { return texture->GetLevelVersion(0); }},
        {"a shader constant set",
         [&] {
             ASSERT_EQ(shader->SetVector(shader->GetConstantByName("tint"), {1, 0, 0, 1}), Result::Ok);
         },
         [&] { return shader->GetValuesVersion(); }},
        {"a buffer only read",
         [&]
         {
             void* data = nullptr;
             ASSERT_EQ(buffer->Lock(0, 0, data, LockReadOnly), Result::Ok);
             ASSERT_EQ(buffer->Unlock(), Result::Ok);
         },
         nullptr},
        {"a lock still held",
         [&]
         {
             LockedRect locked;
             ASSERT_EQ(texture->LockRect(0, locked), Result::Ok);
         },
         nullptr},
    };
    for (const ContentChange& change : changes)
    {
        // Read again for each row, so a row is measured against the state its predecessor left.
        const uint64_t before = Resource::LatestContentVersion();
        change.change();
        if (change.version == nullptr)
        {
            EXPECT_EQ(Resource::LatestContentVersion(), before) << change.what;
        }
        else
        {
            EXPECT_GT(Resource::LatestContentVersion(), before) << change.what;
            // Equality with the latest version shows that the resource took its number from the
            // shared sequence and does not count for itself.
            EXPECT_EQ(change.version(), Resource::LatestContentVersion()) << change.what;
        }
    }
    // Releases the lock that the last row left held.
    ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
}

} // namespace
