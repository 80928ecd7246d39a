// The campaign's own component definitions: the record every kind shares, then what a hull, a turret and
// an active artifact add. An unknown kind fails the load.

#include "CampaignLoad/CampaignReader.h"

#include "Campaign/Campaign.h"
#include "CampaignLoad/CampaignLayout.h"
#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Component/TurretComponent.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "Toolbox/Log.h"

#include <array>

namespace
{

const Corvath::LogSource kLog{0x2A4, "Source/CampaignLoad/CampaignComponentReader"};

// Upper bounds for the counts stored in the file; each goes to ReadCount together with the least
// size of one entry.
constexpr uint32_t kComponentLimit = 10000;
constexpr uint32_t kSocketLimit = 1000;
constexpr uint32_t kCannonLimit = 1000;
// Kind, id, flag, size, cost, six strings of at least their NUL and fifteen floats; and the gravity spring
// where the layout has it.
constexpr uint64_t kLeastComponentBytes = 5 * 4 + 6 + 15 * 4;
// Four floats, the size and the type. A socket has no strings or optional fields, so these 24
// bytes are its exact size, not a minimum.
constexpr uint64_t kSocketBytes = uint64_t{6} * 4;
// Fifteen floats, two colours and two strings of at least their NUL; and the gravity flag where the layout
// has it.
constexpr uint64_t kLeastCannonBytes = 15 * 4 + 2 * 4 + 2;
constexpr uint64_t kWordBytes = 4;
// The bonus entries the record stores, in record order.
constexpr std::array<int32_t, 6> kStoredBonuses = {kBonusShield,       kBonusShieldRegen, kBonusBattery,
                                                   kBonusBatteryRegen, kBonusSpeed,       kBonusWeaponRate};

// Fills the values in list order, so a caller's list is the order of the fields in the file and
// must not be rearranged. On a failed read the values before it are already written.
bool ReadFloats(Corvath::FsFile& file, std::initializer_list<float*> values)
{
    for (float* const value : values)
    {
        if (!file.ReadFloat(*value))
        {
            return false;
        }
    }
    return true;
}

// Reads the part that every kind of component shares. It returns false without a message;
// ReadComponent reports the failure.
bool ReadDesc(Corvath::FsFile& file, const SCampaignLayout& layout, SComponentDesc& desc)
{
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t cost = 0;
    if (!file.ReadUInt(id) || !ReadGameFlag(file, desc.m_Available) || !file.ReadUInt(size) ||
        !file.ReadUInt(cost))
    {
        return false;
    }
    desc.m_Id = static_cast<int32_t>(id);
    desc.m_Size = static_cast<int32_t>(size);
    // A stored cost above the signed range is capped, so 3000000000 becomes 2147483647 and not a
    // negative price. The id and the size are converted without a cap.
    desc.m_Cost = static_cast<int32_t>(std::min<uint32_t>(cost, INT32_MAX));
    for (std::string* const text :
         {&desc.m_Name, &desc.m_Description, &desc.m_Mesh, &desc.m_Material, &desc.m_Icon, &desc.m_IconHover})
    {
        if (!ReadGameString(file, *text))
        {
            return false;
        }
    }
    SObjectStats& stats = desc.m_Stats;
    if (!ReadFloats(file, {&stats.m_Weight, &stats.m_Engine, &stats.m_ControlSpeed, &stats.m_Shield,
                           &stats.m_ShieldRegen, &stats.m_Battery, &stats.m_BatteryRegen, &stats.m_Gravity,
                           &stats.m_GravityLength}))
    {
        return false;
    }
    // Files whose layout lacks the spring get the default; where the layout has it, the next read
    // overwrites this value.
    stats.m_GravitySpring = kDefaultGravitySpring;
    if (layout.m_GravitySpring && !file.ReadFloat(stats.m_GravitySpring))
    {
        return false;
    }
    // The file holds only the values. The ids come from the table, so its order is part of the
    // format, and a change to it would assign values to the wrong bonuses.
    for (const int32_t bonus : kStoredBonuses)
    {
        SBonusEntry entry;
        entry.m_Id = bonus;
        if (!file.ReadFloat(entry.m_Value))
        {
            return false;
        }
        // Added whatever the value, so a fully read description gains six entries even where the
        // file stores zeros.
        desc.m_Bonuses.push_back(entry);
    }
    return true;
}

} // namespace

