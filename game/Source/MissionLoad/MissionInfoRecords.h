#pragma once

#include "Mission/MissionRecords.h"

namespace Corvath
{
class FsFile;
} // namespace Corvath

class ICampaignFinder;

// The records the mission reader and the mission summary read alike. Each is false, with an error logged,
// for a record that is cut short or holds more than its limits.

// Name, author and the length-prefixed description (at most 16384 bytes are taken).
bool ReadMissionInfoRecord(Corvath::FsFile& file, SMissionInfo& info);
// The campaign's name, looked up among the player's campaigns; a name not found leaves none.
bool ReadMissionCampaignRecord(Corvath::FsFile& file, const ICampaignFinder* campaigns, SMissionInfo& info);
// At most eight objectives; the list then holds exactly the file's.
bool ReadObjectiveRecords(Corvath::FsFile& file, ObjectiveList& objectives);
