/*
 * Answers what triggers ask about objectives, time, objects, the camera, players and difficulty.
 * The constructors declare a condition's options in order together with its text, and the Check
 * methods read those options by position, so the two must be changed together. Typically a check
 * looks up its operand afresh, fails if there is none, and compares the rest. The timer and
 * difficulty conditions settle their answer outside Check instead: the first through events of its
 * timer, the second once in Prepare.
 */
#include "Trigger/Conditions.h"

#include "Core/Game.h"
#include "Core/GameTimerEntry.h"
#include "Core/GameVariable.h"
#include "GameObject/DoorInterface.h"
#include "GameObject/MatterObject.h"
#include "GameRegion/GameRegion.h"
#include "Mission/MissionRecords.h"
#include "PlayerShip/PlayerShip.h"
#include "Trigger/ConditionReadings.h"
#include "Trigger/ConditionTimerWatch.h"

#include "Physics/Body.h"

#include <algorithm>

namespace
{

constexpr double kDegreesPerRadian = 57.29577951308232;

// Only matter objects give their bodies a user value: themselves, or the object a body of theirs serves.
IMatterObject* BodyOwner(const Corvath::CBody* const body)
{
    // The cast from a void pointer is unchecked: it is right only if the value was stored as an
    // IMatterObject pointer, since a pointer to another base of the same object may hold a
    // different address.
    return body != nullptr ? static_cast<IMatterObject*>(body->GetUserValue()) : nullptr;
}

// A matter object without a body has no angle of its own to read.
bool HasOrientation(const IGameObject& object)
{
    const auto* const matter = dynamic_cast<const IMatterObject*>(&object);
    // An object that is not a matter object passes, and its orientation is read as it stands.
    return matter == nullptr || matter->GetBody() != nullptr;
}

} // namespace

CConditionNever::CConditionNever()
{
    m_Format = "Never";
}

CConditionAlways::CConditionAlways()
{
    m_Format = "Always";
}

CConditionCheckObjectiveComplete::CConditionCheckObjectiveComplete()
    : TOptionCondition({kOptionObjective, kOptionSwitch}, "{} Complete: {}")
{
}

bool CConditionCheckObjectiveComplete::Check(IGameObject* /*target*/)
{
    const SObjective* const objective = GetResolved(0).objective;
    // The switch gives the wanted state, so with it off this holds for an objective not yet
    // complete. An objective that is not found fails either way.
    return objective != nullptr && objective->m_Complete == m_Options[1].m_Switch;
}

CConditionCheckObjectiveActive::CConditionCheckObjectiveActive()
    : TOptionCondition({kOptionObjective, kOptionSwitch}, "{} Active: {}")
{
}

bool CConditionCheckObjectiveActive::Check(IGameObject* /*target*/)
{
    const SObjective* const objective = GetResolved(0).objective;
    return objective != nullptr && objective->m_Active == m_Options[1].m_Switch;
}

CConditionCheckObjectiveSecret::CConditionCheckObjectiveSecret()
    : TOptionCondition({kOptionObjective, kOptionSwitch}, "{} Secret: {}")
{
}

bool CConditionCheckObjectiveSecret::Check(IGameObject* /*target*/)
{
    const SObjective* const objective = GetResolved(0).objective;
    return objective != nullptr && objective->m_Secret == m_Options[1].m_Switch;
}

CConditionGameTime::CConditionGameTime()
    : TOptionCondition({kOptionComparison, kOptionConstantOrVariable}, "Game Time {} {} Seconds")
{
}

bool CConditionGameTime::Check(IGameObject* /*target*/)
{
    return m_Game != nullptr &&
           CompareValues(m_Options[0].m_Compare, m_Game->GetClock().GetGameTime(), ValueAt(1));
}

CConditionTimerDone::CConditionTimerDone()
{
    m_Options.emplace_back(kOptionTimer);
    m_Format = PlaceFormat("{} is Expired");
}

CConditionTimerDone::CConditionTimerDone(const CConditionTimerDone& other)
    : Corvath::LuaObject(other), ICondition(other), m_Expired(other.m_Expired)
{
    // m_Timer is not among the initialisers and so is still null here. ListenTo therefore
    // registers the copy under its own address, without first trying to unwatch a timer that the
    // copy never watched.
    ListenTo(other.m_Timer);
}

CConditionTimerDone::~CConditionTimerDone()
{
    // Takes this object off the timer's list, which would otherwise keep a dangling pointer to it.
    // The timer must still exist at this point, because the last condition to leave also removes
    // the handlers from it.
    ListenTo(nullptr);
}

