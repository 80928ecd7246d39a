// Any bytes as one game message that reaches the game's receiver on a client: byte 0 picks the message
// (saved state, profile, cursors, dock choice, money, talking, teleport), the rest is its payload, read by
// the message's own reader. Two players of another computer and a networked object stand behind the
// receiver. A saved state the receiver refuses leaves the player's state byte for byte as it was; a player's
// dock choice always names dock slots 0-8 and actions up to the ability; the object stays at a finite place.

#include "FuzzMemoryBound.h"
#include "PlayerDoubles.h"
#include "TestMatterObject.h"

#include "Network/CampaignNetReceiver.h"
#include "Network/NetMessageLayouts.h"
#include "Network/NetObjectLookup.h"
#include "Network/VandekNet.h"
#include "System/SystemClock.h"
#include "platform/kernel/Time.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// Builds a complete rig, passes it at most one decoded message and then checks the limits that
// must hold afterwards. LLVMFuzzerTestOneInput makes a fresh SReceiverRig for each input, so no
// state carries over; Deliver turns the bytes into receiver calls, and Check looks at both players
// and the object whatever the message was. A payload its reader refuses leads to no receiver call,
// but Check still runs, so the rig must meet the limits from the start. A broken rule ends in
// Fail, whose abort the fuzzer reports as a crash.
void Fail(const char* what)
{
    std::fprintf(stderr, "campaign_receiver_fuzz: %s\n", what);
    std::abort();
}

// Time stands still, so nothing timed through m_Clock differs between runs of the same input. The
// frequency is non-zero so that a counter can be divided by it.
class StillTime final : public platform::TimeSource
{
public:
    int64_t Counter() const override { return 0; }
    int64_t CounterFrequency() const override { return 1'000'000; }
    uint32_t Ticks() const override { return 0; }
};

class OneObject final : public INetObjectLookup
{
public:
    // Id 7 finds the test object and other ids give null, so a message can also name an object
    // that does not exist.
    IMatterObject* FindNetworkObject(uint32_t networkId) const override
    {
        return networkId == 7 ? m_Object.get() : nullptr;
    }
    ObjectHolder<CTestMatterObject> m_Object{new CTestMatterObject({1.0f, 2.0f, 0.0f})};
};

// Two remote players with a fitted ship each: a hull and a shield, the shield installed.
struct SReceiverRig
{
    SReceiverRig()
    {
        // The components must be defined before the loop, which looks the shield up by its id 2.
        m_Campaign.Define(MakeHull({126}));
        m_Campaign.Define(MakeDefined(2, kComponentShield, 40));
        for (size_t slot = 0; slot < m_Players.size(); ++slot)
        {
            m_Slots[slot].m_Local = false;
            m_Players[slot] = std::make_unique<CPlayer>(static_cast<int32_t>(slot), nullptr, nullptr);
            m_Players[slot]->SetCampaignSource(&m_Campaign);
            m_Players[slot]->SetController(&m_Slots[slot]);
            m_Players[slot]->SetCampaignRecord(&m_Records[slot]);
            // Each player gets a clone, so the two do not share the campaign's own component.
            m_Players[slot]->AddInventoryComponent(m_Campaign.FindComponent(2)->Clone());
            m_Net.AddPlayer(*m_Players[slot]);
        }
        m_Receiver.SetObjects(&m_Objects);
    }
    // This body runs before the members are destroyed, so the players go while the receiver, net,
    // campaign, records and slots still exist. Left to reverse member order, m_Receiver and
    // m_Objects would go before them.
    ~SReceiverRig()
    {
        for (auto& player : m_Players)
        {
            player.reset();
        }
    }

    // Takes a snapshot through the player's own Save, so two snapshots can be compared as plain
    // bytes. The bytes are copied out because the writer ends with this call.
    std::vector<uint8_t> Saved(size_t slot) const
    {
        Corvath::NetPacket writer;
        m_Players[slot]->Save(writer);
        const auto bytes = writer.GetBytes();
        return {bytes.begin(), bytes.end()};
    }

