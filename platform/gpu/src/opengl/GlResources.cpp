/*
 * Keeps GL buffers and textures in step with the CPU contents of Direct3D resources. Each copy
 * hangs on its resource as a GpuObject, together with the content versions last uploaded. The
 * Prepare functions create the GL object on first use, compare versions, upload what differs and
 * return the GL name to bind.
 */
#include "GlResources.h"

#include "GlObject.h"
#include "GlTranslation.h"

#include <limits>
#include <vector>

namespace platform::gpu
{

namespace
{
// Marks contents that have yet to be uploaded; it works because no real version is expected to
// reach the largest 64-bit value.
constexpr uint64_t kNeverUploaded = std::numeric_limits<uint64_t>::max();

struct GlBufferCopy final : GpuObject
{
    GlObject buffer;
    uint64_t uploadedVersion = kNeverUploaded;
};

struct GlTextureCopy final : GpuObject
{
    GlObject texture;
    // One entry for each level with CPU contents, indexed by level; empty for render targets.
    std::vector<uint64_t> uploadedVersions;
};

// Attaches an empty copy on first use. The cast is unchecked, so a resource must be asked for the
// same Copy type each time: GlBufferCopy for buffers, GlTextureCopy for textures.
template <typename Copy> Copy& CopyOf(const Resource& resource)
{
    if (resource.GetGpuObject() == nullptr)
    {
        resource.SetGpuObject(std::make_unique<Copy>());
    }
    return static_cast<Copy&>(*resource.GetGpuObject());
}

// The storage is immutable: size, format and level count are fixed for this GL name, and later
// uploads only fill it.
void CreateStorage(const BaseTexture& texture, GlTextureCopy& copy, const std::shared_ptr<GlContext>& context)
{
    const LevelSize size = texture.GetLevelSize(0);
    const GLenum internalFormat = GlTextureFormat(texture.GetFormat()).internalFormat;
    // The storage's level count is asked for separately from the count of levels to upload, which
    // sizes uploadedVersions below.
    const auto levels = static_cast<GLsizei>(texture.GetStorageLevelCount());
    copy.texture = MakeGlTexture(context, GlTextureTarget(texture.GetType()));
    if (texture.GetType() == TextureType::Volume)
    {
        glTextureStorage3D(copy.texture.Name(), levels, internalFormat, static_cast<GLsizei>(size.width),
                           static_cast<GLsizei>(size.height), static_cast<GLsizei>(size.depth));
    }
    else
    {
        glTextureStorage2D(copy.texture.Name(), levels, internalFormat, static_cast<GLsizei>(size.width),
                           static_cast<GLsizei>(size.height));
    }
    // A render target's contents live on the card alone: there is nothing to upload.
    copy.uploadedVersions.assign(texture.IsRenderTarget() ? 0 : texture.GetLevelCount(), kNeverUploaded);
}

void UploadLevel(const BaseTexture& texture, GLuint name, uint32_t level)
{
    const LevelSize size = texture.GetLevelSize(level);
    const GlPixelFormat format = GlTextureFormat(texture.GetFormat());
    // GL reads this as a memory address only while no pixel unpack buffer is bound. Texels take 4
    // or 8 bytes in the formats of GlTextureFormat, so rows need no padding under GL's default
    // alignment of 4.
    const void* const pixels = texture.GetLevelContents(level).data();
    const auto gl = [](uint32_t value) { return static_cast<GLsizei>(value); };
    if (texture.GetType() == TextureType::Volume)
    {
        glTextureSubImage3D(name, gl(level), 0, 0, 0, gl(size.width), gl(size.height), gl(size.depth),
                            format.uploadFormat, format.uploadType, pixels);
    }
    else
    {
        glTextureSubImage2D(name, gl(level), 0, 0, gl(size.width), gl(size.height), format.uploadFormat,
                            format.uploadType, pixels);
    }
}
} // namespace

// Every type but a volume is treated as a plain 2D texture.
GLenum GlTextureTarget(TextureType type)
{
    return type == TextureType::Volume ? GL_TEXTURE_3D : GL_TEXTURE_2D;
}

GLuint PrepareGlBuffer(const Buffer& buffer, const std::shared_ptr<GlContext>& context)
{
    GlBufferCopy& copy = CopyOf<GlBufferCopy>(buffer);
    if (copy.buffer.Name() == 0)
    {
        copy.buffer = MakeGlBuffer(context);
        // Only the size is reserved here; the version still reads kNeverUploaded, so the check
        // below fills the buffer in the same call.
        glNamedBufferData(copy.buffer.Name(), buffer.GetLength(), nullptr, GL_DYNAMIC_DRAW);
    }
    if (copy.uploadedVersion != buffer.GetContentVersion())
    {
        // A change anywhere uploads the whole buffer again, as one version covers all of it.
        glNamedBufferSubData(copy.buffer.Name(), 0, buffer.GetLength(), buffer.GetContents().data());
        copy.uploadedVersion = buffer.GetContentVersion();
    }
    return copy.buffer.Name();
}

GLuint PrepareGlTexture(const BaseTexture& texture, const std::shared_ptr<GlContext>& context)
{
    GlTextureCopy& copy = CopyOf<GlTextureCopy>(texture);
    if (copy.texture.Name() == 0)
    {
        CreateStorage(texture, copy, context);
    }
    bool baseLevelChanged = false;
    // Levels are checked one by one, so changing level 2 alone uploads level 2 alone. For a render
    // target the list is empty and the loop does nothing.
    for (uint32_t level = 0; level < copy.uploadedVersions.size(); ++level)
    {
        if (copy.uploadedVersions[level] != texture.GetLevelVersion(level))
        {
            UploadLevel(texture, copy.texture.Name(), level);
            copy.uploadedVersions[level] = texture.GetLevelVersion(level);
            baseLevelChanged = baseLevelChanged || level == 0;
        }
    }
    // Generation runs once, after the uploads, since it derives the smaller levels from level 0
    // and overwrites them. A change to another level alone does not start it.
    if (baseLevelChanged && texture.GeneratesMipmaps())
    {
        glGenerateTextureMipmap(copy.texture.Name());
    }
    return copy.texture.Name();
}

} // namespace platform::gpu
