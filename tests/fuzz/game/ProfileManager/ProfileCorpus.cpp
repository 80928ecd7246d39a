// Writes the seeds of the profile fuzzers into the folder given: a profile file of the current version
// and of the first, a bare image of each size, all written by a profile itself with every field set.

#include "SeedFolder.h"

#include "File/FsFile.h"
#include "ProfileManager/PlayerProfile.h"

#include "MemoryIoFile.h"

#include <memory>
#include <string>

namespace
{

SPlayerProfile Played()
{
    SPlayerProfile profile;
    profile.Reset(4);
    profile.SetName("Seed pilot");
    profile.m_Id.fill(0xA5);
    profile.m_RelativeAim = true;
    profile.m_FreeCursor = true;
    profile.m_Dock = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    profile.m_Statistics[STAT_PLAY_TIME].m_Real = 90.0f;
    profile.m_Statistics[STAT_SHOTS_HIT].m_Integer = 40;
    profile.m_Awards[0] = 1;
    return profile;
}

std::string File(const SPlayerProfile& profile)
{
    auto bytes = std::make_shared<std::string>();
    auto* const file = new Corvath::FsFile(MemoryIoFile::Create(bytes));
    profile.Write(*file);
    file->Close();
    return *bytes;
}

// The first version has no Lock Gravity: one flag fewer in Settings, the sections after it four bytes
// earlier.
std::string FirstVersion(std::string file)
{
    const auto word = [&](const size_t at)
    { return static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8; };
    const size_t settings = word(20);
    file.erase(settings + 20, 4);
    file[8] = 1;
    for (const size_t at : {24, 28})
    {
        const int end = word(at) - 4;
        file[at] = static_cast<char>(end & 0xFF);
        file[at + 1] = static_cast<char>(end >> 8);
    }
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<std::filesystem::path> folder = SeedFolderFromArguments(argc, argv);
    if (!folder)
    {
        return 2;
    }
    const SPlayerProfile profile = Played();
    const std::string file = File(profile);
    const SPlayerProfile::Image image = profile.WriteImage();
    const std::string bare(image.begin(), image.end());
    const bool written =
        WriteSeedFile(*folder / "current.xprof", file) &&
        WriteSeedFile(*folder / "first.xprof", FirstVersion(file)) &&
        WriteSeedFile(*folder / "image.xprof", bare) &&
        WriteSeedFile(*folder / "old-image.xprof", bare.substr(0, SPlayerProfile::kOldImageSize));
    return written ? 0 : 1;
}
