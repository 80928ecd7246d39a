/*
 * Turns the object records of a mission file into live game objects in two passes. The first seeks
 * to each record of the offset table, reads the shared head and then builds either a matter
 * object, which enters the game at once, or a connector, which waits in m_Kept. The second pass
 * runs only when every record has been read: it resolves the ids the connectors stored and adds
 * them to the game. Fields carry no tags or lengths, so each read must follow what m_Layout says
 * this version stores; one field too many or too few shifts the rest of that record.
 */
#include "MissionLoad/MissionObjectReader.h"

#include "Component/TurretComponent.h"
#include "Connector/BasicHingeConnector.h"
#include "Connector/HingeConnector.h"
#include "Connector/SpringConnector.h"
#include "Core/Game.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "Core/ObjectFactory.h"
#include "File/FsFile.h"
#include "GameObject/DoorInterface.h"
#include "Item/Item.h"
#include "Physics/SpringConstraint.h"
#include "Ship/Ship.h"
#include "Toolbox/Log.h"

#include <array>
#include <cmath>

namespace
{

const Corvath::LogSource kLog{0x300, "Source/MissionLoad/MissionObjectReader"};

// A ship's turrets and a turret's cannons: more than a hull's sockets and a turret's barrels ever hold.
constexpr uint32_t kTurretLimit = 64;
constexpr uint32_t kCannonLimit = 64;
// Weapon type, fire group and cannon count.
constexpr uint64_t kTurretHeadBytes = 12;

// A short read and a NaN or infinity give the same false, so callers report both with one message.
bool ReadFinite(Corvath::FsFile& file, float& value)
{
    return file.ReadFloat(value) && std::isfinite(value);
}

// The least bytes of one cannon: its words and the NULs of its two equations.
uint64_t LeastCannonBytes(const SObjectRecordLayout& layout)
{
    // The 17 fixed words are nine floats, four colours and four more floats, as ReadCannons reads
    // them. A version with every optional field has 22 words, so at least 4 * 22 + 2 = 90 bytes;
    // one with none has 70. A field added to ReadCannons must be counted here too.
    const uint64_t words = 17 + (layout.m_CannonGravity ? 1 : 0) + (layout.m_CannonExplosionAlly ? 1 : 0) +
                           (layout.m_CannonVelocities ? 3 : 0);
    return 4 * words + 2;
}

// Null means a tag that is no connector or one this version does not have, and the caller skips
// the record. The new object comes with its creation reference, which the caller has to adopt.
CConnector* MakeConnector(const uint32_t tag, const SObjectRecordLayout& layout)
{
    if (tag == kTagSpringConnector && layout.m_Springs)
    {
        return new CSpringConnector();
    }
    if (tag == kTagHingeConnector && layout.m_Hinges)
    {
        return new CHingeConnector();
    }
    if (tag == kTagBasicHingeConnector && layout.m_BasicHinges)
    {
        return new CBasicHingeConnector();
    }
    return nullptr;
}

// The objects a connector end names: none for 0, for an id of nothing and for what is not matter.
IMatterObject* EndObject(const CGame& game, const uint32_t id)
{
    return id != 0 ? AsPhysical(game.GetObject(id)) : nullptr;
}

} // namespace

// The version is turned into a layout once, and every later choice asks that layout. The factory
// may be null: each matter record is then skipped with a warning.
CMissionObjectReader::CMissionObjectReader(CGame& game, IObjectFactory* const factory, Corvath::FsFile& file,
                                           const uint32_t version)
    : m_Game(game), m_Factory(factory), m_File(file), m_Layout(version)
{
}

// Returns false so that a caller can log and give up in one statement. The byte logged is where
// reading stopped, not where the record began.
bool CMissionObjectReader::Fail(const char* what) const
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Mission file: %s at byte %llu", what, static_cast<unsigned long long>(m_File.Tell()));
    return false;
}

// Expects the file to stand at the start of the object table. False means that the section was
// given up; a record that was merely skipped does not change the result.
bool CMissionObjectReader::Read()
{
    std::vector<uint32_t> offsets;
    if (!ReadIndexedListTable(m_File, static_cast<uint32_t>(CGame::kObjectLimit), offsets))
    {
        return Fail("the object table does not fit");
    }
    // Each record is reached by its own offset from the start of the file, so a skipped record may
    // leave its remaining bytes unread without disturbing the next one.
    for (const uint32_t offset : offsets)
    {
        if (!ReadRecord(offset))
        {
            // The kept connectors never entered the game: letting go of them deletes them.
            m_Kept.clear();
            return false;
        }
    }
    // A connector may come before the objects it joins, so ids can be looked up only now.
    LinkConnectors();
    return true;
}

