// The component definition records of the campaign file: the record every kind shares, then what a hull,
// a turret and an active artifact add.

#include "CampaignSave/CampaignWriter.h"

#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/TurretComponent.h"
#include "Core/GameFileFields.h"
#include "File/FsFile.h"

// Writes fields in a fixed order with no names or tags between them, so a change here needs the
// same change in the reader and a new layout version. The kind comes first, ahead of the part that
// depends on it.
void CCampaignWriter::WriteComponent(const CComponent& component)
{
    const SComponentDesc& desc = component.GetDesc();
    m_File.WriteUInt(desc.m_Kind);
    m_File.WriteUInt(static_cast<uint32_t>(desc.m_Id));
    WriteGameFlag(m_File, desc.m_Available);
    m_File.WriteUInt(static_cast<uint32_t>(desc.m_Size));
    m_File.WriteUInt(static_cast<uint32_t>(desc.m_Cost));
    // Pointers are listed so that the loop does not copy the strings. Their order is the order in
    // the file.
    for (const std::string* const text :
         {&desc.m_Name, &desc.m_Description, &desc.m_Mesh, &desc.m_Material, &desc.m_Icon, &desc.m_IconHover})
    {
        WriteGameString(m_File, *text);
    }
    const SObjectStats& stats = desc.m_Stats;
    // Sixteen floats, 64 bytes: ten from the stats, then six bonuses taken from the component's
    // getters. The gravity spring is always written, though files before version 11 lack it.
    for (const float value :
         {stats.m_Weight, stats.m_Engine, stats.m_ControlSpeed, stats.m_Shield, stats.m_ShieldRegen,
          stats.m_Battery, stats.m_BatteryRegen, stats.m_Gravity, stats.m_GravityLength,
          stats.m_GravitySpring, component.GetShieldBonus(), component.GetShieldRegenBonus(),
          component.GetBatteryBonus(), component.GetBatteryRegenBonus(), component.GetSpeedBonus(),
          component.GetWeaponRateBonus()})
    {
        m_File.WriteFloat(value);
    }
    WriteKindPart(component);
}

// Goes by the object's class and not by m_Kind, so the two must agree for the record to be read
// back. A component of another class adds nothing after the shared part.
void CCampaignWriter::WriteKindPart(const CComponent& component)
{
    if (const auto* const hull = dynamic_cast<const CHullComponent*>(&component))
    {
        // The count precedes the sockets, and the loop runs to the same getter, so the two match.
        m_File.WriteUInt(static_cast<uint32_t>(hull->GetSocketCount()));
        for (int32_t i = 0; i < hull->GetSocketCount(); ++i)
        {
            const SSocketDesc& socket = *hull->GetSocket(i);
            // Each location is paired with its preview, X before Y, and not grouped as two points.
            // With the size and type a socket takes six words, 24 bytes.
            for (const float value :
                 {socket.m_LocationX, socket.m_PreviewX, socket.m_LocationY, socket.m_PreviewY})
            {
                m_File.WriteFloat(value);
            }
            m_File.WriteUInt(static_cast<uint32_t>(socket.m_Size));
            m_File.WriteUInt(socket.m_Type);
        }
    }
    else if (const auto* const turret = dynamic_cast<const CTurretComponent*>(&component))
    {
        m_File.WriteUInt(static_cast<uint32_t>(turret->GetWeaponType()));
        // Written even when it is zero, in which case the turret's part ends here.
        m_File.WriteUInt(static_cast<uint32_t>(turret->GetCannonCount()));
        for (int32_t i = 0; i < turret->GetCannonCount(); ++i)
        {
            const SCannonDesc& cannon = *turret->GetCannon(i);
            // Eleven floats, two colours and four more floats make 17 words, 68 bytes, before the
            // gravity flag. The colours lie between the floats, which is why there are two loops.
            for (const float value : {cannon.m_OffsetX, cannon.m_OffsetY, cannon.m_Orientation, cannon.m_Rate,
                                      cannon.m_Speed, cannon.m_StartEnergy, cannon.m_ContEnergy,
                                      cannon.m_Life, cannon.m_Strength, cannon.m_Size1, cannon.m_Size2})
            {
                m_File.WriteFloat(value);
            }
            m_File.WriteUInt(cannon.m_Color1);
            m_File.WriteUInt(cannon.m_Color2);
            for (const float value : {cannon.m_ExpLife, cannon.m_ExpSize, cannon.m_Delay, cannon.m_Weight})
            {
                m_File.WriteFloat(value);
            }
            // Always written, though layouts before version 10 lack it. It must stay between the
            // floats and the two equations.
            WriteGameFlag(m_File, cannon.m_Gravity);
            WriteGameString(m_File, cannon.m_EquationX);
            WriteGameString(m_File, cannon.m_EquationY);
        }
    }
    else if (const auto* const artifact = dynamic_cast<const CActiveArtifactComponent*>(&component))
    {
        // There is one ability, so no count is written: the ability number and six floats, 28
        // bytes in all.
        const SAbilityDesc& ability = artifact->GetAbility();
        m_File.WriteUInt(static_cast<uint32_t>(ability.m_Ability));
        for (const float value : {ability.m_Strength, ability.m_Radius, ability.m_Duration,
                                  ability.m_Cooldown, ability.m_StartEnergy, ability.m_ContinueEnergy})
        {
            m_File.WriteFloat(value);
        }
    }
}
