// Any bytes as a profile file: the current form, the first version or a bare image. A refused file must
// not crash or change the profile; an accepted one must hold a name of at most 63 characters without a
// NUL, only the twelve dock actions and no in-use mark, and the profile must write a file that reads back
// into the same bytes.

#include "File/FsFile.h"
#include "FuzzMemoryBound.h"
#include "ProfileManager/PlayerProfile.h"

#include "MemoryIoFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

void Fail(const char* what)
{
    std::fprintf(stderr, "profile_file_fuzz: %s\n", what);
    std::abort();
}

bool LoadInto(SPlayerProfile& profile, const std::string& bytes)
{
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(std::make_shared<std::string>(bytes)));
    const bool loaded = profile.Load(*file);
    file->Close();
    return loaded;
}

std::string Written(const SPlayerProfile& profile)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    if (!profile.Write(*file) || !file->Close())
    {
        Fail("a profile could not be written to memory");
    }
    return *bytes;
}

SPlayerProfile NewProfile()
{
    SPlayerProfile profile;
    profile.Reset(0);
    profile.SetName("before");
    profile.m_FileName = "fuzz.xprof";
    return profile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SPlayerProfile before = NewProfile();
    SPlayerProfile profile = before;
    if (!LoadInto(profile, bytes))
    {
        if (Written(profile) != Written(before))
        {
            Fail("a refused file changed the profile");
        }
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
    if (profile.m_InUse)
    {
        Fail("a loaded profile is marked in use");
    }
    const std::string written = Written(profile);
    SPlayerProfile copy = NewProfile();
    if (!LoadInto(copy, written))
    {
        Fail("the profile's own file was refused");
    }
    if (Written(copy) != written)
    {
        Fail("the file did not read back the same");
    }
    return 0;
}