bool CMissionObjectReader::ReadRecord(const uint32_t offset)
{
    m_File.Seek(offset, Corvath::FS_SEEK_START);
    SHead head;
    if (!ReadHead(head))
    {
        return Fail("an object record's head is cut short");
    }
    // The tag alone decides the shape of what follows the head. Every tag that is not matter goes
    // to ReadConnector, which also deals with the kinds it does not know.
    if (IsMatterTag(head.m_Tag))
    {
        return ReadMatter(head);
    }
    return ReadConnector(head);
}

// The operands stand in file order and the chain stops at the first failed read. A field this
// version lacks takes no bytes and keeps its default from SHead, such as true for m_EditorDisplay.
bool CMissionObjectReader::ReadHead(SHead& head)
{
    return m_File.ReadUInt(head.m_Tag) && m_File.ReadUInt(head.m_Definition) && m_File.ReadUInt(head.m_Id) &&
           ReadGameString(m_File, head.m_Name) && ReadGameFlag(m_File, head.m_AutoActivation) &&
           m_File.ReadFloat(head.m_StartDistance) &&
           (!m_Layout.m_DeactivationDistance || m_File.ReadFloat(head.m_EndDistance)) &&
           m_File.ReadUInt(head.m_Ghost) && m_File.ReadUInt(head.m_Difficulty) &&
           m_File.ReadUInt(head.m_Players) &&
           (!m_Layout.m_EditorDisplay || ReadGameFlag(m_File, head.m_EditorDisplay));
}

// Fields the version does not store are left alone, so the object keeps its own end distance and
// list display instead of taking the defaults of SHead. The id has to be set before AddObject,
// which turns away a second object of the same id.
void CMissionObjectReader::ApplyHead(const SHead& head, IGameObject& object) const
{
    object.SetID(head.m_Id);
    object.SetName(head.m_Name);
    object.SetAutoActivation(head.m_AutoActivation);
    object.SetStartDistance(head.m_StartDistance);
    if (m_Layout.m_DeactivationDistance)
    {
        object.SetEndDistance(head.m_EndDistance);
    }
    object.SetGhost(head.m_Ghost);
    object.SetDifficulty(head.m_Difficulty);
    object.SetPlayers(head.m_Players);
    if (m_Layout.m_EditorDisplay)
    {
        object.SetListDisplay(head.m_EditorDisplay);
    }
}

bool CMissionObjectReader::ReadConnector(const SHead& head)
{
    SKeptConnector kept;
    // Adopt takes over the creation reference without adding one, so a connector whose read fails
    // below is deleted together with kept.
    kept.m_Connector = Corvath::CountedPtr<CConnector>::Adopt(MakeConnector(head.m_Tag, m_Layout));
    if (kept.m_Connector == nullptr)
    {
        // Support objects of other kinds are not kept in mission files.
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Mission file: object %u of kind 0x%08X is skipped", head.m_Id, head.m_Tag);
        return true;
    }
    ApplyHead(head, *kept.m_Connector);
    if (!ReadConnectorEnds(kept))
    {
        return Fail("a connector is cut short or holds a number that is not finite");
    }
    m_Kept.push_back(std::move(kept));
    return true;
}

// A record holds first id, first anchor, second id and second anchor, 32 bytes in all, then 4
// bytes of stiffness for a spring or 12 bytes of world anchor for the rest.
bool CMissionObjectReader::ReadConnectorEnds(SKeptConnector& kept)
{
    if (!m_File.ReadUInt(kept.m_First) || !ReadPoint(kept.m_FirstAnchor) || !m_File.ReadUInt(kept.m_Second) ||
        !ReadPoint(kept.m_SecondAnchor))
    {
        return false;
    }
    // The constraint decides here which tail is read, while LinkConnectors decides by tag whether
    // to use the world anchor. The two must agree: a spring leaves m_WorldAnchor unread.
    if (auto* const spring = dynamic_cast<Corvath::CSpringConstraint*>(kept.m_Connector->GetConstraint()))
    {
        float stiffness = 0.0f;
        if (!ReadFinite(m_File, stiffness))
        {
            return false;
        }
        spring->SetStiffness(stiffness);
        // The rest length is not stored but taken from the two anchors as read: (0, 0, 0) and (3,
        // 4, 0) give 5.
        spring->SetRestLength(Corvath::Vector3::Distance(kept.m_FirstAnchor, kept.m_SecondAnchor));
        return true;
    }
    return ReadPoint(kept.m_WorldAnchor);
}

