/*
 * Turns the game's objects into the records of a mission file's object list. Each record opens
 * with a common head, whose type tag tells which kind of object follows; matter objects then add
 * placement, stats, flags and the parts of their kind, and connectors add their two ends and their
 * constraint. Fields carry no names or sizes of their own, so the order of the write calls is the
 * format, and a change to it has to be matched where the records are read.
 */
#include "MissionSave/MissionObjectWriter.h"

#include "Component/TurretComponent.h"
#include "Connector/Connector.h"
#include "Core/Game.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "File/FsFile.h"
#include "GameObject/DoorInterface.h"
#include "Item/Item.h"
#include "Physics/SpringConstraint.h"
#include "Ship/Ship.h"

namespace
{

void WritePoint(Corvath::FsFile& file, const Corvath::Vector3& point)
{
    file.WriteFloat(point.x);
    file.WriteFloat(point.y);
    file.WriteFloat(point.z);
}

// Common to all objects, and the whole record of one that is neither matter nor a connector. The
// type tag comes first because later parts of the record depend on it.
void WriteHead(Corvath::FsFile& file, const IGameObject& object)
{
    file.WriteUInt(object.GetTypeTag());
    file.WriteUInt(object.GetDefinitionId());
    file.WriteUInt(object.GetID());
    WriteGameString(file, object.GetName());
    WriteGameFlag(file, object.GetAutoActivation());
    file.WriteFloat(object.GetStartDistance());
    file.WriteFloat(object.GetEndDistance());
    file.WriteUInt(object.GetGhostMask());
    file.WriteUInt(object.GetDifficultyMask());
    file.WriteUInt(object.GetPlayersMask());
    WriteGameFlag(file, object.GetListDisplay());
}

// Each value is written even when its "use default" flag is set, so the block has the same layout
// for every object. Base stats are stored here, while shield life and battery also store the
// object's present amount, each after its base value.
void WriteStats(Corvath::FsFile& file, const IMatterObject& object)
{
    const SObjectStats& stats = object.GetBaseStats();
    WriteGameFlag(file, object.GetStatsScaling());
    WriteGameFlag(file, object.GetUseDefaultWeight());
    file.WriteFloat(stats.m_Weight);
    WriteGameFlag(file, object.GetUseDefaultEngine());
    file.WriteFloat(stats.m_Engine);
    WriteGameFlag(file, object.GetUseDefaultControl());
    file.WriteFloat(stats.m_ControlSpeed);
    WriteGameFlag(file, object.GetUseDefaultShield());
    file.WriteFloat(stats.m_Shield);
    // An object whose shield may not reach zero here is never stored as dead.
    file.WriteFloat(object.ShipLifeValue());
    WriteGameFlag(file, object.GetUseDefaultBattery());
    file.WriteFloat(stats.m_Battery);
    file.WriteFloat(object.GetBattery());
    file.WriteFloat(stats.m_ShieldRegen);
    file.WriteFloat(stats.m_BatteryRegen);
}

// The braced list fixes the order of the thirteen flags; a new one put in the middle would shift
// all that follow.
void WriteFlags(Corvath::FsFile& file, const IMatterObject& object)
{
    for (const bool flag :
         {object.GetCollideDamage(), object.GetInfiniteShield(), object.GetInfiniteBattery(),
          object.IsVisible(), object.IsGravityable(), object.GetAllowLock(), object.GetCollision(),
          object.IsDynamic(), object.GetHealthBarVisible(), object.GetGravityCentre(),
          object.GetMultiGravity(), object.GetDeathExplode(), object.GetDropInPlace()})
    {
        WriteGameFlag(file, flag);
    }
    file.WriteFloat(object.GetMaxSway());
    file.WriteFloat(object.GetMoneyDropRate());
    // The signed amounts go out as their 32-bit pattern, so -1 is stored as 4294967295.
    file.WriteUInt(static_cast<uint32_t>(object.GetMoneyDropMin()));
    file.WriteUInt(static_cast<uint32_t>(object.GetMoneyDropMax()));
    WriteGameFlag(file, object.GetSparkles());
    file.WriteUInt(object.GetSparkleColor());
    file.WriteFloat(object.GetSparkleSize());
}

// Values are grouped by type only where they are neighbours in the record, hence two float loops
// around the colours. The record ends in two strings, so cannons differ in length and cannot be
// skipped by a fixed step.
void WriteCannon(Corvath::FsFile& file, const SCannonDesc& cannon)
{
    for (const float value :
         {cannon.m_OffsetX, cannon.m_OffsetY, cannon.m_Orientation, cannon.m_Rate, cannon.m_Speed,
          cannon.m_Life, cannon.m_Strength, cannon.m_Size1, cannon.m_Size2})
    {
        file.WriteFloat(value);
    }
    for (const uint32_t colour :
         {cannon.m_Color1, cannon.m_Color2, cannon.m_ControlColor1, cannon.m_ControlColor2})
    {
        file.WriteUInt(colour);
    }
    for (const float value : {cannon.m_ExpLife, cannon.m_ExpSize, cannon.m_Delay, cannon.m_Weight})
    {
        file.WriteFloat(value);
    }
    WriteGameFlag(file, cannon.m_Gravity);
    WriteGameFlag(file, cannon.m_ExpAlly);
    file.WriteFloat(cannon.m_MaxVelocity);
    file.WriteFloat(cannon.m_MinVelocity);
    WriteGameFlag(file, cannon.m_AdjustSize);
    WriteGameString(file, cannon.m_EquationX);
    WriteGameString(file, cannon.m_EquationY);
}

// Counts come before what they count, at both levels. Two turrets with 3 and 1 cannons give: 2,
// then type, group, 3 and three cannons, then type, group, 1 and one cannon.
void WriteTurrets(Corvath::FsFile& file, const CShip& ship)
{
    file.WriteUInt(static_cast<uint32_t>(ship.GetTurretCount()));
    for (int32_t i = 0; i < ship.GetTurretCount(); ++i)
    {
        const CTurretComponent& turret = *ship.GetTurret(i);
        file.WriteUInt(static_cast<uint32_t>(turret.GetWeaponType()));
        file.WriteUInt(static_cast<uint32_t>(turret.GetFireGroup()));
        file.WriteUInt(static_cast<uint32_t>(turret.GetCannonCount()));
        for (int32_t c = 0; c < turret.GetCannonCount(); ++c)
        {
            WriteCannon(file, *turret.GetCannon(c));
        }
    }
}

void WriteMatter(Corvath::FsFile& file, IMatterObject& object)
{
    file.WriteUInt(object.GetCollideGroup());
    file.WriteUInt(object.GetCollideTarget());
    WritePoint(file, object.GetPosition());
    file.WriteFloat(object.GetOrientation());
    file.WriteFloat(object.GetScale());
    WriteStats(file, object);
    WriteFlags(file, object);
    // Only a door has this flag in its record; other objects go straight on to the forces, with
    // nothing in its place.
    if (const IDoor* const door = object.AsDoor())
    {
        WriteGameFlag(file, door->IsOpen());
    }
    file.WriteUInt(object.GetOwnForces());
    file.WriteUInt(object.GetForces());
    const auto* const ship = dynamic_cast<const CShip*>(&object);
    // Both the tag and the class must agree. The tag is what the file holds, so turrets are
    // written only where it announces a ship; a CShip under another tag stores none. The item's
    // life below follows the same rule.
    if (object.GetTypeTag() == kTagShip && ship != nullptr)
    {
        WriteTurrets(file, *ship);
    }
    WriteGameString(file, object.GetAIScriptName());
    const auto* const item = dynamic_cast<const CItem*>(&object);
    if (object.GetTypeTag() == kTagItem && item != nullptr)
    {
        file.WriteFloat(item->GetLife());
    }
}

// An end without an object is stored as id 0 but still writes its anchor, so both ends take the
// same space.
void WriteConnector(Corvath::FsFile& file, CConnector& connector)
{
    const IMatterObject* const first = connector.GetObjectA();
    const IMatterObject* const second = connector.GetObjectB();
    file.WriteUInt(first != nullptr ? first->GetID() : 0);
    WritePoint(file, connector.GetWorldAnchorA());
    file.WriteUInt(second != nullptr ? second->GetID() : 0);
    WritePoint(file, connector.GetWorldAnchorB());
    // The tail depends on the constraint: a spring stores one float, its stiffness, and returns;
    // other constraints store a world anchor of three floats.
    if (const auto* const spring = dynamic_cast<const Corvath::CSpringConstraint*>(connector.GetConstraint()))
    {
        file.WriteFloat(spring->GetStiffness());
        return;
    }
    Corvath::Vector3 anchor;
    connector.GetConstraint()->GetWorldAnchor(anchor);
    WritePoint(file, anchor);
}

} // namespace

void WriteMissionObjects(Corvath::FsFile& file, const CGame& game)
{
    const auto count = static_cast<uint32_t>(game.GetObjectCount());
    CIndexedListWriter list(file, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        IGameObject& object = *game.GetObjectAt(static_cast<int32_t>(i));
        list.BeginEntry(i);
        WriteHead(file, object);
        // Matter is tried first, then connectors; an object that is neither keeps just its head,
        // so entry i of the list still stands for object i of the game.
        if (IMatterObject* const matter = AsPhysical(&object))
        {
            WriteMatter(file, *matter);
        }
        else if (auto* const connector = dynamic_cast<CConnector*>(&object))
        {
            WriteConnector(file, *connector);
        }
    }
}
