#pragma once

#include "Mission/MissionRecords.h"

#include <cstdint>
#include <string>

class IMissionEntry;

// One mission slot of a level: the level id in the high 16 bits of its id and the slot number, 1 to 3, in
// the low 16 bits; the mission it plays and the summaries of the mission's objectives, whose flags keep the
// players' results.
struct SCampaignLevelMission
{
    static constexpr uint32_t kSlotMask = 0xFFFF;

    uint32_t m_Id = 0;
    bool m_Enabled = true;
    // The catalogue's entry; null when the slot has no mission. Not owned.
    const IMissionEntry* m_Mission = nullptr;
    // Where the mission lies inside the campaign's pack, as the campaign file names it; empty for none.
    std::string m_MissionPath;
    ObjectiveList m_Objectives;

    uint32_t GetSlotNumber() const { return m_Id & kSlotMask; }
    // The id of the summary of the mission's objective: level id in bits 24-31, slot number in bits 16-23,
    // the objective's id in the low 16 bits.
    static uint32_t SummaryId(uint32_t levelId, uint32_t slotNumber, uint32_t objectiveId);
};
