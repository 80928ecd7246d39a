// Any bytes as the profile image another computer sends. An image of another size is refused; an accepted
// one must hold a name of at most 63 characters without a NUL and only the twelve dock actions, and its
// image written again must read back into the same bytes.

#include "FuzzMemoryBound.h"
#include "ProfileManager/PlayerProfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "profile_image_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    SPlayerProfile profile;
    profile.Reset(0);
    const bool read = profile.ReadImage(std::span<const uint8_t>(data, size));
    const bool fits = size == SPlayerProfile::kImageSize || size == SPlayerProfile::kOldImageSize;
    if (read != fits)
    {
        Fail(read ? "an image of another size was taken" : "an image of the right size was refused");
    }
    if (!read)
    {
        return 0;
    }
    if (profile.m_Name.size() > SPlayerProfile::kMaxNameLength ||
        profile.m_Name.find('\0') != std::string::npos)
    {
        Fail("a name longer than a profile keeps");
    }
    if (std::any_of(profile.m_Dock.begin(), profile.m_Dock.end(),
                    [](int32_t action) { return action < 0 || action >= SPlayerProfile::kDockActionCount; }))
    {
        Fail("a dock action outside the twelve");
    }
    const SPlayerProfile::Image image = profile.WriteImage();
    SPlayerProfile copy;
    if (!copy.ReadImage(image) || copy.WriteImage() != image)
    {
        Fail("the image did not read back the same");
    }
    return 0;
}
