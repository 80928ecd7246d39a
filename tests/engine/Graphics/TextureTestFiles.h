#pragma once

#include "../File/TempFolder.h"

#include "Graphics/Texture.h"

#include "platform/gpu/Colors.h"

#include <cstring>
#include <string>

// Test files in a temporary folder, named by absolute paths that the mount table opens as plain files.
class TextureTestFiles
{
public:
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        m_Folder.WriteFile(name, bytes);
        return m_Folder.Path(name);
    }
    std::string Path(const std::string& name) const { return m_Folder.Path(name); }

private:
    TempFolder m_Folder;
};

// A pixel of level 0 of a texture's CPU copy, counted from the top-left corner.
inline platform::gpu::Color TexelOf(const Corvath::ITexture& texture, uint32_t x, uint32_t y)
{
    const auto handle = texture.GetHandle();
    const uint32_t width = handle->GetLevelSize(0).width;
    platform::gpu::Color pixel = 0;
    std::memcpy(&pixel, handle->GetLevelContents(0).data() + (static_cast<size_t>(y) * width + x) * 4, 4);
    return pixel;
}
