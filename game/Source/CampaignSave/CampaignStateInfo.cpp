/*
 * Reads just enough of a saved game to list it: the header, the first section offset and the
 * identity that offset leads to. No campaign has to be loaded for this. The values gather in a
 * local record and reach the caller after the last read has succeeded, so a failure leaves the
 * caller's record as it was.
 */
#include "CampaignSave/CampaignStateInfo.h"

#include "CampaignSave/SavedGameFormat.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "Toolbox/Log.h"

namespace
{

const Corvath::LogSource kLog{0x2E0, "Source/CampaignSave/CampaignStateInfo"};

bool Fail(Corvath::FsFile& file, const char* what)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Saved game summary: %s at byte %llu", what,
                       static_cast<unsigned long long>(file.Tell()));
    return false;
}

} // namespace

bool ReadCampaignStateInfo(Corvath::FsFile& file, SCampaignStateInfo& info)
{
    SGameFileHeader header;
    if (!ReadGameFileStart(file, header))
    {
        return Fail(file, "the header is cut short");
    }
    if (header.m_Magic != kSavedGameMagic || header.m_Reserved != 0)
    {
        return Fail(file, "not a saved game");
    }
    // Only the versions the saved game's reader reads are listed, so that a listed game can be continued.
    if (header.m_Version < kOldestSavedGameVersion || header.m_Version > kSavedGameVersion)
    {
        return Fail(file, "a saved game of an unknown version");
    }
    // The identity is the first table entry in each version accepted here, so the seven or eight
    // entry table need not be read further.
    uint32_t identity = 0;
    if (!file.ReadUInt(identity))
    {
        return Fail(file, "the section table is cut short");
    }
    file.Seek(identity, Corvath::FS_SEEK_START);
    SCampaignStateInfo read;
    if (!ReadGameString(file, read.m_GameName) || !file.ReadUInt(read.m_Difficulty))
    {
        return Fail(file, "the identity is cut short");
    }
    // A version 3 file skips this read and keeps the zero digest.
    if (header.m_Version >= kFirstDigestVersion &&
        file.Read(read.m_Digest.data(), kCampaignDigestSize) != kCampaignDigestSize)
    {
        return Fail(file, "the campaign digest is cut short");
    }
    info = read;
    return true;
}
