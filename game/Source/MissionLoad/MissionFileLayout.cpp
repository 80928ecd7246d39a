/*
 * Turns a file's version number into the facts that readers branch on: the sections in its table
 * and the fields in its records. All of it is worked out once, in the constructors, from version
 * thresholds. Readers can then test a named flag and need not compare versions themselves.
 */
#include "MissionLoad/MissionFileLayout.h"

namespace
{

std::vector<EMissionSection> SectionSlots(const uint32_t version)
{
    std::vector<EMissionSection> slots;
    for (uint32_t slot = 0; slot < kMissionSectionCount; ++slot)
    {
        const auto section = static_cast<EMissionSection>(slot);
        // Version 3 has settings but neither elements nor object sets; from version 21 on no
        // section is left out.
        const bool absent = (section == kSectionObjectSets && version < 21) ||
                            (section == kSectionElements && version < 4) ||
                            (section == kSectionSettings && version < 3);
        if (!absent)
        {
            // Sections after an absent one move up, so an index into the result is a position in
            // the file's table and not the enum value.
            slots.push_back(section);
        }
    }
    return slots;
}

} // namespace

// m_CameraSkippedWords is the one flag that turns off with newer versions: version 12 has the
// skipped words, 13 does not.
SMissionFileLayout::SMissionFileLayout(const uint32_t version)
    : m_Version(version), m_Slots(SectionSlots(version)), m_LogsSections(version >= 12),
      m_LongDescription(version >= 18), m_BackdropSettings(version >= 24), m_CameraLagFactors(version >= 16),
      m_CameraAxial(version >= 10), m_CameraSkippedWords(version <= 12), m_CurrentRegions(version >= 12),
      m_IndexedTriggers(version >= 17), m_SettingsBanners(version >= 23), m_SettingsHud(version >= 22),
      m_SettingsSway(version >= 19), m_SettingsPerspective(version >= 15),
      m_SettingsPlayerLimits(version >= 11)
{
}

SObjectRecordLayout::SObjectRecordLayout(const uint32_t version)
    : m_DeactivationDistance(version >= 15), m_EditorDisplay(version >= 12), m_CollisionBits(version >= 8),
      m_Stats(version >= 2), m_ShieldFractions(version >= 20), m_FullBeforeStats(version >= 9),
      m_HideHealthBar(version >= 10), m_AllowLockAndRegens(version >= 15), m_DisplayHealth(version >= 11),
      m_Dynamic(version >= 9), m_SwayDoorForceLife(version >= 10), m_MoneyAndSparkles(version >= 23),
      m_DeathAndDrop(version >= 25), m_Turrets(version >= 20), m_CannonGravity(version >= 22),
      m_CannonExplosionAlly(version >= 23), m_CannonVelocities(version >= 25), m_Springs(version >= 5),
      m_Hinges(version >= 6), m_BasicHinges(version >= 7)
{
}
