#include "ProfileManager/ProfileManager.h"

#include "File/SafeName.h"
#include "Toolbox/Panic.h"

#include <string>

namespace
{

// Separators, drive marks, wildcards, dots (no "..", no hidden file), control characters and the bytes
// that are not plain ASCII, which would not make valid UTF-8 on the disk.
bool IsKeptInFileName(const char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && std::string_view("/\\:.*?").find(c) == std::string_view::npos;
}

} // namespace

std::string ProfileFileName(const std::string_view name, const uint32_t number)
{
    std::string leaf;
    for (const char c : name.substr(0, SPlayerProfile::kMaxNameLength))
    {
        leaf += IsKeptInFileName(c) ? c : '_';
    }
    if (leaf.empty())
    {
        leaf = "Profile";
    }
    if (number >= 2)
    {
        leaf.push_back('_');
        leaf.append(std::to_string(number));
    }
    leaf += SPlayerProfile::kExtension;
    if (!Corvath::IsSafeLeafName(leaf))
    {
        Corvath::Panic(__LINE__, "Source/ProfileManager/ProfileFileName", "IsSafeLeafName(leaf)",
                       "a profile's file name was made unsafe");
    }
    return leaf;
}
