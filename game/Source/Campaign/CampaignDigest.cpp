/*
 * Hashes a file's content with SHA-1 and spells digests as hexadecimal text.
 */
#include "Campaign/CampaignDigest.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"

#include <cstdio>

std::string DigestToHex(const CampaignDigest& digest)
{
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const uint8_t byte : digest)
    {
        // Two digits and the terminating zero; the padding writes byte 10 as 0A, so each byte
        // keeps two digits.
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02X", byte);
        hex += pair;
    }
    return hex;
}

std::optional<CampaignDigest> ComputeFileDigest(const char* const path)
{
    Corvath::FsFile* const file = Corvath::FsOpenFile(path, Corvath::FS_OPEN_READ_ONLY);
    if (file == nullptr)
    {
        return std::nullopt;
    }
    CampaignDigest digest{};
    file->ComputeSha1(digest.data());
    file->Close();
    return digest;
}