bool CMissionObjectReader::ReadPoint(Corvath::Vector3& point)
{
    return ReadFinite(m_File, point.x) && ReadFinite(m_File, point.y) && ReadFinite(m_File, point.z);
}

// The object is filled completely before it enters the game. An unknown or mismatched definition
// costs only this object, whereas a short read ends the whole section.
bool CMissionObjectReader::ReadMatter(const SHead& head)
{
    uint32_t group = kDefaultCollideGroup;
    uint32_t targets = kDefaultCollideTarget;
    // These words precede the placement in the record, so they are read before the object exists
    // and set on it later. Versions without them use the default group and target.
    if (m_Layout.m_CollisionBits && (!m_File.ReadUInt(group) || !m_File.ReadUInt(targets)))
    {
        return Fail("an object's collision bits are cut short");
    }
    // This reference keeps the object alive while it is filled. On every early return it is the
    // one that lets the object go.
    const auto made = Corvath::CountedPtr<IGameObject>::Adopt(
        m_Factory != nullptr ? m_Factory->CreateObject(head.m_Definition) : nullptr);
    IMatterObject* const object = AsPhysical(made.Get());
    if (object == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Mission file: object %u of definition 0x%08X is not known and is skipped",
                           head.m_Id, head.m_Definition);
        return true;
    }
    // ReadMatterFields relies on this check, because it reads turrets or an item's life according
    // to the stored tag and the object's class together.
    if (object->GetTypeTag() != head.m_Tag)
    {
        // The record's shape follows its kind: a definition of another kind cannot take its values.
        Corvath::Log2Write(
            Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
            "Mission file: object %u of kind 0x%08X has a definition of kind 0x%08X and is skipped",
            head.m_Id, head.m_Tag, object->GetTypeTag());
        return true;
    }
    ApplyHead(head, *object);
    object->SetCollideGroup(group);
    object->SetCollideTarget(targets);
    // No message is added here, since ReadMatterFields has already logged what failed.
    if (!ReadMatterFields(head.m_Tag, *object))
    {
        return false;
    }
    // A refused object is dropped when made goes out of scope, and the first one of that id stays.
    // Connectors naming the id are then attached to the first.
    if (!m_Game.AddObject(object))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Mission file: a second object %u is skipped", head.m_Id);
    }
    return true;
}

// The steps follow the record: placement, stats, flags, door state, forces, turrets, AI script,
// item life. They cannot be reordered, because each begins where the one before it stopped
// reading.
bool CMissionObjectReader::ReadMatterFields(const uint32_t tag, IMatterObject& object)
{
    if (!ReadPlacement(object))
    {
        return Fail("an object's place is cut short or not finite");
    }
    if (!ReadStats(object) || !ReadFlags(object))
    {
        return Fail("an object's values are cut short");
    }
    bool open = false;
    IDoor* const door = object.AsDoor();
    // The state is in the record only for doors, so whether its bytes are read depends on the
    // object made from the definition.
    if (door != nullptr && m_Layout.m_SwayDoorForceLife)
    {
        if (!ReadGameFlag(m_File, open))
        {
            return Fail("a door's state is cut short");
        }
        door->SetOpen(open);
    }
    uint32_t force = 0;
    uint32_t current = 0;
    if (!m_File.ReadUInt(force) || (m_Layout.m_SwayDoorForceLife && !m_File.ReadUInt(current)))
    {
        return Fail("an object's force is cut short");
    }
    object.SetOwnForces(force);
    // Newer records store the object's own forces and then its current ones. Older records have a
    // single word, which serves as both.
    object.SetForces(m_Layout.m_SwayDoorForceLife ? current : force);
    auto* const ship = dynamic_cast<CShip*>(&object);
    // A version without turret records skips this call, and the ship keeps the turrets it was made
    // with.
    if (tag == kTagShip && ship != nullptr && m_Layout.m_Turrets && !ReadTurrets(*ship))
    {
        return Fail("a ship's turrets are cut short or more than the file holds");
    }
    std::string script;
    if (!ReadGameString(m_File, script))
    {
        return Fail("an object's AI script is cut short");
    }
    object.SetAIScript(script);
    auto* const item = dynamic_cast<CItem*>(&object);
    if (tag == kTagItem && item != nullptr && m_Layout.m_SwayDoorForceLife)
    {
        float life = 0.0f;
        if (!m_File.ReadFloat(life))
        {
            return Fail("an item's life is cut short");
        }
        item->SetLife(life);
    }
    return true;
}