    // Members are built in the order declared: m_Clock takes m_Time, m_Net takes m_Clock and
    // m_Receiver takes m_Net, so these must keep their order.
    StillTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    VandekNet m_Net{m_Clock};
    CFakeCampaign m_Campaign;
    std::array<CFakeRecord, 2> m_Records;
    std::array<CFakeSlot, 2> m_Slots;
    std::array<std::unique_ptr<CPlayer>, 2> m_Players;
    OneObject m_Objects;
    CCampaignNetReceiver m_Receiver{m_Net, nullptr};
};

// The kind wraps modulo 7: a first byte of 9 gives 9 % 7 = 2, the cursors.
void Deliver(SReceiverRig& rig, const uint8_t kind, Corvath::NetPacket& packet)
{
    CCampaignNetReceiver& receiver = rig.m_Receiver;
    switch (kind % 7)
    {
    case 0:
        // Saved indexes the rig's two players by this slot, so a higher slot is dropped before the
        // receiver sees it.
        if (const auto data = ReadPlayerData(packet); data && data->m_Slot < 2)
        {
            const std::vector<uint8_t> before = rig.Saved(data->m_Slot);
            // The second snapshot is taken only after a refusal; an accepted state may change the
            // player.
            if (!receiver.OnPlayerData(static_cast<int>(data->m_Slot), data->m_State) &&
                rig.Saved(data->m_Slot) != before)
            {
                Fail("a refused saved state changed the player");
            }
        }
        break;
    case 1:
        if (const auto profile = ReadPlayerProfile(packet))
        {
            receiver.OnPlayerProfile(profile->m_Slot, profile->m_Image);
        }
        break;
    case 2:
        if (const auto cursors = ReadCursors(packet))
        {
            // The message covers four slots but the rig fills only 0 and 1, so cursors for 2 and 3
            // arrive with no player behind them.
            for (int slot = 0; slot < 4; ++slot)
            {
                if ((*cursors)[slot])
                {
                    receiver.OnCursor(slot, *(*cursors)[slot]);
                }
            }
        }
        break;
    case 3:
        if (const auto change = ReadSlotValue(packet))
        {
            receiver.OnActionSelector(static_cast<int>(change->m_Slot), change->m_Value);
        }
        break;
    case 4:
        if (const auto money = ReadMoneyUpdate(packet))
        {
            for (int slot = 0; slot < 4; ++slot)
            {
                receiver.OnMoney(slot, (*money)[slot]);
            }
        }
        break;
    case 5:
        if (const auto bits = ReadVoiceActive(packet))
        {
            receiver.OnVoiceActive(*bits);
        }
        break;
    // Only 6 is left for this branch, as kind % 7 lies in 0-6.
    default:
        if (const auto teleport = ReadTeleport(packet))
        {
            receiver.OnTeleportObject(*teleport);
        }
        break;
    }
}

void Check(const SReceiverRig& rig)
{
    for (const auto& player : rig.m_Players)
    {
        const CPlayer::CursorState state = player->GetCursorState();
        // Entries 0 and 2 are held to the action limit, entries 1 and 3 to the highest dock slot,
        // 8.
        if (state[0] > CPlayer::kActionAbility || state[2] > CPlayer::kActionAbility || state[1] > 8 ||
            state[3] > 8)
        {
            Fail("a dock choice out of range");
        }
        if (player->GetMoney() < 0 || player->GetMoney() > rig.m_Campaign.GetMaxMoney())
        {
            Fail("money out of range");
        }
    }
    const Corvath::Vector3 at = rig.m_Objects.m_Object->GetPosition();
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
    {
        Fail("the object left the map");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared before the rig, so it is still alive while the rig is built, used and torn down.
    FuzzMemoryBound memory(size);
    if (size == 0)
    {
        return 0;
    }
    SReceiverRig rig;
    Corvath::NetPacket packet(std::vector<uint8_t>(data + 1, data + size));
    Deliver(rig, data[0], packet);
    Check(rig);
    return 0;
}
