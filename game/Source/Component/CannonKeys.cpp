/*
 * Overlays the values of a tag file on a cannon that already holds defaults, so a file needs to
 * list only what differs. Small helpers test for a key before assigning, and ReadCannonValues
 * names the key for each field. Colours and firing state have no key here and stay as they were.
 */
#include "Component/CannonDesc.h"
#include "Component/ComponentFile.h"
#include "Core/DegreeAngle.h"
#include "Projectile/Shot.h"

#include "Toolbox/TagFile.h"

#include <array>
#include <string>

namespace
{

// The presence test separates a missing key, which keeps the value, from a key that says 0, which
// replaces it.
void ReadFloat(const Corvath::CTagFile& reader, const char* key, float& value)
{
    if (reader.FindKey(key) != nullptr)
    {
        value = reader.GetFloat(key);
    }
}

void ReadBool(const Corvath::CTagFile& reader, const char* key, bool& value)
{
    if (reader.FindKey(key) != nullptr)
    {
        value = reader.GetInt(key) != 0;
    }
}

// Equation texts are short; a longer one is refused and the default kept.
void ReadEquation(const Corvath::CTagFile& reader, const char* key, std::string& text)
{
    std::array<char, 256> buffer{};
    if (reader.GetString(key, buffer))
    {
        text = buffer.data();
    }
}

} // namespace

void ReadCannonValues(const Corvath::CTagFile& reader, const int32_t weaponType, SCannonDesc& cannon)
{
    ReadFloat(reader, "offset.x", cannon.m_OffsetX);
    ReadFloat(reader, "offset.y", cannon.m_OffsetY);
    if (reader.FindKey("orientation") != nullptr)
    {
        // Files give degrees and the field holds radians. The conversion sits inside the presence
        // test so that a default already in radians is not converted again.
        cannon.m_Orientation = RadiansFromFileDegrees(reader.GetFloat("orientation"));
    }
    ReadFloat(reader, "rate", cannon.m_Rate);
    ReadFloat(reader, "speed", cannon.m_Speed);
    ReadFloat(reader, "startenergy", cannon.m_StartEnergy);
    ReadFloat(reader, "contenergy", cannon.m_ContEnergy);
    ReadFloat(reader, "life", cannon.m_Life);
    ReadFloat(reader, "strength", cannon.m_Strength);
    ReadFloat(reader, "size1", cannon.m_Size1);
    ReadFloat(reader, "size2", cannon.m_Size2);
    ReadFloat(reader, "expsize", cannon.m_ExpSize);
    ReadFloat(reader, "explife", cannon.m_ExpLife);
    ReadFloat(reader, "delay", cannon.m_Delay);
    ReadFloat(reader, "weight", cannon.m_Weight);
    ReadBool(reader, "gravity", cannon.m_Gravity);
    ReadBool(reader, "expally", cannon.m_ExpAlly);
    ReadBool(reader, "adjustsize", cannon.m_AdjustSize);
    ReadFloat(reader, "maxvelocity", cannon.m_MaxVelocity);
    ReadFloat(reader, "minvelocity", cannon.m_MinVelocity);
    // Only bullets take path equations from the file; other weapon types keep theirs even if the
    // keys are present.
    if (weaponType == kWeaponBullet)
    {
        ReadEquation(reader, "equationx", cannon.m_EquationX);
        ReadEquation(reader, "equationy", cannon.m_EquationY);
    }
}
