/*
 * Writes and reads the profile file: a header, a table of section offsets, then the sections.
 * Write puts out an empty table, notes where each section starts, and goes back to fill the table
 * in. Load reads into a copy and assigns it to the profile only when every step has succeeded. A
 * file that does not start with the magic word is tried as a bare image instead. The write and
 * read helpers must keep to the same order of fields, since the file does not name them.
 */
#include "File/FsFile.h"
#include "ProfileManager/PlayerProfile.h"
#include "Toolbox/Log.h"

#include <array>
#include <vector>

namespace
{

const Corvath::LogSource kLog{0x1B1, "Source/ProfileManager/PlayerProfileRecord"};

// "XP01" as the little-endian word of its four characters.
constexpr uint32_t kMagic = 0x31305058u;
constexpr uint32_t kVersion = 2;
constexpr size_t kSectionCount = 5;
// The words before the section table: magic, a zero and the version.
constexpr uint32_t kHeaderWords = 3;
// Room for 63 characters and the end of the string.
constexpr uint32_t kNameBytes = 64;

// The values are places in the file's section table, so their order is part of the format.
enum ESection : size_t
{
    SECTION_INFO = 0,
    SECTION_APPEARANCE = 1,
    SECTION_SETTINGS = 2,
    SECTION_STATS = 3,
    SECTION_AWARDS = 4,
};

void LogStep(const char* step)
{
    // The line number is taken here, so all steps share one message id and differ only in their
    // text.
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "%s", step);
}

// Writes eight words whatever the offsets are, so the second call from Write covers exactly what
// the first one put out.
void WriteHeader(Corvath::FsFile& file, const std::array<uint32_t, kSectionCount>& sections)
{
    file.WriteUInt(kMagic);
    file.WriteUInt(0);
    file.WriteUInt(kVersion);
    for (const uint32_t offset : sections)
    {
        file.WriteUInt(offset);
    }
}

// A flag fills a whole word in the file, unlike the single byte it has in the image.
void WriteFlag(Corvath::FsFile& file, const bool flag)
{
    file.WriteUInt(flag ? 1 : 0);
}

// Any word other than 0 counts as set; the flag is left alone when the read fails.
bool ReadFlag(Corvath::FsFile& file, bool& flag)
{
    uint32_t value = 0;
    if (!file.ReadUInt(value))
    {
        return false;
    }
    flag = value != 0;
    return true;
}

void WriteSettings(Corvath::FsFile& file, const SPlayerProfile& profile)
{
    // This order is the file's order and must match ReadSettings. Lock Gravity comes last because
    // version 1 ends its flags before it.
    for (const bool flag : {profile.m_RelativeAim, profile.m_RelativeMove, profile.m_LockAttack,
                            profile.m_FreeCursor, profile.m_AutoHotkeys, profile.m_LockGravity})
    {
        WriteFlag(file, flag);
    }
    file.WriteFloat(profile.m_AimSensitivity);
    for (const int32_t action : profile.m_Dock)
    {
        file.WriteUInt(static_cast<uint32_t>(action));
    }
}

bool ReadInfo(Corvath::FsFile& file, SPlayerProfile& profile)
{
    char name[kNameBytes];
    if (file.Read(profile.m_Id.data(), static_cast<uint32_t>(profile.m_Id.size())) != profile.m_Id.size() ||
        !file.ReadString(name, kNameBytes))
    {
        return false;
    }
    profile.m_Name = name;
    return true;
}

// Stops at the first short read and may leave some fields already changed, which is harmless only
// because Load passes its working copy.
bool ReadAppearance(Corvath::FsFile& file, SPlayerProfile& profile)
{
    return file.ReadUInt(profile.m_Colour1) && file.ReadUInt(profile.m_Colour2) &&
           file.ReadInt(profile.m_GlowSet1) && file.ReadInt(profile.m_GlowSet2);
}

// Version 1 has no Lock Gravity, which then follows Lock Attack.
bool ReadSettings(Corvath::FsFile& file, const uint32_t version, SPlayerProfile& profile)
{
    if (!ReadFlag(file, profile.m_RelativeAim) || !ReadFlag(file, profile.m_RelativeMove) ||
        !ReadFlag(file, profile.m_LockAttack) || !ReadFlag(file, profile.m_FreeCursor) ||
        !ReadFlag(file, profile.m_AutoHotkeys))
    {
        return false;
    }
    // Set before the version test, so a version 1 file with Lock Attack off also turns Lock
    // Gravity off, instead of keeping the value the profile had.
    profile.m_LockGravity = profile.m_LockAttack;
    if (version >= 2 && !ReadFlag(file, profile.m_LockGravity))
    {
        return false;
    }
    if (!file.ReadFloat(profile.m_AimSensitivity))
    {
        return false;
    }
    for (int32_t& action : profile.m_Dock)
    {
        if (!file.ReadInt(action))
        {
            return false;
        }
        action = CheckedDockAction(action);
    }
    return true;
}

} // namespace