bool CMissionObjectReader::ReadPlacement(IMatterObject& object)
{
    Corvath::Vector3 place;
    float angle = 0.0f;
    float scale = 0.0f;
    // All five numbers are read before the first setter runs, so a failure leaves the object's
    // place, angle and scale untouched.
    if (!ReadPoint(place) || !ReadFinite(m_File, angle) || !ReadFinite(m_File, scale))
    {
        return false;
    }
    object.SetPosition(place.x, place.y, place.z, true);
    object.SetOrientation(angle, true);
    object.SetScale(scale);
    return true;
}

bool CMissionObjectReader::ReadStats(IMatterObject& object)
{
    // This full charge comes first so that stored values can replace it below. Where a default is
    // used, nothing later in this method overwrites it.
    if (m_Layout.m_FullBeforeStats)
    {
        object.SetShieldFraction(1.0f, false);
        object.SetBatteryFraction(1.0f, false);
    }
    if (m_Layout.m_HideHealthBar)
    {
        object.HideHealthBar();
    }
    bool scaling = false;
    if (!m_Layout.m_Stats)
    {
        // This older form has two floats where the stats would be. They are read and dropped only
        // to bring the file to the flags that follow.
        float unused = 0.0f;
        return m_File.ReadFloat(unused) && m_File.ReadFloat(unused);
    }
    if (!ReadGameFlag(m_File, scaling))
    {
        return false;
    }
    object.SetStatsScaling(scaling);
    // A copy of the base stats is edited, so an entry marked as default keeps the value it already
    // had. Starting from the effective stats would store scaled numbers as base ones.
    SObjectStats stats = object.GetBaseStats();
    bool useDefault[5] = {};
    float* const maxima[5] = {&stats.m_Weight, &stats.m_Engine, &stats.m_ControlSpeed, &stats.m_Shield,
                              &stats.m_Battery};
    float shield = 0.0f;
    float battery = 0.0f;
    // Each entry is a flag and a maximum; shield (3) and battery (4) are followed by their current
    // value, which makes 5 * 8 + 2 * 4 = 48 bytes. The maximum is read even when the flag says to
    // ignore it, as its bytes are there either way.
    for (size_t i = 0; i < 5; ++i)
    {
        float maximum = 0.0f;
        if (!ReadGameFlag(m_File, useDefault[i]) || !m_File.ReadFloat(maximum) ||
            (i == 3 && !m_File.ReadFloat(shield)) || (i == 4 && !m_File.ReadFloat(battery)))
        {
            return false;
        }
        if (!useDefault[i])
        {
            *maxima[i] = maximum;
        }
    }
    if (m_Layout.m_AllowLockAndRegens &&
        (!m_File.ReadFloat(stats.m_ShieldRegen) || !m_File.ReadFloat(stats.m_BatteryRegen)))
    {
        return false;
    }
    object.SetUseDefaultWeight(useDefault[0]);
    object.SetUseDefaultEngine(useDefault[1]);
    object.SetUseDefaultControl(useDefault[2]);
    object.SetUseDefaultShield(useDefault[3]);
    object.SetUseDefaultBattery(useDefault[4]);
    // The new maxima must be in place before the next call, which measures the stored shield and
    // battery against GetStats.
    object.SetStats(stats);
    ApplyShieldAndBattery(object, useDefault[3] ? std::nullopt : std::optional<float>(shield),
                          useDefault[4] ? std::nullopt : std::optional<float>(battery));
    return true;
}

void CMissionObjectReader::ApplyShieldAndBattery(IMatterObject& object, const std::optional<float> shield,
                                                 const std::optional<float> battery) const
{
    // The writer stores the shield and battery the object has, which stats scaling measures against the
    // scaled maxima: so are the shares, or every save would scale them once more.
    const SObjectStats& effective = object.GetStats();
    // A maximum of 0 counts as full, which avoids dividing by zero. With a base shield of 100
    // scaled to 200, a stored 150 gives 150 / 200 = 0.75; against the base it would give 1.5.
    const auto fraction = [](const float value, const float maximum)
    { return maximum > 0.0f ? value / maximum : 1.0f; };
    if (shield)
    {
        m_Layout.m_ShieldFractions ? object.SetShieldFraction(fraction(*shield, effective.m_Shield), false)
                                   : object.SetShield(*shield, false);
    }
    if (battery)
    {
        m_Layout.m_ShieldFractions ? object.SetBatteryFraction(fraction(*battery, effective.m_Battery), false)
                                   : object.SetBattery(*battery, false);
    }
}

