/*
 * Keeps the world of one game: its objects, variables, elements, timers, regions, lights and the
 * hostility between forces. New objects from SpawnObject, CreateObject and CreateConnector pass
 * through AdoptNewObject to AddObject, which takes a reference and enters the object in m_Objects,
 * m_ObjectIds and one of six sets chosen by its state. Events from the object come back to
 * OnObjectEvent, which files it in another set or removes it. Code that cannot remove an object at
 * once queues it, and RemovePendingObjects removes it later.
 */
#include "Core/Game.h"

#include "Core/Core.h"
#include "Core/CoreNetwork.h"
#include "Core/NetworkAuthority.h"
#include "Core/ObjectFactory.h"
#include "Core/Particles/GameParticleSet.h"
#include "Core/Services/FontLoading.h"

#include "Connector/BasicHingeConnector.h"
#include "Connector/HingeConnector.h"
#include "Connector/SpringConnector.h"
#include "GameObject/GameObject.h"
#include "GameObject/GameObjectEvents.h"
#include "GameObject/MatterObject.h"
#include "GameObject/NetworkControlledObject.h"
#include "GameObject/ObjectMath.h"
#include "GameObject/ObjectTypeTags.h"
#include "GameRegion/GameRegion.h"
#include "Trigger/TriggerSet.h"

#include "Vandek/GameConfig.h"

