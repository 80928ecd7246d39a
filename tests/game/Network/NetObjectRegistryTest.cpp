/*
 * Runs a host's and a client's object registry side by side in one process and passes packets
 * between them by hand. The host queues new objects and announces them; the client makes copies
 * through its factories, under the same ids, and then moves them by the host's updates. Objects
 * report to whichever registry's map is active, so creating, renumbering and deleting them must
 * happen inside a CObjectMapScope of the right registry. Ids a client lacks come back from an
 * update and can be asked for again.
 */
#include "Network/NetObjectRegistry.h"
#include "FakeNetObject.h"
#include "Network/NetManagedObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using Objects = std::vector<std::unique_ptr<CFakeNetObject>>;

// The payload of a packet made with its id.
Corvath::NetPacket Payload(const Corvath::NetPacketRef& packet)
{
    const auto bytes = packet->GetBytes();
    return Corvath::NetPacket(Bytes(bytes.begin() + 4, bytes.end()));
}

// Setting the id is what enters the object in the active registry. The reference stays valid when
// the vector grows, since only the pointers move, but not after the object is erased.
CFakeNetObject& Make(Objects& objects, uint32_t tag, uint32_t size, uint32_t id)
{
    objects.push_back(std::make_unique<CFakeNetObject>(tag, size));
    objects.back()->SetNetworkId(id);
    return *objects.back();
}

// A client's registry whose factories make fake objects of the announced tags.
struct SClient
{
    SClient()
    {
        // The three flags are, in order: the registry is on, it is the host, and a game is
        // running.
        m_Registry.SetRole(true, false, true);
        for (const uint32_t tag : {kNetKindItem, kNetKindShip, kNetKindProjectile})
        {
            // The factory keeps a pointer to this SClient, so a client must stay where it was made
            // and not be copied or moved.
            m_Registry.SetFactory(
                tag,
                [this, tag](uint32_t id, std::span<const uint8_t> data) -> NetworkControlledObject*
                {
                    // m_Objects owns the new object; the registry gets a plain pointer and must
                    // not outlast it with that.
                    auto& made = Make(m_Objects, tag, static_cast<uint32_t>(data.size()), id);
                    made.m_Creation.assign(data.begin(), data.end());
                    return &made;
                });
        }
    }
    ~SClient()
    {
        // The objects go while the client's own map is active, so that they leave this registry
        // and not another one. Without the scope the members would be destroyed after it had no
        // say in which map is used.
        const CObjectMapScope scope(m_Registry);
        m_Objects.clear();
    }
    // Does what a client does with an announcement and gives the number of objects made, which
    // leaves out records that were skipped or refused.
    size_t Take(const Corvath::NetPacketRef& packet)
    {
        const CObjectMapScope scope(m_Registry);
        Corvath::NetPacket payload = Payload(packet);
        const auto records = ReadManagedObjects(payload);
        EXPECT_TRUE(records.has_value());
        return records ? m_Registry.CreateObjects(*records) : 0;
    }

    CNetObjectRegistry m_Registry;
    Objects m_Objects;
};

// A host's registry in a game, announcing the objects it keeps; they go under its map at the end.
struct SHost
{
    SHost() { m_Registry.SetRole(true, true, true); }
    ~SHost()
    {
        const CObjectMapScope scope(m_Registry);
        m_Objects.clear();
    }

    CNetObjectRegistry m_Registry;
    Objects m_Objects;
};

TEST(NetObjectRegistryTest, IdsEnterAndLeaveTheRegistryAndTheActiveMap)
{
    CNetObjectRegistry registry;
    registry.SetRole(true, true, false);
    // Declared before the objects, so at the end of the test they are destroyed first, while the
    // map is still active and the registry exists.
    const CObjectMapScope scope(registry);
    Objects objects;
    CFakeNetObject& first = Make(objects, kNetKindShip, 20, 5);
    CFakeNetObject& twin = Make(objects, kNetKindShip, 20, 5);
    EXPECT_EQ(registry.Find(5), &first) << "a duplicate id is refused";
    first.Activate();
    // The twin was refused under id 5, so activating it must neither count as a second active
    // object nor replace the first.
    twin.Activate();
    EXPECT_TRUE(registry.IsActive(5));
    EXPECT_EQ(registry.GetActiveCount(), 1u);
    first.SetNetworkId(6);
    EXPECT_EQ(registry.Find(5), nullptr);
    EXPECT_EQ(registry.Find(6), &first);
    EXPECT_FALSE(registry.IsActive(5)) << "a new id leaves the active map";
    first.Activate();
    EXPECT_TRUE(registry.IsActive(6));
    // Deletes the first object; its reference must not be used from here on.
    objects.erase(objects.begin());
    EXPECT_EQ(registry.Find(6), nullptr) << "a deleted object leaves the registry";
    EXPECT_FALSE(registry.IsActive(6));
    EXPECT_EQ(registry.GetManagedCount(), 0u) << "outside a game nothing waits for announcement";
    registry.SetRole(false, true, false);
    twin.SetNetworkId(9);
    EXPECT_EQ(registry.Find(9), nullptr) << "nothing is kept while off";
}

