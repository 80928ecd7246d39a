#pragma once

#include "GameObject/NetworkFields.h"
#include "Math/Vector3.h"
#include "System/FourCC.h"

#include <cstdint>
#include <span>

class IMatterObject;

// The kinds of networked objects; the network layer rebuilds an object by its kind's factory.
inline constexpr uint32_t kNetKindShip = Corvath::MakeFourCC('s', 'h', 'i', 'p'); // ships and doors
inline constexpr uint32_t kNetKindPlayerShip = Corvath::MakeFourCC('p', 's', 'h', 'p');
inline constexpr uint32_t kNetKindItem = Corvath::MakeFourCC('i', 't', 'e', 'm');
inline constexpr uint32_t kNetKindProjectile = Corvath::MakeFourCC('p', 'r', 'o', 'j');
inline constexpr uint32_t kNetKindPlayer = Corvath::MakeFourCC('p', 'l', 'y', 'r');

// The part of a networked object that the network layer keeps in step between host and clients: its
// network id, its synchronisation class and the operations the layer calls; the defaults do nothing. A
// part leaves the layer's registry and its map of active objects when it is deleted.
class NetworkControlledObject
{
public:
    // Synchronisation classes: 1 most objects, 2 items, 3 beams, 5 fireballs.
    explicit NetworkControlledObject(uint32_t syncClass) : m_SyncClass(syncClass) {}
    NetworkControlledObject(const NetworkControlledObject&) = delete;
    NetworkControlledObject& operator=(const NetworkControlledObject&) = delete;
    virtual ~NetworkControlledObject();

    // The object this part belongs to; null for a part that is not a world object's (a player's).
    virtual IMatterObject* GetNetworkOwner() = 0;
    virtual void OnNetworkNotice(uint32_t) {}
    // Writes the record from which a client rebuilds the object; false when it does not fit the room.
    virtual bool WriteCreationRecord(uint8_t* buffer, uint32_t room) = 0;
    // The bytes WriteCreationRecord writes; 0 for a part that is never announced.
    virtual uint32_t GetCreationRecordSize() { return 0; }
    virtual uint32_t GetKindCode() const = 0;
    virtual bool AcceptNetworkChange(uint32_t, uint32_t) { return true; }
    // Lets go of the object: the network layer no longer keeps it.
    virtual void ReleaseOwner() = 0;
    // A received synchronised field or state.
    virtual void OnSynchronise(uint32_t, uint32_t) {}
    virtual void OnNetworkMessage(uint32_t, uint32_t, uint32_t) {}
    // The state the host streams; a part without a body has none to give.
    virtual SNetObjectFields GetNetworkFields() { return {}; }
    // A client takes the host's fields that the mask names, but for the position and angle, which come
    // over the next frames through MoveByNetwork.
    virtual void TakeNetworkFields(const SNetObjectFields&, uint16_t) {}
    virtual void MoveByNetwork(const Corvath::Vector3&, float) {}

    // Enters the part in the network layer's map of active objects, or takes it out; nothing without a
    // network layer.
    void Activate();
    void Deactivate();

    // Stores a synchronised field (id 0-254, at most 255 bytes), replacing the one of that id, for the
    // network layer to send with the object; only while hosting, and nothing for a field out of range.
    void SetSyncField(uint32_t id, std::span<const uint8_t> bytes);

    uint32_t GetNetworkId() const { return m_NetworkId; }
    // The network layer's registry follows the id.
    void SetNetworkId(uint32_t id);
    uint32_t GetSyncClass() const { return m_SyncClass; }

    // The host's kill message for the object arrived: a ship explodes at its next update.
    void MarkNetworkKilled() { m_NetworkKilled = true; }
    bool IsNetworkKilled() const { return m_NetworkKilled; }

private:
    uint32_t m_NetworkId = 0;
    bool m_NetworkKilled = false;
    const uint32_t m_SyncClass;
};