// Everything is read before anything is set, so a short record changes none of these values.
// Setters for what the version does not store are skipped, because the false or 0 left in values
// would otherwise replace the object's own setting.
bool CMissionObjectReader::ReadFlags(IMatterObject& object)
{
    SMatterFlags values;
    if (!ReadFlagValues(values))
    {
        return false;
    }
    const std::array<bool, kFlagCount>& flags = values.m_Flags;
    if (m_Layout.m_MoneyAndSparkles)
    {
        object.SetCollideDamage(flags[kCollisionDamage]);
        object.SetGravityCentre(flags[kGravityCentre]);
        object.SetMultiGravity(flags[kMultiGravity]);
        object.SetMoneyDropRate(values.m_MoneyRate);
        object.SetMoneyDropMin(static_cast<int32_t>(values.m_MoneyMin));
        object.SetMoneyDropMax(static_cast<int32_t>(values.m_MoneyMax));
        object.SetSparkles(values.m_Sparkles);
        object.SetSparkleColor(values.m_SparkleColour);
        object.SetSparkleSize(values.m_SparkleSize);
    }
    object.SetInfiniteShield(flags[kInfiniteShield]);
    object.SetInfiniteBattery(flags[kInfiniteBattery]);
    object.SetVisible(flags[kVisible]);
    object.SetGravityable(flags[kGravity]);
    object.SetCollision(flags[kCollision]);
    if (m_Layout.m_AllowLockAndRegens)
    {
        object.SetAllowLock(flags[kAllowLock]);
    }
    if (m_Layout.m_Dynamic)
    {
        object.SetDynamic(flags[kDynamic]);
    }
    if (m_Layout.m_DisplayHealth)
    {
        object.SetHealthBarVisible(flags[kDisplayHealth]);
    }
    if (m_Layout.m_DeathAndDrop)
    {
        object.SetDeathExplode(flags[kDeathExplode]);
        object.SetDropInPlace(flags[kDropInPlace]);
    }
    if (m_Layout.m_SwayDoorForceLife)
    {
        object.SetMaxSway(values.m_MaxSway);
    }
    return true;
}

bool CMissionObjectReader::ReadFlagValues(SMatterFlags& values)
{
    // The entries match EFlag by position, so a new flag needs its entry at the same place in
    // both. A missing entry at the end would become false and its flag would never be read. With
    // every layout condition false, five flags are still read.
    const std::array<bool, kFlagCount> stored = {m_Layout.m_MoneyAndSparkles,
                                                 true,
                                                 true,
                                                 true,
                                                 true,
                                                 m_Layout.m_AllowLockAndRegens,
                                                 true,
                                                 m_Layout.m_Dynamic,
                                                 m_Layout.m_DisplayHealth,
                                                 m_Layout.m_MoneyAndSparkles,
                                                 m_Layout.m_MoneyAndSparkles,
                                                 m_Layout.m_DeathAndDrop,
                                                 m_Layout.m_DeathAndDrop};
    for (size_t i = 0; i < kFlagCount; ++i)
    {
        if (stored[i] && !ReadGameFlag(m_File, values.m_Flags[i]))
        {
            return false;
        }
    }
    // The sway and the money and sparkle group are independent of each other: a group the version
    // lacks passes as read without taking any bytes.
    return (!m_Layout.m_SwayDoorForceLife || m_File.ReadFloat(values.m_MaxSway)) &&
           (!m_Layout.m_MoneyAndSparkles ||
            (m_File.ReadFloat(values.m_MoneyRate) && m_File.ReadUInt(values.m_MoneyMin) &&
             m_File.ReadUInt(values.m_MoneyMax) && ReadGameFlag(m_File, values.m_Sparkles) &&
             m_File.ReadUInt(values.m_SparkleColour) && m_File.ReadFloat(values.m_SparkleSize)));
}

