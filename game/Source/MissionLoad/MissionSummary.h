#pragma once

#include "Mission/MissionRecords.h"

namespace Corvath
{
class FsFile;
} // namespace Corvath

class ICampaignFinder;

// What the map catalogue lists a mission by, read without loading the mission.
struct SMissionSummary
{
    SMissionInfo m_Info;
    ObjectiveList m_Objectives;
};

// Name, author, description, campaign and objectives of a mission file; false, with an error logged, when
// the file is not a mission file or one of these does not read. The campaign is looked up among the
// player's campaigns when a finder is given.
bool ReadMissionSummary(Corvath::FsFile& file, SMissionSummary& summary, const ICampaignFinder* campaigns);
