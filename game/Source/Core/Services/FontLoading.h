#pragma once

#include "Toolbox/CountedPtr.h"

#include <string>

namespace Corvath
{
class CFont;
class ITexture;
} // namespace Corvath

// A texture of the graphics device; empty without a device or when the file cannot be read.
Corvath::CountedPtr<Corvath::ITexture> LoadDeviceTexture(const std::string& fileName);

// A font of the graphics factory with its glyph page; empty without a factory or when the font cannot be
// read. A page that cannot be read leaves the font without one.
Corvath::CountedPtr<Corvath::CFont> LoadFontWithPage(const std::string& fontFile,
                                                     const std::string& pageFile);