// Replaces the campaign's component definitions with those of the file. A count that ReadCount
// refuses leaves the old ones in place; a failure further on leaves the definitions read so far,
// and the false result tells the caller that the list is incomplete.
bool CCampaignReader::ReadComponents()
{
    uint32_t count = 0;
    // The least size is 20 + 6 + 60 = 86 bytes, or 90 where the layout stores the gravity spring.
    if (!ReadCount(count, kComponentLimit,
                   kLeastComponentBytes + (m_Layout->m_GravitySpring ? kWordBytes : 0),
                   "component definitions"))
    {
        return false;
    }
    // Both lists are emptied together, so no starting components remain from the definitions being
    // replaced.
    m_Campaign.m_StartingComponents.clear();
    m_Campaign.m_Components.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        std::unique_ptr<CComponent> component = ReadComponent();
        if (component == nullptr)
        {
            return false;
        }
        m_Campaign.m_Components.push_back(std::move(component));
    }
    return true;
}

// Reads one definition: the kind, the shared record, then whatever that kind adds. Null means
// failure and makes ReadComponents stop.
std::unique_ptr<CComponent> CCampaignReader::ReadComponent()
{
    uint32_t kind = 0;
    SComponentDesc desc;
    if (!m_File.ReadUInt(kind) || !ReadDesc(m_File, *m_Layout, desc))
    {
        Fail("a component definition is cut short");
        return nullptr;
    }
    // Some kinds create their component before its own part is read, so success is kept apart in a
    // flag and decides at the end whether the component is handed out.
    std::unique_ptr<CComponent> component;
    bool read = true;
    switch (kind)
    {
    case kComponentHull:
    {
        // Kept under its own type until ReadHull has filled it, then moved into the base pointer;
        // the turret and the artifact go the same way.
        auto hull = std::make_unique<CHullComponent>(desc);
        read = ReadHull(*hull);
        component = std::move(hull);
        break;
    }
    case kComponentTurret:
    {
        auto turret = std::make_unique<CTurretComponent>(desc, 0);
        read = ReadTurret(*turret);
        component = std::move(turret);
        break;
    }
    case kComponentActiveArtifact:
    {
        // Starts with an empty ability, which ReadArtifact fills in place through GetAbility.
        auto artifact = std::make_unique<CActiveArtifactComponent>(desc, SAbilityDesc{});
        read = ReadArtifact(*artifact);
        component = std::move(artifact);
        break;
    }
    // This kind and the three below add nothing to the shared record, so the component is complete
    // and returned at once.
    case kComponentEngine:
        return std::make_unique<CPlainComponent<kComponentEngine>>(desc);
    case kComponentShield:
        return std::make_unique<CPlainComponent<kComponentShield>>(desc);
    case kComponentBattery:
        return std::make_unique<CPlainComponent<kComponentBattery>>(desc);
    case kComponentPassiveArtifact:
        return std::make_unique<CPlainComponent<kComponentPassiveArtifact>>(desc);
    // The record carries no length of its own, so the reader cannot tell where an unknown kind
    // ends and cannot skip to the next component.
    default:
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Campaign file: component %d has the unknown kind %u", desc.m_Id, kind);
        return nullptr;
    }
    // When the kind's own part failed, the half-filled component is destroyed here and never
    // reaches the campaign.
    return read ? std::move(component) : nullptr;
}

