#pragma once

#include "MissionLoad/MissionFileLayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvath
{
class FsFile;
} // namespace Corvath

class CMission;
class CTrigger;
struct SGameElement;

// Reads a mission file of any version from 1 to the current one into a freshly made mission, section by
// section, each in the form of the file's version; a failing section ends the read and leaves what was read
// so far. Counts are bounded by the mission's limits and by
// the bytes left, so a hostile file fails with a logged error instead of allocating for what it claims.
class CMissionReader
{
public:
    CMissionReader(CMission& mission, Corvath::FsFile& file) : m_Mission(mission), m_File(file) {}

    bool Read();

private:
    bool ReadSections();
    bool ReadSection(EMissionSection slot);
    void LogSection(const char* text) const;
    bool Fail(const char* what) const;

    bool ReadInfo();
    // Files without the object sets draw their objects from the default set.
    void LoadDefaultObjectSet();
    bool ReadCampaign();
    bool ReadObjectSets();
    bool ReadMap();
    bool ReadCamera();
    bool ReadPlayers();
    bool ReadObjects();
    bool ReadRegions();
    void LinkCameraRegions();
    bool ReadTimers();
    bool ReadVariables();
    bool ReadTriggers();
    // Older files list their triggers one after another; the first that does not read fails the section.
    bool ReadTriggerSequence();
    // A trigger that does not read stays as "Corrupted: " and its name, without conditions or effects.
    CTrigger* ReadTrigger(uint32_t offset);
    bool ReadObjectives();
    bool ReadForces();
    bool ReadSettings();
    bool ReadElements();
    void LinkElement(SGameElement& element) const;

    // A list's count; false, logged, when it is cut short, above the limit, or more records of at least
    // leastBytes each than the bytes left hold.
    bool ReadCount(uint32_t& count, uint32_t limit, uint64_t leastBytes, const char* what);

    CMission& m_Mission;
    Corvath::FsFile& m_File;
    std::optional<SMissionFileLayout> m_Layout;
};
