#pragma once

#include "Campaign/CampaignDigest.h"

#include <cstdint>
#include <string>

namespace Corvath
{
class FsFile;
} // namespace Corvath

// What the map catalogue lists a saved game by, read from its first section alone.
struct SCampaignStateInfo
{
    std::string m_GameName;
    uint32_t m_Difficulty = 0;
    // The digest of the campaign file the game was saved from; zero before version 4.
    CampaignDigest m_Digest{};
};

// The identity of a saved game of version 2 to 5; false, with an error logged, for another magic, a
// non-zero second word, another version or a short read.
bool ReadCampaignStateInfo(Corvath::FsFile& file, SCampaignStateInfo& info);