// Adds the sockets straight to the hull, so a failure midway leaves some of them there;
// ReadComponent then drops the whole hull.
bool CCampaignReader::ReadHull(CHullComponent& hull)
{
    uint32_t count = 0;
    if (!ReadCount(count, kSocketLimit, kSocketBytes, "hull sockets"))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        SSocketDesc& socket = hull.AddSocket();
        uint32_t size = 0;
        // The file interleaves the two positions: location x, preview x, location y, preview y.
        // Listing them in pairs would swap the coordinates.
        if (!ReadFloats(m_File,
                        {&socket.m_LocationX, &socket.m_PreviewX, &socket.m_LocationY, &socket.m_PreviewY}) ||
            !m_File.ReadUInt(size) || !m_File.ReadUInt(socket.m_Type))
        {
            return Fail("a hull socket is cut short");
        }
        socket.m_Size = static_cast<int32_t>(size);
    }
    // Runs once, after the loop, when all the sockets have their locations.
    hull.SpreadStackedSockets();
    return true;
}

// Reads the weapon type, then a count and that many cannons. As with a hull, a turret that fails
// midway is dropped by ReadComponent.
bool CCampaignReader::ReadTurret(CTurretComponent& turret)
{
    uint32_t weaponType = 0;
    uint32_t count = 0;
    if (!m_File.ReadUInt(weaponType))
    {
        return Fail("a turret is cut short");
    }
    turret.SetWeaponType(static_cast<int32_t>(weaponType));
    // A cannon takes at least 60 + 8 + 2 = 70 bytes, or 74 where the layout stores its gravity
    // flag.
    if (!ReadCount(count, kCannonLimit, kLeastCannonBytes + (m_Layout->m_CannonGravity ? kWordBytes : 0),
                   "cannons"))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        // Made afresh for each cannon: where the layout has no gravity flag the field keeps its
        // initial value and takes nothing over from the cannon before.
        SCannonDesc cannon;
        // The operators evaluate from left to right and stop at the first failure, so this
        // condition is also the field order of the file. The optional gravity flag lies between
        // the weight and the two equations.
        if (!ReadFloats(m_File, {&cannon.m_OffsetX, &cannon.m_OffsetY, &cannon.m_Orientation, &cannon.m_Rate,
                                 &cannon.m_Speed, &cannon.m_StartEnergy, &cannon.m_ContEnergy, &cannon.m_Life,
                                 &cannon.m_Strength, &cannon.m_Size1, &cannon.m_Size2}) ||
            !m_File.ReadUInt(cannon.m_Color1) || !m_File.ReadUInt(cannon.m_Color2) ||
            !ReadFloats(m_File, {&cannon.m_ExpLife, &cannon.m_ExpSize, &cannon.m_Delay, &cannon.m_Weight}) ||
            (m_Layout->m_CannonGravity && !ReadGameFlag(m_File, cannon.m_Gravity)) ||
            !ReadGameString(m_File, cannon.m_EquationX) || !ReadGameString(m_File, cannon.m_EquationY))
        {
            return Fail("a cannon is cut short");
        }
        turret.InsertCannon(cannon, -1);
    }
    return true;
}

// Writes into the artifact's own ability through the reference, so nothing has to be handed back
// on success.
bool CCampaignReader::ReadArtifact(CActiveArtifactComponent& artifact)
{
    SAbilityDesc& ability = artifact.GetAbility();
    // Held unsigned until it is checked, so a stored 0xFFFFFFFF counts as beyond the table and
    // becomes kAbilityNone instead of passing as -1.
    uint32_t kind = 0;
    if (!m_File.ReadUInt(kind) ||
        !ReadFloats(m_File, {&ability.m_Strength, &ability.m_Radius, &ability.m_Duration, &ability.m_Cooldown,
                             &ability.m_StartEnergy, &ability.m_ContinueEnergy}))
    {
        return Fail("an active artifact is cut short");
    }
    // Abilities outside the table do nothing.
    ability.m_Ability = kind <= kAbilityOverdrive ? static_cast<int32_t>(kind) : kAbilityNone;
    return true;
}
