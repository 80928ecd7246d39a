#pragma once

#include "GameObject/NetworkObjectMap.h"
#include "Network/NetCorrection.h"
#include "Network/NetManagedObjects.h"
#include "Network/NetObjectLookup.h"
#include "Network/NetObjectSendState.h"
#include "Network/NetObjectUpdate.h"
#include "Network/PacketOps.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

// The network layer's objects: the registry of every object with a network id while the layer keeps
// objects, the active objects it keeps in step, and at the host the objects not yet announced. Per object
// it holds what the host last sent and a client's pending correction; the game messages' receiver finds
// the objects they name here. Main thread only.
class CNetObjectRegistry final : public INetworkObjectMap, public INetObjectLookup
{
public:
    // Makes a client's copy of an object the host announced; null when the record makes nothing.
    using Factory =
        std::function<NetworkControlledObject*(uint32_t networkId, std::span<const uint8_t> data)>;

    // What the layer is: nothing is kept while off; a host announces and streams, a client corrects.
    void SetRole(bool on, bool host, bool inGame);
    // Forgets every object (a new session).
    void Clear();
    // Host without connections: nobody to announce to.
    void ClearManaged() { m_Managed.clear(); }

    void ActivateObject(NetworkControlledObject& part) override;
    void DeactivateObject(NetworkControlledObject& part) override;
    void RegisterObject(NetworkControlledObject& part, uint32_t previousId) override;

    NetworkControlledObject* Find(uint32_t networkId) const;
    // The world object of the id's part; null for an id not kept and for a part without one (a player's).
    IMatterObject* FindNetworkObject(uint32_t networkId) const override;
    bool IsActive(uint32_t networkId) const { return m_Active.contains(networkId); }
    size_t GetObjectCount() const { return m_Objects.size(); }
    size_t GetActiveCount() const { return m_Active.size(); }
    size_t GetManagedCount() const { return m_Managed.size(); }
    // A client's pending correction of the object; null for one it does not keep.
    const CNetCorrection* GetCorrection(uint32_t networkId) const;
    // The active objects' ids, ascending; projectiles left out when asked.
    std::vector<uint32_t> ActiveIds(bool withoutProjectiles) const;

    // Host: one SRV_MANAGED_OBJ of the managed objects that fit; those that did not fit wait for the next.
    // Null without any. An object too large for any packet is dropped with an error logged.
    Corvath::NetPacketRef TakeManagedPacket();
    // Host: announces the named objects again (a client did not know them); unknown ids are left out.
    std::vector<Corvath::NetPacketRef> AnnouncePackets(std::span<const uint32_t> ids);
    // What a tick's updates may take: 48 KB/s at 20 ticks a second, so that with announcements, effects and
    // the other messages a client takes less than 64 KB/s from the host.
    static constexpr size_t kUpdateBytesPerTick = 48 * 1024 / 20;

    // Host, on a tick: counts down every active object's resend and writes the due ones' records: players'
    // always, the others' until the tick's bytes reach kUpdateBytesPerTick. Objects left due are written
    // first on the next tick, so that under load every object is still sent in turn.
    void WriteUpdates(CNetObjectUpdatePacker& packer, uint64_t time, float dt);
    void SetResendDraw(std::function<int()> draw) { m_ResendDraw = std::move(draw); }
    // Host: a sync record (id 0-254, at most 255 bytes) that goes with the object's next record, replacing
    // a pending one of the same id; false for an id not kept, when not hosting, or a record out of range.
    bool SetSyncField(uint32_t networkId, uint32_t syncId, const std::vector<uint8_t>& bytes);
    // The part's own call, by its network id.
    void SetSyncField(NetworkControlledObject& part, uint32_t id, std::span<const uint8_t> bytes) override;

    // Client: the factories by type tag.
    void SetFactory(uint32_t typeTag, Factory factory) { m_Factories[typeTag] = std::move(factory); }
    void ClearFactories() { m_Factories.clear(); }
    // Client: makes the announced objects; an unknown tag is skipped, an id already kept refused. The
    // number made.
    size_t CreateObjects(const std::vector<SNetManagedRecord>& records);
    // Client: takes the host's records, the sync records of four bytes as one little-endian value each
    // (others are skipped); the ids it does not keep, ascending, without repeats.
    std::vector<uint32_t> ApplyUpdate(const SNetObjectUpdate& update);
    // Client, every frame: moves the active objects towards the host's state.
    void Correct(float dt);

private:
    struct SEntry
    {
        explicit SEntry(NetworkControlledObject& part, uint32_t kind, float period)
            : m_Part(&part), m_Send(kind, period)
        {
        }
        NetworkControlledObject* m_Part;
        CNetObjectSendState m_Send;
        CNetCorrection m_Correction;
        SNetObjectFields m_Received;
        bool m_HasTarget = false;
    };

    void Forget(NetworkControlledObject& part, uint32_t networkId);
    void TakeSyncs(NetworkControlledObject& part, uint32_t networkId,
                   const std::vector<SNetSyncRecord>& syncs);
    // Writes the object's record when it is due and not a player's.
    void WriteDue(CNetObjectUpdatePacker& packer, uint32_t networkId, uint64_t time);
    SEntry* EntryOf(uint32_t networkId);

    bool m_On = false;
    bool m_Host = false;
    bool m_InGame = false;
    // A client takes only the id it is making from the host's announcement.
    uint32_t m_Creating = 0;
    std::map<uint32_t, std::unique_ptr<SEntry>> m_Objects;
    std::map<uint32_t, NetworkControlledObject*> m_Active;
    std::vector<NetworkControlledObject*> m_Managed;
    std::map<uint32_t, Factory> m_Factories;
    std::function<int()> m_ResendDraw;
    // The first id the next tick's budgeted writing looks at.
    uint32_t m_NextToWrite = 0;
};