bool SPlayerProfile::Write(Corvath::FsFile& file) const
{
    std::array<uint32_t, kSectionCount> sections{};
    file.Seek(0, Corvath::FS_SEEK_START);
    // Reserves the space of the header and table; the offsets are still 0 because the sections'
    // places are not known yet.
    WriteHeader(file, sections);
    sections[SECTION_INFO] = static_cast<uint32_t>(file.Tell());
    file.Write(m_Id.data(), static_cast<uint32_t>(m_Id.size()));
    // The cut keeps the name within the buffer that ReadInfo reads it into.
    file.WriteString(m_Name.substr(0, kMaxNameLength).c_str());
    sections[SECTION_APPEARANCE] = static_cast<uint32_t>(file.Tell());
    file.WriteUInt(m_Colour1);
    file.WriteUInt(m_Colour2);
    file.WriteUInt(static_cast<uint32_t>(m_GlowSet1));
    file.WriteUInt(static_cast<uint32_t>(m_GlowSet2));
    sections[SECTION_SETTINGS] = static_cast<uint32_t>(file.Tell());
    WriteSettings(file, *this);
    // Statistics and award counters stay in memory; both sections are empty.
    sections[SECTION_STATS] = static_cast<uint32_t>(file.Tell());
    sections[SECTION_AWARDS] = sections[SECTION_STATS];
    file.Seek(0, Corvath::FS_SEEK_START);
    WriteHeader(file, sections);
    // The results of the single writes are not looked at; this one test stands for all of them.
    return !file.HasWriteError();
}

bool SPlayerProfile::Load(Corvath::FsFile& file)
{
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Loading Profile: %s",
                       m_FileName.c_str());
    // Logs the reason with the file position at which reading stopped, and returns false so that
    // callers can return it directly.
    const auto fail = [&](const char* what)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Profile \"%s\": %s at byte %llu", m_FileName.c_str(), what,
                           static_cast<unsigned long long>(file.Tell()));
        return false;
    };
    std::array<uint32_t, kHeaderWords> header{};
    for (uint32_t& word : header)
    {
        if (!file.ReadUInt(word))
        {
            return fail("shorter than a profile");
        }
    }
    // Starts from the current profile, so what the file does not hold, such as the file name,
    // statistics and award counters, survives the load.
    SPlayerProfile read = *this;
    if (header[0] != kMagic)
    {
        std::vector<uint8_t> image(kImageSize);
        // Reads from byte 0 again, since an image has no header and the three words already taken
        // are part of it. A 1128-byte file gives a size of 1128, which ReadImage accepts as the
        // older image.
        const uint32_t size = static_cast<uint32_t>(file.ReadAt(image.data(), kImageSize, 0));
        if (!read.ReadImage(std::span<const uint8_t>(image).first(size)))
        {
            return fail("neither a profile file nor a profile image");
        }
    }
    else
    {
        // Write puts 0 in this word.
        if (header[1] != 0)
        {
            return fail("a damaged header");
        }
        if (header[2] < 1 || header[2] > kVersion)
        {
            return fail("an unknown version");
        }
        LogStep("Loading TOC");
        std::array<uint32_t, kSectionCount> sections{};
        for (uint32_t& offset : sections)
        {
            if (!file.ReadUInt(offset))
            {
                return fail("a short table of sections");
            }
        }
        // Sections are found through the table, not by following one another; a seek that ends
        // anywhere but at the wanted offset counts as failure.
        const auto at = [&](const ESection section)
        { return file.Seek(sections[section], Corvath::FS_SEEK_START) == sections[section]; };
        LogStep("Loading Info");
        if (!at(SECTION_INFO) || !ReadInfo(file, read))
        {
            return fail("an Info section without its name's end");
        }
        LogStep("Loading Appearance");
        if (!at(SECTION_APPEARANCE) || !ReadAppearance(file, read))
        {
            return fail("a short Appearance section");
        }
        LogStep("Loading Settings");
        if (!at(SECTION_SETTINGS) || !ReadSettings(file, header[2], read))
        {
            return fail("a short Settings section");
        }
        // Neither section holds anything the profile keeps.
        LogStep("Loading Stats");
        LogStep("Loading Awards");
    }
    // An image carries the in-use flag it was written with, so it is cleared before the copy
    // becomes the profile.
    read.m_InUse = false;
    *this = read;
    Corvath::Log2Write(Corvath::LOG_INFO, kLog.MessageId(__LINE__), kLog.Path(), "Done Loading Profile!");
    return true;
}