void CConditionTimerDone::Prepare()
{
    const SGameTimerEntry* const entry = FindTimer(m_Game, m_Options[0]);
    ListenTo(entry != nullptr ? entry->m_Timer : nullptr);
    // Drops an answer left by an earlier timer or taken over from the condition this one was
    // copied from.
    m_Expired = false;
}

void CConditionTimerDone::ListenTo(Corvath::CGameTimer* const timer)
{
    // Leaving the old timer first means that listening to the same timer again ends with one entry
    // in its list, not two.
    if (m_Timer != nullptr)
    {
        UnwatchTimer(*m_Timer, *this);
    }
    m_Timer = timer;
    if (m_Timer != nullptr)
    {
        WatchTimer(*m_Timer, *this);
    }
}

CConditionBattery::CConditionBattery()
    : TOptionCondition({kOptionObject, kOptionStyle, kOptionComparison, kOptionConstantOrVariable},
                       "{}'s Battery [{}] {} {}")
{
}

bool CConditionBattery::Check(IGameObject* const target)
{
    IGameObject* const object = ObjectOf(0, target);
    // With the style switch on, a half full battery is compared as 50; with it off, the raw amount
    // is used.
    return object != nullptr &&
           CompareValues(m_Options[2].m_Compare, BatteryReading(*object, m_Options[1].m_Switch), ValueAt(3));
}

CConditionShieldObject::CConditionShieldObject()
    : TOptionCondition({kOptionObject, kOptionStyle, kOptionComparison, kOptionObject},
                       "{}'s Shield [{}] {} {}")
{
}

bool CConditionShieldObject::Check(IGameObject* const target)
{
    IGameObject* const first = ObjectOf(0, target);
    // An option that names no object falls back to the target, so with both unnamed the target's
    // shield is compared with itself.
    IGameObject* const second = ObjectOf(3, target);
    if (first == nullptr || second == nullptr)
    {
        return false;
    }
    // One style serves both sides: as percentages, 40 of 80 equals 100 of 200, while as raw values
    // the second is greater.
    const bool percent = m_Options[1].m_Switch;
    return CompareValues(m_Options[2].m_Compare, ShieldReading(*first, percent),
                         ShieldReading(*second, percent));
}

CConditionShield::CConditionShield()
    : TOptionCondition({kOptionObject, kOptionStyle, kOptionComparison, kOptionConstantOrVariable},
                       "{}'s Shield [{}] {} {}")
{
}

bool CConditionShield::Check(IGameObject* const target)
{
    IGameObject* const object = ObjectOf(0, target);
    return object != nullptr &&
           CompareValues(m_Options[2].m_Compare, ShieldReading(*object, m_Options[1].m_Switch), ValueAt(3));
}

CConditionDead::CConditionDead() : TOptionCondition({kOptionObject}, "{} is Dead")
{
}

bool CConditionDead::Check(IGameObject* const target)
{
    const IMatterObject* const object = AsPhysical(ObjectOf(0, target));
    // Having no life left is not enough: the object must also be waiting for removal. One at zero
    // that is not yet queued is therefore neither dead here nor alive to CConditionAlive, and one
    // removed with life left does not count as dead.
    return object != nullptr && m_Game != nullptr && m_Game->IsPendingRemoval(object) &&
           object->ShipLifeValue() <= 0.0f;
}

CConditionAlive::CConditionAlive() : TOptionCondition({kOptionObject}, "{} is Alive")
{
}

bool CConditionAlive::Check(IGameObject* const target)
{
    const IMatterObject* const object = AsPhysical(ObjectOf(0, target));
    return object != nullptr && object->ShipLifeValue() > 0.0f;
}

CConditionEntityRegion::CConditionEntityRegion()
    : TOptionCondition({kOptionObject, kOptionRegion}, "{} at {}")
{
}

bool CConditionEntityRegion::Check(IGameObject* const target)
{
    const CGameRegion* const region = GetResolved(1).region;
    const IMatterObject* const object = AsPhysical(ObjectOf(0, target));
    return region != nullptr && object != nullptr && region->ContainsBody(object->GetBody());
}

// Offers candidates from the region's contact list, so the work depends on what touches the region
// and not on how many objects exist. The object option plays no part here, and results are
// appended to whatever the vector already holds.
void CConditionEntityRegion::CollectObjects(std::vector<IGameObject*>& objects)
{
    const CGameRegion* const region = GetResolved(1).region;
    if (region == nullptr || !region->HasContacts())
    {
        return;
    }
    for (const Corvath::CBody* const body : region->GetContacts())
    {
        // A body may belong to an object without being its own, such as a ship's sensor: only the owner's
        // own body makes it a candidate.
        IMatterObject* const owner = BodyOwner(body);
        if (owner != nullptr && owner->GetBody() == body && AsPhysical(owner) != nullptr)
        {
            objects.push_back(owner);
        }
    }
}