#include "Graphics/Font.h"
#include "Graphics/Texture.h"
#include "Physics/VectorOperators.h"
#include "System/System.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace
{
constexpr float kDirectionalLightLevel = 0.863f;
// Height divided by width, so 0.75 is 4:3 and smaller values are wider screens.
constexpr float kWidestAspect = 0.75f;
constexpr float kFourByThree = 1.3333334f;
// Measured to either side of the heading, so the cone in front is 15 degrees wide.
constexpr float kInFrontAngle = 7.5f * std::numbers::pi_v<float> / 180.0f;
constexpr float kSearchReach = 1000.0f;
constexpr int32_t kDifficultyLevels = 5;
constexpr uint32_t kAllPlayerCounts = 15;
// The five lowest bits, as many as there are difficulty levels.
constexpr uint32_t kAllDifficulties = 31;
// FollowEvents and StopFollowingEvents both go through this list, so a code added here is also
// unregistered again.
constexpr std::array<uint32_t, 5> kFollowedEvents = {kObjectRemovalRequest, kObjectActivated,
                                                     kObjectDeactivated, kObjectGhosted, kObjectUnghosted};

// Forces 1 to 7 are numbered, force 8 holds the players.
std::string DefaultForceName(const int32_t i)
{
    if (i == CGame::kForceCount - 1)
    {
        return "Players";
    }
    return "Force " + std::to_string(i + 1);
}

// A screen wider than 4:3 shows the game in a centred 4:3 area.
platform::gpu::Rect GameViewport(const uint32_t width, const uint32_t height)
{
    const auto screenWidth = static_cast<int32_t>(width);
    const auto screenHeight = static_cast<int32_t>(height);
    // The test for zero width comes first and prevents a division by zero. A screen of 1280 by
    // 1024 has a ratio of 0.8 and is used whole.
    if (width == 0 || static_cast<float>(height) / static_cast<float>(width) >= kWidestAspect)
    {
        return {0, 0, screenWidth, screenHeight};
    }
    // For 1920 by 1080 the ratio is 0.5625, the area is 1440 wide and left is 240, so the game is
    // shown from x 240 to 1680 at full height.
    const auto areaWidth = static_cast<int32_t>(static_cast<float>(height) * kFourByThree);
    const int32_t left = (screenWidth - areaWidth) / 2;
    return {left, 0, left + areaWidth, screenHeight};
}

// Only the low eight bits count, one for each force. A mask with none of them set stands for all
// forces, so 0 becomes 0xFF.
uint32_t ForcesOrAll(const uint32_t mask)
{
    const uint32_t forces = mask & 0xFFu;
    return forces == 0 ? 0xFFu : forces;
}

bool IsForceIndex(const int32_t i)
{
    return i >= 0 && i < CGame::kForceCount;
}

// Erases the first match only, which is enough because an object is entered once per set. An
// absent object is no error.
void TakeOut(CGame::ObjectSet& set, const IGameObject* const object)
{
    const auto found = std::find(set.begin(), set.end(), object);
    if (found != set.end())
    {
        set.erase(found);
    }
}

bool Contains(const CGame::ObjectSet& set, const IGameObject* const object)
{
    return std::find(set.begin(), set.end(), object) != set.end();
}

bool IsNetworked(const IGameObject& object)
{
    return object.IsMatterObject() && dynamic_cast<const NetworkControlledObject*>(&object) != nullptr;
}

// A new connector of the kind, holding its first reference; null for a tag of no connector kind.
IGameObject* MakeConnector(const uint32_t typeTag)
{
    switch (typeTag)
    {
    case kTagSpringConnector:
        return new CSpringConnector();
    case kTagHingeConnector:
        return new CHingeConnector();
    case kTagBasicHingeConnector:
        return new CBasicHingeConnector();
    default:
        return nullptr;
    }
}

float SquaredLength(const Corvath::Vector3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
} // namespace

// Copies the values as they are now, so later changes to the configuration do not reach a game
// made from this setup. The system instance must exist already, as its clock is taken here.
SGameSetup SGameSetup::OfCore(CCore& core)
{
    const SGameConfig& config = core.GetConfig();
    SGameSetup setup;
    setup.m_Core = &core;
    setup.m_Clock = &Corvath::CSystem::Instance()->m_Clock;
    setup.m_Difficulty = config.m_Difficulty;
    setup.m_ScreenWidth = config.m_Width;
    setup.m_ScreenHeight = config.m_Height;
    setup.m_Network = core.GetNetwork();
    return setup;
}

CGame::CGame(const SGameSetup& setup)
    : m_Core(setup.m_Core), m_Clock(*setup.m_Clock), m_Network(setup.m_Network),
      m_Font(LoadFontWithPage(kFontFile, kFontPage)), m_Difficulty(setup.m_Difficulty)
{
    // Owned through a plain pointer from here on. The destructor deletes it first, while the
    // game's objects still exist.
    m_TriggerSet = CTriggerSet::ForGame(*this).release();

    Corvath::CLight& directional = m_Lights[0];
    directional.m_Record.type = platform::gpu::LightDirectional;
    directional.m_Record.diffuse = {kDirectionalLightLevel, kDirectionalLightLevel, kDirectionalLightLevel,
                                    1.0f};
    directional.m_Record.specular = directional.m_Record.diffuse;
    directional.m_Record.direction = {1.0f, -1.0f, 1.0f};

    for (int32_t i = 0; i < kForceCount; ++i)
    {
        m_ForceNames[static_cast<size_t>(i)] = DefaultForceName(i);
        for (int32_t j = 0; j < kForceCount; ++j)
        {
            // At the start a force is hostile to the seven others and not to itself.
            m_Hostile[static_cast<size_t>(i)][static_cast<size_t>(j)] = i != j;
        }
    }

    m_Camera.SetViewport(GameViewport(setup.m_ScreenWidth, setup.m_ScreenHeight));
    m_Camera.SetDefaultPerspective();

    m_Particles = std::make_unique<CGameParticleSet>(LoadDeviceTexture(CGameParticleSet::kTextureName).Get());

    m_MakeRegion = [this](const int32_t id, Corvath::CSimulation& simulation)
    { return std::make_unique<CGameRegion>(static_cast<uint32_t>(id), &simulation, GetFont()); };
}

CGame::~CGame()
{
    delete m_TriggerSet;
    // Objects that others still hold outlive the game: they must not call back into it or stay in its world.
    for (IGameObject* const object : m_Objects)
    {
        StopFollowingEvents(object);
        object->RemoveFromWorld(m_Simulation);
        object->Release();
    }
    // The queue holds a reference of its own, so an object that is both registered and queued is
    // rightly released in both loops.
    for (IGameObject* const object : m_PendingRemoval)
    {
        object->Release();
    }
    // Clearing first takes the remaining bodies' shapes out of the spaces before the spaces go.
    m_Simulation.Clear();
    m_Simulation.DeleteCollisionSpaces();
}

SVariable* CGame::CreateVariable()
{
    // The collection chooses the id and hands it to this function, which has to store it in the
    // new entry. Elements, timers and regions are made in the same way.
    return m_Variables.Create(
        [](const int32_t id)
        {
            auto variable = std::make_unique<SVariable>();
            variable->m_Id = id;
            return variable;
        });
}

SVariable* CGame::AddVariable(std::unique_ptr<SVariable> variable)
{
    return m_Variables.Add(std::move(variable));
}

std::unique_ptr<SVariable> CGame::RemoveVariable(const SVariable* const variable)
{
    return m_Variables.Remove(variable);
}

int32_t CGame::GetVariableCount() const
{
    return m_Variables.Count();
}

SVariable* CGame::GetVariable(const int32_t index) const
{
    return m_Variables.At(index);
}

SVariable* CGame::FindVariable(const int32_t id) const
{
    return m_Variables.Find(id);
}

SVariable* CGame::FindVariableByName(const std::string& name) const
{
    return m_Variables.FindByName(name);
}

SGameElement* CGame::CreateElement()
{
    return m_Elements.Create(
        [](const int32_t id)
        {
            auto element = std::make_unique<SGameElement>();
            element->m_Id = id;
            return element;
        });
}

SGameElement* CGame::AddElement(std::unique_ptr<SGameElement> element)
{
    return m_Elements.Add(std::move(element));
}

std::unique_ptr<SGameElement> CGame::RemoveElement(const SGameElement* const element)
{
    return m_Elements.Remove(element);
}

int32_t CGame::GetElementCount() const
{
    return m_Elements.Count();
}

SGameElement* CGame::GetElement(const int32_t index) const
{
    return m_Elements.At(index);
}

SGameElement* CGame::FindElement(const int32_t id) const
{
    return m_Elements.Find(id);
}

SGameElement* CGame::FindElementByName(const std::string& name) const
{
    return m_Elements.FindByName(name);
}

SGameTimerEntry* CGame::CreateTimer()
{
    // The entry gets its timer from the game's clock, so it is tied to that clock and not to
    // another.
    return m_Timers.Create([this](const int32_t id)
                           { return std::make_unique<SGameTimerEntry>(id, m_Clock.CreateTimer()); });
}

SGameTimerEntry* CGame::AddTimer(std::unique_ptr<SGameTimerEntry> timer)
{
    return m_Timers.Add(std::move(timer));
}

std::unique_ptr<SGameTimerEntry> CGame::RemoveTimer(const SGameTimerEntry* const timer)
{
    return m_Timers.Remove(timer);
}

IGameRegion* CGame::CreateRegion()
{
    // The region maker is a replaceable function. Calling an empty one would throw, so null is
    // returned instead.
    if (!m_MakeRegion)
    {
        return nullptr;
    }
    return m_Regions.Create([this](const int32_t id) { return m_MakeRegion(id, m_Simulation); });
}

IGameRegion* CGame::AddRegion(std::unique_ptr<IGameRegion> region)
{
    return m_Regions.Add(std::move(region));
}

std::unique_ptr<IGameRegion> CGame::RemoveRegion(const IGameRegion* const region)
{
    return m_Regions.Remove(region);
}

// True when at least one force in a is hostile to one in b. With a = 1 and b = 6, force 0 is
// compared with forces 1 and 2, and the first hostile pair ends the search. Rows belong to a and
// columns to b, so swapping the arguments can change the answer.
bool CGame::AreForcesHostile(const uint32_t a, const uint32_t b) const
{
    const uint32_t first = ForcesOrAll(a);
    const uint32_t second = ForcesOrAll(b);
    for (int32_t i = 0; i < kForceCount; ++i)
    {
        if ((first & (1u << i)) == 0)
        {
            continue;
        }
        for (int32_t j = 0; j < kForceCount; ++j)
        {
            if ((second & (1u << j)) != 0 && m_Hostile[static_cast<size_t>(i)][static_cast<size_t>(j)])
            {
                return true;
            }
        }
    }
    return false;
}

bool CGame::IsForceHostile(const int32_t i, const int32_t j) const
{
    return IsForceIndex(i) && IsForceIndex(j) && m_Hostile[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

// Sets one direction only: i towards j. For mutual hostility or peace a second call with the
// indices swapped is needed. Indices outside the forces are ignored.
void CGame::SetForceHostile(const int32_t i, const int32_t j, const bool hostile)
{
    if (IsForceIndex(i) && IsForceIndex(j))
    {
        m_Hostile[static_cast<size_t>(i)][static_cast<size_t>(j)] = hostile;
    }
}

std::string CGame::GetForceName(const int32_t i) const
{
    return IsForceIndex(i) ? m_ForceNames[static_cast<size_t>(i)] : std::string();
}

void CGame::SetForceName(const std::string& name, const int32_t i)
{
    if (IsForceIndex(i))
    {
        m_ForceNames[static_cast<size_t>(i)] = name;
    }
}

platform::gpu::ColorValue CGame::GetDirectionalLightColor() const
{
    return m_Lights[0].m_Record.diffuse;
}

void CGame::SetDirectionalLightColor(const float r, const float g, const float b, const float a)
{
    platform::gpu::Light& light = m_Lights[0].m_Record;
    light.diffuse = {r, g, b, a};
    // Specular follows diffuse, as in the constructor, so GetDirectionalLightColor can answer for
    // both.
    light.specular = light.diffuse;
}

// The value is the light's direction vector: a directional light has no place in the world.
platform::gpu::Vector3 CGame::GetDirectionalLightPosition() const
{
    return m_Lights[0].m_Record.direction;
}

void CGame::SetDirectionalLightPosition(const float x, const float y, const float z)
{
    m_Lights[0].m_Record.direction = {x, y, z};
}

bool CGame::IsNetworkAuthority() const
{
    // A game without a network decides for itself and counts as the authority.
    return m_Network == nullptr || m_Network->IsAuthority();
}

// Takes a reference of the game's own and leaves the caller's alone. Null and an id already in use
// are refused before anything is changed. The id must not change while the object is registered,
// because lookup and removal go by it.
bool CGame::AddObject(IGameObject* const object)
{
    if (object == nullptr || m_ObjectIds.contains(object->GetID()))
    {
        return false;
    }
    FollowEvents(object);
    object->AddRef();
    // Done before the object is in m_ObjectIds, so Refile ignores an event raised by this call. It
    // also means that SetFor below picks an inactive set, or the support set.
    object->SetActive(false);
    m_Objects.push_back(object);
    m_ObjectIds.emplace(object->GetID(), object);
    (object->IsGhosted() ? m_Ghosted : SetFor(*object)).push_back(object);
    object->AddToWorld(m_Simulation);
    return true;
}

IGameObject* CGame::GetObject(const uint32_t id) const
{
    // Ids from kFirstPlayerSlotId upwards name player slots and are not looked up in the map: the
    // first one plus 2 gives the ship of slot 2.
    if (id >= kFirstPlayerSlotId)
    {
        return GetPlayerShip(static_cast<int32_t>(id - kFirstPlayerSlotId));
    }
    const auto found = m_ObjectIds.find(id);
    return found == m_ObjectIds.end() ? nullptr : found->second;
}

IGameObject* CGame::GetObjectAt(const int32_t index) const
{
    return index >= 0 && index < GetObjectCount() ? m_Objects[static_cast<size_t>(index)] : nullptr;
}

bool CGame::RemoveObject(IGameObject* const object)
{
    if (!IsRegistered(object))
    {
        return false;
    }
    // The id goes first, so events raised during the rest of the removal find the object
    // unregistered and change nothing.
    m_ObjectIds.erase(object->GetID());
    TakeOut(m_Objects, object);
    TakeFromSets(object);
    object->RemoveFromWorld(m_Simulation);
    StopFollowingEvents(object);
    // Comes last because it may drop the final reference, after which the object must not be
    // touched.
    object->Release();
    return true;
}

// An id of 0 asks for the next free one and is subject to the authority test. A caller that passes
// an id skips that test, so a computer without authority can still make an object under an id it
// was given.
IGameObject* CGame::SpawnObject(const IGameObject* const templateObject, uint32_t id)
{
    if (templateObject == nullptr || m_ObjectIds.size() >= kObjectLimit)
    {
        return nullptr;
    }
    if (id == 0)
    {
        // Only networked objects are refused here; others may be spawned on a computer without
        // authority. The test comes before the id is taken, so a refusal uses up no number.
        if (IsNetworked(*templateObject) && !IsNetworkAuthority())
        {
            return nullptr;
        }
        id = TakeNextObjectId();
    }
    return AdoptNewObject(templateObject->Clone(), id);
}

IGameObject* CGame::CreateObject(const uint32_t definitionId, uint32_t id)
{
    if (m_ObjectIds.size() >= kObjectLimit)
    {
        return nullptr;
    }
    if (id == 0)
    {
        // Unlike in SpawnObject, the number is used up even when the call is then refused, and the
        // refusal covers all kinds of objects.
        id = TakeNextObjectId();
        if (!IsNetworkAuthority())
        {
            return nullptr;
        }
    }
    if (m_ObjectFactory == nullptr)
    {
        return nullptr;
    }
    return AdoptNewObject(m_ObjectFactory->CreateObject(definitionId), id);
}

IGameObject* CGame::CreateConnector(const uint32_t typeTag)
{
    if (m_ObjectIds.size() >= kObjectLimit)
    {
        return nullptr;
    }
    const uint32_t id = TakeNextObjectId();
    // An unknown tag makes MakeConnector return null, which AdoptNewObject passes on as null.
    return AdoptNewObject(MakeConnector(typeTag), id);
}

void CGame::RemoveUnsuitableObjects()
{
    const int32_t players = GetPlayerCount();
    // With no players yet, or with a difficulty outside 1 to 5 below, the full mask is used and
    // that test sorts out only objects whose mask has none of its bits.
    const uint32_t playerMask = players == 0 ? kAllPlayerCounts : MaskBit(players);
    const uint32_t difficultyMask =
        m_Difficulty >= 1 && m_Difficulty <= kDifficultyLevels ? MaskBit(m_Difficulty) : kAllDifficulties;
    // Works on a copy, since RemoveObject erases from m_Objects and would upset a loop over it.
    const ObjectSet objects = m_Objects;
    for (IGameObject* const object : objects)
    {
        if ((object->GetDifficultyMask() & difficultyMask) == 0 ||
            (object->GetPlayersMask() & playerMask) == 0)
        {
            RemoveObject(object);
        }
    }
}

IGameObject* CGame::FindClosestObject(const float x, const float y, const float z, IMatterObject* const self,
                                      const bool includePlayers, const bool ignoreForces,
                                      const bool inFrontOnly) const
{
    const Corvath::Vector3 point{x, y, z};
    // Without a searching object the mask is 0, which AreForcesHostile reads as all forces.
    const uint32_t ownForces = self != nullptr ? self->GetForces() : 0;
    Corvath::Vector3 heading;
    if (self != nullptr)
    {
        const float angle = self->GetOrientation();
        heading = {std::cos(angle), std::sin(angle), 0.0f};
    }
    // Distances are compared squared, which saves the roots. The start value is 3 times 1000
    // squared, or 3,000,000, so the search reaches about 1732 units: an object 1700 away
    // (2,890,000) is found, one 1800 away (3,240,000) is not.
    float bestDistance = SquaredLength({kSearchReach, kSearchReach, kSearchReach});
    IGameObject* best = nullptr;

    const auto consider = [&](const ObjectSet& set, const bool testForces)
    {
        for (IGameObject* const candidate : set)
        {
            if (candidate == self || candidate->GetTypeTag() == kTagItem || !candidate->IsMatterObject())
            {
                continue;
            }
            const auto& matter = static_cast<const IMatterObject&>(*candidate);
            if (testForces && !AreForcesHostile(ownForces, matter.GetForces()))
            {
                continue;
            }
            const Corvath::Vector3 position = matter.GetPosition();
            const Corvath::Vector3 offset = position - point;
            const float distance = SquaredLength(offset);
            // Only objects lying exactly at height 0 qualify. At equal distance the one found
            // earlier stays.
            if (distance >= bestDistance || position.z != 0.0f)
            {
                continue;
            }
            // Written as a negated comparison so that an angle that is not a number is rejected
            // too. Without a searching object there is no heading, and the test is skipped.
            if (inFrontOnly && self != nullptr && !(Vec3AngleBetween(offset, heading) < kInFrontAngle))
            {
                continue;
            }
            bestDistance = distance;
            best = candidate;
        }
    };
    consider(m_ActiveAuto, !ignoreForces);
    // Manually activated objects are candidates whatever their force. Inactive, ghosted and
    // support objects are in other sets and are not looked at.
    consider(m_ActiveManual, false);

    if (includePlayers)
    {
        for (int32_t slot = 0; slot < kPlayerSlots; ++slot)
        {
            IMatterObject* const ship = GetPlayerShip(slot);
            if (ship == nullptr || ship == self || !(ship->ShipLifeValue() > 0.0f))
            {
                continue;
            }
            // Ships have to beat the best object so far. The tests for force, height and direction
            // do not apply to them.
            const float distance = SquaredLength(ship->GetPosition() - point);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = ship;
            }
        }
    }
    return best;
}

bool CGame::IsPendingRemoval(const IGameObject* const object) const
{
    return Contains(m_PendingRemoval, object);
}

void CGame::QueueRemoval(IGameObject* const object)
{
    // The queue takes its own reference, so the object survives until RemovePendingObjects even if
    // others let go. Queuing it twice has no effect, which keeps references and entries equal in
    // number.
    if (object != nullptr && !IsPendingRemoval(object) && object->AddRef() != nullptr)
    {
        m_PendingRemoval.push_back(object);
    }
}

void CGame::RemovePendingObjects()
{
    // The list is taken out first, so an object queued during the loop goes into the emptied
    // member and waits for the next call.
    const ObjectSet pending = std::move(m_PendingRemoval);
    m_PendingRemoval.clear();
    for (IGameObject* const object : pending)
    {
        RemoveObject(object);
        // Drops the queue's reference, RemoveObject the game's. It is due even when RemoveObject
        // returns false because the object was already taken out.
        object->Release();
    }
}

void CGame::OnObjectEvent(IGameObject* const object, const Corvath::SEvent event, void* /*data*/,
                          void* const user)
{
    // The callback is static, and FollowEvents registered the game as the user pointer.
    CGame& game = *static_cast<CGame*>(user);
    if (event.m_SubCode == kObjectRemovalRequest)
    {
        game.RemoveObject(object);
    }
    else
    {
        // The other four followed events change a flag that decides the set, so the object is
        // filed again.
        game.Refile(object);
    }
}

bool CGame::IsRegistered(const IGameObject* const object) const
{
    if (object == nullptr)
    {
        return false;
    }
    const auto found = m_ObjectIds.find(object->GetID());
    // The pointer is compared as well, because an object that was never added may carry the same
    // id as a registered one.
    return found != m_ObjectIds.end() && found->second == object;
}

uint32_t CGame::TakeNextObjectId()
{
    // While the counter is still at its start, it jumps past the highest id in use, which is the
    // last key of the ordered map. With 40 as the highest, this call returns 41 and the next 42.
    if (m_NextObjectId == kFirstObjectId && !m_ObjectIds.empty())
    {
        m_NextObjectId = m_ObjectIds.rbegin()->first + 1;
    }
    return m_NextObjectId++;
}

// A new object arrives with its creator's reference. AddObject adds the game's and the Release
// below drops the first, so the count goes from 1 to 2 and back to 1. If it is not registered, the
// Release gives up the only reference. The returned pointer is borrowed from the game.
IGameObject* CGame::AdoptNewObject(IGameObject* const object, const uint32_t id)
{
    if (object == nullptr)
    {
        return nullptr;
    }
    bool registered = false;
    if (id != 0)
    {
        object->SetID(id);
        registered = AddObject(object);
    }
    object->Release();
    return registered ? object : nullptr;
}

void CGame::FollowEvents(IGameObject* const object)
{
    for (const uint32_t subCode : kFollowedEvents)
    {
        object->AddEventCallback(subCode, OnObjectEvent, this);
    }
}

void CGame::StopFollowingEvents(IGameObject* const object)
{
    for (const uint32_t subCode : kFollowedEvents)
    {
        object->RemoveEventCallback(subCode, OnObjectEvent);
    }
}

CGame::ObjectSet& CGame::SetFor(const IGameObject& object)
{
    // Support objects go into one set, active or not. Ghosting is not looked at here, so callers
    // test it before.
    if (object.IsSupportObject())
    {
        return m_Support;
    }
    if (object.IsActive())
    {
        return object.GetAutoActivation() ? m_ActiveAuto : m_ActiveManual;
    }
    return object.GetAutoActivation() ? m_InactiveAuto : m_InactiveManual;
}

void CGame::TakeFromSets(const IGameObject* const object)
{
    // All six sets are searched, because the object's flags may have changed already and no longer
    // tell where it was filed.
    for (ObjectSet* const set :
         {&m_Ghosted, &m_InactiveAuto, &m_InactiveManual, &m_ActiveAuto, &m_ActiveManual, &m_Support})
    {
        TakeOut(*set, object);
    }
}

void CGame::Refile(IGameObject* const object)
{
    // Keeps an object that is just being added or removed from being entered in a set.
    if (!IsRegistered(object))
    {
        return;
    }
    // Taken out before it is entered again, so the object stays in one set only.
    TakeFromSets(object);
    (object->IsGhosted() ? m_Ghosted : SetFor(*object)).push_back(object);
}