// Only ids from the host's announcements enter a client's registry, so an object the client makes
// by itself cannot take an id the host may give to another.
TEST(NetObjectRegistryTest, AClientRefusesIdsTheHostDidNotAnnounce)
{
    SClient client;
    const CObjectMapScope scope(client.m_Registry);
    Objects own;
    Make(own, kNetKindShip, 20, 44);
    EXPECT_EQ(client.m_Registry.Find(44), nullptr);
    own.clear();
}

TEST(NetObjectRegistryTest, AnnouncedObjectsAreMadeAtTheClientWithTheHostsIds)
{
    SHost server;
    CNetObjectRegistry& host = server.m_Registry;
    Objects& objects = server.m_Objects;
    SClient client;
    {
        const CObjectMapScope scope(host);
        Make(objects, kNetKindItem, 4, 0x101);
        Make(objects, kNetKindShip, 20, 0x102);
        Make(objects, kNetKindProjectile, 139, 0x103);
        Make(objects, kNetKindShip, 20, 0x104);
    }
    ASSERT_EQ(host.GetManagedCount(), 4u);
    Corvath::NetPacketRef packet = host.TakeManagedPacket();
    ASSERT_NE(packet, nullptr);
    // Four bytes of message id, then for each record twelve bytes of type, id and length before
    // its creation data: 4 + 48 + 183 = 235.
    EXPECT_EQ(packet->GetSize(), 4 + 4 * 12 + 4 + 20 + 139 + 20u);
    EXPECT_EQ(host.GetManagedCount(), 0u);
    EXPECT_EQ(host.TakeManagedPacket(), nullptr) << "nothing left to announce";

    // A record of an unknown type between them is skipped by its length; an id already kept is refused.
    Corvath::NetPacketRef edited = Corvath::PacketOps::NewPacket(39, 512);
    edited->WriteUint32(0x12345678);
    edited->WriteUint32(0x200);
    edited->WriteUint32(3);
    edited->WriteBytes(Bytes{1, 2, 3});
    const auto bytes = packet->GetBytes();
    // The real records follow without their message id. The reader must step over exactly three
    // unknown bytes to find them, and a wrong length would spoil the rest.
    edited->WriteBytes(bytes.subspan(4));
    EXPECT_EQ(client.Take(edited), 4u);
    EXPECT_EQ(client.Take(packet), 0u) << "the same ids again are refused";
    EXPECT_EQ(client.m_Registry.Find(0x200), nullptr);
    for (const uint32_t id : {0x101u, 0x102u, 0x103u, 0x104u})
    {
        SCOPED_TRACE(id);
        const auto* const made = static_cast<CFakeNetObject*>(client.m_Registry.Find(id));
        ASSERT_NE(made, nullptr);
        auto* const original = static_cast<CFakeNetObject*>(host.Find(id));
        EXPECT_EQ(made->GetKindCode(), original->GetKindCode());
        ASSERT_FALSE(made->m_Creation.empty());
        EXPECT_EQ(made->m_Creation.size(), original->GetCreationRecordSize());
        // The creation data is expected to begin with the low byte of the id, 0x03 for 0x103,
        // which shows that each copy got its own record and not a neighbour's.
        EXPECT_EQ(made->m_Creation[0], static_cast<uint8_t>(id));
        // Announced objects are active at the client at once; nothing in this test activates them
        // there.
        EXPECT_TRUE(client.m_Registry.IsActive(id));
    }
}

TEST(NetObjectRegistryTest, ObjectsThatDidNotFitGoInTheNextFramesPacket)
{
    SHost server;
    CNetObjectRegistry& host = server.m_Registry;
    Objects& objects = server.m_Objects;
    SClient client;
    {
        const CObjectMapScope scope(host);
        // 100 projectiles of 12 + 139 bytes: 54 fit one packet of 8,192.
        for (uint32_t id = 1; id <= 100; ++id)
        {
            Make(objects, kNetKindProjectile, 139, id);
        }
        // Too large for any announcement: dropped, not kept for ever.
        Make(objects, kNetKindProjectile, 9000, 500);
    }
    size_t packets = 0;
    size_t made = 0;
    // Each call takes what fits and leaves the rest queued. 54 records make 4 + 54 x 151 = 8,158
    // bytes and a 55th would pass 8,192, so the second packet carries 46. The loop ends only
    // because the oversized object is dropped and not queued again.
    while (Corvath::NetPacketRef packet = host.TakeManagedPacket())
    {
        EXPECT_LE(packet->GetSize(), kNetManagedCapacity);
        made += client.Take(packet);
        ++packets;
    }
    EXPECT_EQ(packets, 2u);
    EXPECT_EQ(made, 100u);
    EXPECT_EQ(host.GetManagedCount(), 0u);
    EXPECT_EQ(client.m_Registry.Find(500), nullptr);
}