CConditionEntityState::CConditionEntityState()
    : TOptionCondition({kOptionObject, kOptionState}, "{} State is {}")
{
}

bool CConditionEntityState::Check(IGameObject* const target)
{
    IMatterObject* const object = AsPhysical(ObjectOf(0, target));
    const IDoor* const door = object != nullptr ? object->AsDoor() : nullptr;
    // Something that is not a door fails for both switch values, so asking for a closed door does
    // not match every other object.
    return door != nullptr && door->IsOpen() == m_Options[1].m_Switch;
}

CConditionEntityType::CConditionEntityType()
    : TOptionCondition({kOptionObject, kOptionObjectType}, "{} is Type {}")
{
}

bool CConditionEntityType::Check(IGameObject* const target)
{
    const IGameObject* const object = ObjectOf(0, target);
    return object != nullptr && object->GetDefinitionId() == m_Options[1].m_Id;
}

CConditionEntityControlled::CConditionEntityControlled()
    : TOptionCondition({kOptionObject, kOptionSwitch}, "{} is Controlled: {}")
{
}

bool CConditionEntityControlled::Check(IGameObject* const target)
{
    const IMatterObject* const object = AsPhysical(ObjectOf(0, target));
    // Controlled means that the forces now in effect differ from the object's own. Without a
    // physical object this fails even when the switch asks for one that is not controlled.
    return object != nullptr && (object->GetForces() != object->GetOwnForces()) == m_Options[1].m_Switch;
}

CConditionEntityDynamic::CConditionEntityDynamic()
    : TOptionCondition({kOptionObject, kOptionSwitch}, "{} is Dynamic: {}")
{
}

bool CConditionEntityDynamic::Check(IGameObject* const target)
{
    const IMatterObject* const object = AsPhysical(ObjectOf(0, target));
    return object != nullptr && object->IsDynamic() == m_Options[1].m_Switch;
}

CConditionEntityActivated::CConditionEntityActivated()
    : TOptionCondition({kOptionObject, kOptionSwitch}, "{} is Activated: {}")
{
}

bool CConditionEntityActivated::Check(IGameObject* const target)
{
    const IMatterObject* const object = AsPhysical(ObjectOf(0, target));
    return object != nullptr && object->IsActive() == m_Options[1].m_Switch;
}

CConditionEntityOrientation::CConditionEntityOrientation()
    : TOptionCondition({kOptionObject, kOptionConstantOrVariable, kOptionConstantOrVariable},
                       "{}'s orientation is between {} {}")
{
}

bool CConditionEntityOrientation::Check(IGameObject* const target)
{
    const IGameObject* const object = ObjectOf(0, target);
    if (object == nullptr || !HasOrientation(*object))
    {
        return false;
    }
    // The product is formed in double and then narrowed for the window test; a quarter turn
    // becomes 90. Angles beyond a full turn need no wrapping, because IsAngleBetween moves the
    // window to the angle.
    const float degrees = static_cast<float>(object->GetOrientation() * kDegreesPerRadian);
    return IsAngleBetween(degrees, ValueAt(1), ValueAt(2));
}

CConditionCameraRegion::CConditionCameraRegion() : TOptionCondition({kOptionRegion}, "Camera is at {}")
{
}

bool CConditionCameraRegion::Check(IGameObject* /*target*/)
{
    const CGameRegion* const region = GetResolved(0).region;
    return region != nullptr && m_Game != nullptr && region->ContainsBody(m_Game->GetCamera().GetBody());
}

CConditionCameraAtPathEnd::CConditionCameraAtPathEnd() : TOptionCondition({kOptionCamera}, "Camera At {} End")
{
}

bool CConditionCameraAtPathEnd::Check(IGameObject* /*target*/)
{
    const SCameraPath* const path = GetResolved(0).cameraPath;
    return path != nullptr && m_Game != nullptr && m_Game->GetCamera().IsAtPathEnd(path);
}

CConditionFloatComparison::CConditionFloatComparison()
    : TOptionCondition({kOptionVariable, kOptionComparison, kOptionConstantOrVariable}, "{} {} {}")
{
}

bool CConditionFloatComparison::Check(IGameObject* /*target*/)
{
    const SVariable* const variable = GetResolved(0).variable;
    // A variable that is not found does not fail the condition but counts as 0, so a test for less
    // than 5 would hold.
    const float value = variable != nullptr ? variable->m_Value : 0.0f;
    return CompareValues(m_Options[1].m_Compare, value, ValueAt(2));
}

