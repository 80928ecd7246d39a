#pragma once

#include <string>

namespace Corvath
{

class CRenderOptionSet;
class CTagFile;

// What a material file's pass and texture sections say, read inside their open callbacks. A key that is
// absent leaves its option out of the set, so the device keeps whatever it has.

// fillmode, shademode, cullmode as given; lighting, depthtest, depthwrite, alphablend true when not 0.
void ReadPassOptions(const CTagFile& reader, CRenderOptionSet& options);
// The stage-0 texture option takes the file name and the texture manager's texture of it, which is null
// when the image is missing.
void SetPassTexture(CRenderOptionSet& options, const std::string& texturePath);
// mipfilter "none" or "point"; any other word gives none.
void ReadMipFilter(const CTagFile& reader, CRenderOptionSet& options);

} // namespace Corvath
