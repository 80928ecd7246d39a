// The settings and the on-screen elements of a mission file.

#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "Core/GameFileSections.h"
#include "File/FsFile.h"
#include "Mission/Mission.h"
#include "MissionLoad/MissionReader.h"
#include "Toolbox/Log.h"

namespace
{

// Names the log source of this file; CheckedIndex adds the number of its own line to the message
// id it asks for.
const Corvath::LogSource kLog{0x1C3, "Source/MissionLoad/MissionSettingsReader"};

constexpr uint32_t kElementLimit = 10000;
// Id, type, four floats, anchor, link, mapping, and name and text of at least their NUL.
constexpr uint64_t kLeastElementBytes = 38;

// An index outside its table reads as 0.
uint32_t CheckedIndex(const uint32_t value, const uint32_t highest, const char* what)
{
    // The highest index is itself valid: with highest at 2, a value of 2 passes, while 3 is logged
    // and becomes 0, so one odd field does not end the read.
    if (value <= highest)
    {
        return value;
    }
    Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                       "Mission file: element %s %u is above %u and reads as 0", what, value, highest);
    return 0;
}

} // namespace

bool CMissionReader::ReadSettings()
{
    const SMissionFileLayout& layout = *m_Layout;
    SMissionSettings& settings = m_Mission.m_Settings;
    // These two start from the mission's own values, so a file whose layout lacks them hands the
    // same values back below.
    bool perspective = m_Mission.IsPerspective();
    uint32_t powerUps = static_cast<uint32_t>(settings.m_MaxPowerUps);
    SGameFileLights lights;
    // A field the layout lacks counts as read and keeps its value; the first read that fails stops
    // those after it. The order matches CMissionWriter::WriteSettings.
    bool read = (!layout.m_SettingsBanners || ReadGameFlag(m_File, settings.m_DamageTextShown)) &&
                (!layout.m_SettingsHud || ReadGameFlag(m_File, settings.m_HudShown)) &&
                ReadGameFlag(m_File, settings.m_PlayersMove) &&
                ReadGameFlag(m_File, settings.m_PlayersTurn) &&
                ReadGameFlag(m_File, settings.m_PlayersUseGravityBeam) &&
                ReadGameFlag(m_File, settings.m_PlayersUseAbilities) &&
                ReadGameFlag(m_File, settings.m_PlayersAttack) &&
                ReadGameFlag(m_File, settings.m_CameraRailsApplyToPlayers);
    for (std::string& banner : m_Mission.m_BannerTexts)
    {
        read = read && (!layout.m_SettingsBanners || ReadGameString(m_File, banner));
    }
    read = read &&
           (!layout.m_SettingsSway ||
            (m_File.ReadFloat(settings.m_PlayerSwayX) && m_File.ReadFloat(settings.m_PlayerSwayY))) &&
           (!layout.m_SettingsPerspective || ReadGameFlag(m_File, perspective)) &&
           (!layout.m_SettingsPlayerLimits ||
            (m_File.ReadUInt(powerUps) && m_File.ReadFloat(settings.m_ScreenTimer) &&
             m_File.ReadFloat(settings.m_WallDamage))) &&
           ReadGameLights(m_File, lights);
    if (!read)
    {
        return Fail("the settings are cut short");
    }
    // Reached only once the whole section was read. Fields read straight into the settings stay
    // changed when a later one fails, but perspective, power-up limit and lights do not.
    m_Mission.SetDisplayHUD(settings.m_HudShown);
    m_Mission.SetPerspective(perspective);
    settings.m_MaxPowerUps = static_cast<int32_t>(powerUps);
    SetGameLights(m_Mission, lights);
    return true;
}

bool CMissionReader::ReadElements()
{
    uint32_t count = 0;
    // Checked before the old elements go, so a bad count leaves them in place. Nine 4-byte fields
    // and two NULs make 38 bytes: with 380 bytes left, 10 elements pass and 11 fail.
    if (!ReadCount(count, kElementLimit, kLeastElementBytes, "elements"))
    {
        return false;
    }
    while (m_Mission.GetElementCount() > 0)
    {
        m_Mission.RemoveElement(m_Mission.GetElement(0));
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        auto element = std::make_unique<SGameElement>();
        if (!ReadGameElement(m_File, *element))
        {
            return Fail("an element is cut short");
        }
        element->m_Type = CheckedIndex(element->m_Type, GAME_ELEMENT_BOX, "type");
        element->m_Anchor = CheckedIndex(element->m_Anchor, ELEMENT_ANCHOR_TOP_LEFT, "anchor");
        element->m_Mapping = CheckedIndex(element->m_Mapping, ELEMENT_MAPS_OBJECT, "mapping");
        // Linking follows the range checks, because type and mapping choose the lookup, and
        // precedes the move, which empties the pointer.
        LinkElement(*element);
        m_Mission.AddElement(std::move(element));
    }
    return true;
}

// Resolves the linked id for three pairs of type and mapping; any other pair leaves the element's
// pointers untouched. The lookups go to the mission, so its variables, timers and objects must be
// loaded first.
void CMissionReader::LinkElement(SGameElement& element) const
{
    if (element.m_Type == GAME_ELEMENT_TEXT && element.m_Mapping == ELEMENT_MAPS_VARIABLE)
    {
        element.m_Variable = m_Mission.FindVariable(element.m_LinkedId);
    }
    else if (element.m_Type == GAME_ELEMENT_TEXT && element.m_Mapping == ELEMENT_MAPS_TIMER)
    {
        element.m_Timer = m_Mission.FindTimer(element.m_LinkedId);
    }
    else if (element.m_Type == GAME_ELEMENT_BAR && element.m_Mapping == ELEMENT_MAPS_OBJECT)
    {
        element.m_Object = m_Mission.GetObject(static_cast<uint32_t>(element.m_LinkedId));
    }
}