CConditionPlayersAlive::CConditionPlayersAlive() : TOptionCondition({kOptionSwitch}, "Players Alive: {}")
{
}

bool CConditionPlayersAlive::Check(IGameObject* /*target*/)
{
    // Living ships are packed from the front, so the first entry alone tells whether anyone is in
    // play. With the switch off this holds when nobody is, which includes having no game or no
    // current mission.
    return (ShipsInPlay(m_Game)[0] != nullptr) == m_Options[0].m_Switch;
}

CConditionAllPlayersAtRegion::CConditionAllPlayersAtRegion()
    : TOptionCondition({kOptionRegion}, "All Players at {}")
{
}

bool CConditionAllPlayersAtRegion::Check(IGameObject* /*target*/)
{
    const PlayerShips ships = ShipsInPlay(m_Game);
    // The test at the end accepts null entries and would be true for an array of nothing else, so
    // the case without a living ship has to be turned away first.
    if (ships[0] == nullptr)
    {
        return false;
    }
    const CGameRegion* const region = GetResolved(0).region;
    // A region that is not found puts no limit on the ships: one living ship is then enough,
    // whereas the other region conditions fail.
    if (region == nullptr)
    {
        return true;
    }
    return std::all_of(ships.begin(), ships.end(),
                       [region](const IMatterObject* const ship)
                       { return ship == nullptr || region->ContainsBody(ship->GetBody()); });
}

CConditionAnyPlayerMoved::CConditionAnyPlayerMoved() : TOptionCondition({}, "Any Player Moved")
{
}

bool CConditionAnyPlayerMoved::Check(IGameObject* /*target*/)
{
    // One living ship with the flag set is enough. A ship that dies drops out of the list, so the
    // answer can go back to false.
    return AnyShipInPlayHas(m_Game, &CPlayerShip::HasMoved);
}

CConditionAnyPlayerFired::CConditionAnyPlayerFired() : TOptionCondition({}, "Any Player Fired")
{
}

bool CConditionAnyPlayerFired::Check(IGameObject* /*target*/)
{
    return AnyShipInPlayHas(m_Game, &CPlayerShip::HasFired);
}

CConditionAnyPlayerUsedBattery::CConditionAnyPlayerUsedBattery()
    : TOptionCondition({}, "Any Player Used Battery")
{
}

bool CConditionAnyPlayerUsedBattery::Check(IGameObject* /*target*/)
{
    return AnyShipInPlayHas(m_Game, &CPlayerShip::HasUsedBattery);
}

CConditionPlayerCount::CConditionPlayerCount()
    : TOptionCondition({kOptionComparison, kOptionConstantOrVariable}, "Player Count is {} {}")
{
}

bool CConditionPlayerCount::Check(IGameObject* /*target*/)
{
    // The count is the game's own and does not pass through the living-ship test of ShipsInPlay.
    return m_Game != nullptr && CompareValues(m_Options[0].m_Compare, m_Game->GetPlayerCount(), ValueAt(1));
}

CConditionDifficultyLevel::CConditionDifficultyLevel()
{
    m_Options.emplace_back(kOptionDifficulty);
    m_Format = PlaceFormat("Difficulty Level is {}");
}

void CConditionDifficultyLevel::Prepare()
{
    // Cleared before the early return, so that preparing without a game cannot leave an earlier
    // answer standing.
    m_AtLevel = false;
    if (m_Game == nullptr)
    {
        return;
    }
    // Level d is bit d - 1, the shift taken modulo 32 as the machine takes it: level 0 is bit 31.
    const uint32_t bit = (static_cast<uint32_t>(m_Game->GetDifficulty()) - 1u) % 32u;
    // The option's id field serves as a mask of levels here: 6 has bits 1 and 2 set and so matches
    // levels 2 and 3.
    m_AtLevel = ((m_Options[0].m_Id >> bit) & 1u) != 0;
}

CConditionMoneyComparison::CConditionMoneyComparison()
    : TOptionCondition({kOptionObject, kOptionComparison, kOptionConstantOrVariable}, "{}'s Money {} {}")
{
}

bool CConditionMoneyComparison::Check(IGameObject* const target)
{
    const IMatterObject* const object = AsPhysical(ObjectOf(0, target));
    // An object that is not physical fails whatever the comparison, while the shield and battery
    // conditions would read it as 0.
    return object != nullptr && CompareValues(m_Options[1].m_Compare, object->GetMoney(), ValueAt(2));
}
