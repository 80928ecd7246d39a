/*
 * Rebuilds a networked ship from its creation record. CreateNetShip checks the record, has the
 * game make the object from a definition or as a clone, moves it to the recorded place and returns
 * its network part. A record or object that fails a check is logged through Refuse and yields
 * null.
 */
#include "Ship/ShipFactory.h"

#include "GameObject/NetworkMatterObject.h"
#include "GameObject/RunningMission.h"
#include "Ship/Ship.h"

#include "Toolbox/Log.h"

#include <cmath>
#include <cstring>

namespace
{
const Corvath::LogSource kLog{0x1F0, "Source/Ship/ShipFactory"};

// Returns null so that a check can log and leave in one statement.
NetworkControlledObject* Refuse(const int line, const char* const what, const uint32_t networkId)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(line), kLog.Path(), "Ship %u not created: %s",
                       networkId, what);
    return nullptr;
}
} // namespace

NetworkControlledObject* CreateNetShip(IRunningMission& game, const uint32_t networkId,
                                       const std::span<const uint8_t> record)
{
    if (record.size() < CShip::kCreationRecordSize)
    {
        return Refuse(__LINE__, "short creation record", networkId);
    }
    uint32_t words[2];
    float place[3];
    // Copying the bytes needs no alignment of the record. The two words take 8 bytes and the three
    // floats 12; anything beyond these 20 is ignored.
    std::memcpy(words, record.data(), sizeof(words));
    std::memcpy(place, record.data() + sizeof(words), sizeof(place));
    const uint32_t kind = words[0];
    const uint32_t source = words[1];
    if (source == 0)
    {
        return Refuse(__LINE__, "no source", networkId);
    }
    // Stops NaN and infinity before they can reach the object's position and the simulation.
    if (!std::isfinite(place[0]) || !std::isfinite(place[1]) || !std::isfinite(place[2]))
    {
        return Refuse(__LINE__, "the point is not a number", networkId);
    }
    IGameObject* object = nullptr;
    if (kind == CShip::kMadeFromDefinition)
    {
        object = game.CreateObject(source, networkId);
    }
    else if (kind == CShip::kClonedFromObject)
    {
        const IGameObject* const original = game.FindObject(source);
        // A clone needs its original to be still in the game; if it is gone, the null is refused
        // below.
        object = original != nullptr ? game.SpawnObject(original, networkId) : nullptr;
    }
    else
    {
        return Refuse(__LINE__, "unknown kind", networkId);
    }
    if (object == nullptr)
    {
        return Refuse(__LINE__, "the game made no object", networkId);
    }
    auto* const matter = object->IsMatterObject() ? static_cast<IMatterObject*>(object) : nullptr;
    INetworkMatterObject* const networked = matter != nullptr ? matter->GetNetworkObject() : nullptr;
    if (networked == nullptr)
    {
        return Refuse(__LINE__, "the object is not networked", networkId);
    }
    Corvath::CSimulation* const simulation = game.GetWorldSimulation();
    if (simulation != nullptr)
    {
        // The object is moved while outside the simulation, then added again at its new place.
        object->RemoveFromWorld(*simulation);
    }
    object->SetPosition(place[0], place[1], place[2], false);
    if (simulation != nullptr)
    {
        object->AddToWorld(*simulation);
    }
    // The returned pointer carries a reference, taken only after all checks have passed.
    object->AddRef();
    return networked;
}
