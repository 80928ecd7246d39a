#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvath
{
class FsFile;
} // namespace Corvath

// What the map catalogue lists a campaign by, read without loading the campaign.
struct SCampaignInfo
{
    std::string m_Title;
    std::string m_Author;
    std::string m_Description;
    // Saved games are listed only when they were made from this very file.
    bool m_RequireMatchingSave = false;
    uint32_t m_DifficultyMask = 31;
    std::array<std::string, 5> m_DifficultyNames = {"Very Easy", "Easy", "Normal", "Hard", "Very Hard"};
    // The pack's mission paths, "Invalid.Mission" for a slot without one.
    std::vector<std::string> m_Missions;
};

// Description and mission list of a campaign file of any version from 1 on, in the form of its version;
// false, with an error logged, for another magic, a non-zero second word or a short read.
bool ReadCampaignSummary(Corvath::FsFile& file, SCampaignInfo& info);