// The stored list replaces the turrets the ship was made with. A failure can leave the ship half
// fitted, but ReadMatter then returns before that ship enters the game.
bool CMissionObjectReader::ReadTurrets(CShip& ship)
{
    while (ship.GetTurretCount() > 0)
    {
        ship.RemoveTurret(ship.GetTurret(0));
    }
    uint32_t count = 0;
    // The count is checked before the loop creates anything. The product is 64 bits wide and
    // cannot wrap: the full 64 turrets need at least 64 * 12 = 768 bytes.
    if (!m_File.ReadUInt(count) || count > kTurretLimit || count * kTurretHeadBytes > BytesLeft(m_File))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t type = 0;
        uint32_t group = 0;
        if (!m_File.ReadUInt(type) || !m_File.ReadUInt(group))
        {
            return false;
        }
        auto turret = std::make_unique<CTurretComponent>();
        // Kept as stored, 0 included: that turret's trigger destroys its own ship.
        turret->SetWeaponType(static_cast<int32_t>(type));
        turret->SetFireGroup(static_cast<int32_t>(group));
        // The reference is taken before the move because turret is empty afterwards. The component
        // itself stays where it is, so its cannons can be added once the ship owns it.
        CTurretComponent& added = *turret;
        ship.InsertTurret(std::move(turret), ship.GetTurretCount());
        if (!ReadCannons(added))
        {
            return false;
        }
    }
    ship.ResetTurretTimers();
    return true;
}

bool CMissionObjectReader::ReadCannons(CTurretComponent& turret)
{
    uint32_t count = 0;
    // The least size depends on the version: 64 cannons with every optional field need 64 * 90 =
    // 5760 bytes, so a larger count than the file can hold is refused before the loop.
    if (!m_File.ReadUInt(count) || count > kCannonLimit ||
        count * LeastCannonBytes(m_Layout) > BytesLeft(m_File))
    {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        SCannonDesc cannon;
        bool read = true;
        // The order of the pointers is the order in the file. After a failed read, read stays
        // false and the remaining reads are skipped, so one check at the end covers the whole
        // cannon.
        for (float* const value :
             {&cannon.m_OffsetX, &cannon.m_OffsetY, &cannon.m_Orientation, &cannon.m_Rate, &cannon.m_Speed,
              &cannon.m_Life, &cannon.m_Strength, &cannon.m_Size1, &cannon.m_Size2})
        {
            read = read && m_File.ReadFloat(*value);
        }
        for (uint32_t* const colour :
             {&cannon.m_Color1, &cannon.m_Color2, &cannon.m_ControlColor1, &cannon.m_ControlColor2})
        {
            read = read && m_File.ReadUInt(*colour);
        }
        read = read && m_File.ReadFloat(cannon.m_ExpLife) && m_File.ReadFloat(cannon.m_ExpSize) &&
               m_File.ReadFloat(cannon.m_Delay) && m_File.ReadFloat(cannon.m_Weight) &&
               (!m_Layout.m_CannonGravity || ReadGameFlag(m_File, cannon.m_Gravity)) &&
               (!m_Layout.m_CannonExplosionAlly || ReadGameFlag(m_File, cannon.m_ExpAlly)) &&
               (!m_Layout.m_CannonVelocities ||
                (m_File.ReadFloat(cannon.m_MaxVelocity) && m_File.ReadFloat(cannon.m_MinVelocity) &&
                 ReadGameFlag(m_File, cannon.m_AdjustSize))) &&
               ReadGameString(m_File, cannon.m_EquationX) && ReadGameString(m_File, cannon.m_EquationY);
        if (!read)
        {
            return false;
        }
        // The path equations compile, once per text, when the cannon first fires.
        turret.InsertCannon(cannon, turret.GetCannonCount());
    }
    return true;
}

// Runs once, after all matter objects are in the game. An end whose object was skipped earlier,
// for example for an unknown definition, resolves to null and is attached as such.
void CMissionObjectReader::LinkConnectors()
{
    for (SKeptConnector& kept : m_Kept)
    {
        CConnector& connector = *kept.m_Connector;
        connector.AttachA(EndObject(m_Game, kept.m_First), kept.m_FirstAnchor);
        connector.AttachB(EndObject(m_Game, kept.m_Second), kept.m_SecondAnchor);
        // Springs have no world anchor in their record, so passing theirs on would set a point
        // that was never read.
        if (connector.GetTypeTag() != kTagSpringConnector)
        {
            connector.SetAnchorPoint(kept.m_WorldAnchor);
        }
        // A connector that is refused has only the reference in m_Kept left from this reader, and
        // that one goes with the clear below.
        if (!m_Game.AddObject(&connector))
        {
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "Mission file: a second object %u is skipped", connector.GetID());
        }
    }
    // The game holds what it took; the creation references go.
    m_Kept.clear();
}