TEST(NetObjectRegistryTest, AClientMovesItsCopiesToTheHostsObjectsAndNamesTheIdsItLacks)
{
    SHost server;
    CNetObjectRegistry& host = server.m_Registry;
    Objects& objects = server.m_Objects;
    SClient client;
    {
        const CObjectMapScope scope(host);
        for (uint32_t id = 1; id <= 30; ++id)
        {
            // Only now active as well as known, since the updates below are meant for active
            // objects.
            Make(objects, kNetKindShip, 20, id).Activate();
        }
    }
    client.Take(host.TakeManagedPacket());
    {
        // An object the client never heard of.
        const CObjectMapScope scope(host);
        // With the game flag off a new object is registered but not queued for announcement. This
        // gives the host an object that its updates mention and the client has never been told of.
        host.SetRole(true, true, false);
        Make(objects, kNetKindShip, 20, 77).Activate();
        host.SetRole(true, true, true);
    }
    ASSERT_EQ(host.TakeManagedPacket(), nullptr);
    std::vector<uint32_t> unknown;
    uint64_t time = 0;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        // A frame of 1/60 second in microseconds. The 240 frames last about four seconds: two of
        // movement and two at rest, in which the copies can settle.
        time += 16667;
        for (const auto& object : objects)
        {
            // Each object circles at its own speed for two seconds, then stops.
            const float t = std::min(static_cast<float>(time) / 1e6f, 2.0f);
            // The id sets the speed, so the objects drift apart: id 30 turns by 3 radians a second
            // on a radius of 10, about 30 units a second.
            const float speed = static_cast<float>(object->GetNetworkId());
            object->m_Fields.m_Values[kNetPositionX] = std::cos(t * speed * 0.1f) * 10.0f;
            object->m_Fields.m_Values[kNetPositionY] = std::sin(t * speed * 0.1f) * 10.0f;
        }
        if (frame % 3 == 0)
        {
            CNetObjectUpdatePacker packer(time);
            // An update goes out on each third frame, and 3/60 second is the 0.05 given here.
            host.WriteUpdates(packer, time, 0.05f);
            for (const Corvath::NetPacketRef& packet : packer.TakePackets())
            {
                Corvath::NetPacket payload = Payload(packet);
                const auto update = ReadObjectUpdate(payload);
                ASSERT_TRUE(update.has_value());
                // Applying an update gives back the ids it names that this registry does not hold;
                // the other objects in it are still taken over.
                const std::vector<uint32_t> lacking = client.m_Registry.ApplyUpdate(*update);
                unknown.insert(unknown.end(), lacking.begin(), lacking.end());
            }
        }
        // Runs on each frame, also between updates, so the copies close the distance in steps and
        // do not jump when a packet comes.
        client.m_Registry.Correct(dt);
    }
    for (uint32_t id = 1; id <= 30; ++id)
    {
        SCOPED_TRACE(id);
        const auto* const copy = static_cast<CFakeNetObject*>(client.m_Registry.Find(id));
        auto* const original = static_cast<CFakeNetObject*>(host.Find(id));
        ASSERT_NE(copy, nullptr);
        const float dx = copy->m_Fields.m_Values[kNetPositionX] - original->m_Fields.m_Values[kNetPositionX];
        const float dy = copy->m_Fields.m_Values[kNetPositionY] - original->m_Fields.m_Values[kNetPositionY];
        EXPECT_LT(std::hypot(dx, dy), 0.05f);
    }
    // Needed before the next check, as all_of is true for an empty list.
    ASSERT_FALSE(unknown.empty());
    EXPECT_TRUE(std::all_of(unknown.begin(), unknown.end(), [](uint32_t id) { return id == 77; }));
    // Asked for, the host announces it again and the client makes it.
    const uint32_t asked[] = {77, 1234};
    // The host knows 77 but not 1234, which is passed over without spoiling the answer: one packet
    // with one object.
    const auto again = host.AnnouncePackets(asked);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(client.Take(again[0]), 1u);
    EXPECT_NE(client.m_Registry.Find(77), nullptr);
}

} // namespace
