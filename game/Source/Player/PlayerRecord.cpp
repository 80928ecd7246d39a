/*
 * Writes a player's campaign state into a packet and reads it back. Loading measures the whole
 * form first, reads the entries into temporaries and only then replaces key, money and inventory.
 * Components are saved by id and rebuilt as clones of the campaign's definitions. The loadout
 * names them by saved position, so the inventory has to be filled before the ship reads it, with
 * m_LoadedBySavedIndex translating the positions meanwhile.
 */
#include "Component/Component.h"
#include "Player/Player.h"
#include "Player/PlayerCampaign.h"

#include "Network/NetPacket.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
const Corvath::LogSource kLog{0x200, "Source/Player/PlayerRecord"};

// Written field by field, an entry takes 4 + 1 + 1 = 6 bytes, but alignment usually pads the
// struct to 8. It must not be read or written as one block.
struct SSavedEntry
{
    int32_t m_Id = 0;
    uint8_t m_MarkedForTrade = 0;
    uint8_t m_InstalledBefore = 0;
};

constexpr size_t kKeyBytes = 16;
constexpr size_t kWordBytes = 4;

// The saved form: key, money, entry count, the entries; then the loadout: hull index, socket count, the
// sockets' indexes and the ability.
bool SkipSavedState(Corvath::NetPacket& reader, const size_t start)
{
    int32_t count = 0;
    // Starts behind the key and the money, at the entry count. Dividing the remaining bytes
    // instead of multiplying the count keeps a huge count from overflowing: with 20 bytes left,
    // 6-byte entries allow at most 3.
    if (!reader.SetCursor(start + kKeyBytes + kWordBytes) || !reader.ReadInt32(count) || count < 0 ||
        count > CPlayer::kMaxInventory ||
        static_cast<size_t>(count) > reader.GetRemaining() / CPlayer::kSavedEntrySize)
    {
        return false;
    }
    int32_t sockets = 0;
    // Jumps over the entries and the hull index, which puts the cursor on the socket count.
    if (!reader.SetCursor(reader.GetCursor() + static_cast<size_t>(count) * CPlayer::kSavedEntrySize +
                          kWordBytes) ||
        !reader.ReadInt32(sockets) || sockets < 0 ||
        static_cast<size_t>(sockets) > reader.GetRemaining() / kWordBytes)
    {
        return false;
    }
    // The extra word is the ability behind the socket indexes.
    return reader.SetCursor(reader.GetCursor() + static_cast<size_t>(sockets) * kWordBytes + kWordBytes);
}

} // namespace

std::optional<size_t> CPlayer::MeasureSavedState(Corvath::NetPacket& reader)
{
    // The cursor goes back to the start whether or not the form is whole, so the caller can read
    // from the same place afterwards.
    const size_t start = reader.GetCursor();
    const bool whole = SkipSavedState(reader, start);
    const size_t end = reader.GetCursor();
    reader.SetCursor(start);
    return whole ? std::optional<size_t>(end - start) : std::nullopt;
}

bool CPlayer::SaveState(Corvath::NetPacket& writer, const uint32_t flag) const
{
    if (flag != 0 || m_Record == nullptr)
    {
        return false;
    }
    // The order and widths written here must match both SkipSavedState and LoadState; a field
    // added in one place is needed in all three.
    writer.WriteBytes(m_Record->GetKey());
    writer.WriteInt32(m_Record->GetMoney());
    const auto& inventory = m_Record->GetInventory();
    writer.WriteInt32(static_cast<int32_t>(inventory.size()));
    for (const auto& component : inventory)
    {
        writer.WriteInt32(component->GetDesc().m_Id);
        writer.WriteUint8(component->IsMarkedForTrade() ? 1 : 0);
        writer.WriteUint8(component->IsUsed() ? 1 : 0);
    }
    return m_Record->GetShip().SaveLoadout(writer, CPlayerShip::kLoadoutVersion);
}

bool CPlayer::LoadState(Corvath::NetPacket& reader, const uint32_t flag)
{
    auto fail = [&reader](const char* what)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Player saved state: %s at byte %zu", what, reader.GetCursor());
        return false;
    };
    if (flag != 0)
    {
        return fail("an unknown flag");
    }
    if (m_Record == nullptr)
    {
        return fail("no campaign record to load into");
    }
    // Checked whole first: a form cut short in its loadout must not leave the inventory emptied.
    if (!MeasureSavedState(reader))
    {
        return fail("cut short");
    }
    ProfileId key{};
    int32_t money = 0;
    int32_t count = 0;
    for (uint8_t& byte : key)
    {
        if (!reader.ReadUint8(byte))
        {
            return fail("cut short in the key");
        }
    }
    if (!reader.ReadInt32(money) || !reader.ReadInt32(count))
    {
        return fail("cut short before the inventory");
    }
    if (count < 0 || count > kMaxInventory ||
        static_cast<size_t>(count) > reader.GetRemaining() / kSavedEntrySize)
    {
        return fail("a bad inventory count");
    }
    std::vector<SSavedEntry> entries(static_cast<size_t>(count));
    for (SSavedEntry& entry : entries)
    {
        // The results need no test, because the count was checked against the remaining bytes
        // above.
        reader.ReadInt32(entry.m_Id);
        reader.ReadUint8(entry.m_MarkedForTrade);
        reader.ReadUint8(entry.m_InstalledBefore);
    }
    m_Record->SetKey(key);
    // Another computer's or an old file's count: never below 0 nor above the campaign's maximum.
    const int32_t most =
        m_Campaign != nullptr ? m_Campaign->GetMaxMoney() : std::numeric_limits<int32_t>::max();
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. With a
    // maximum of 1000, a saved 1500 becomes 1000 and -5 becomes 0.
    m_Record->SetMoney(std::clamp(money, 0, std::max(most, 0)));
    ClearInventory();
    m_LoadedBySavedIndex.clear();
    for (const SSavedEntry& entry : entries)
    {
        // A dropped entry is pushed as null, so that the entries after it keep their saved
        // indexes.
        m_LoadedBySavedIndex.push_back(
            AddSavedEntry(entry.m_Id, entry.m_MarkedForTrade, entry.m_InstalledBefore));
    }
    // The flag is set just for this call, as it changes what GetInventoryComponent's index means.
    m_ReadingLoadout = true;
    const bool loaded = m_Record->GetShip().LoadLoadout(reader, CPlayerShip::kLoadoutVersion);
    m_ReadingLoadout = false;
    m_LoadedBySavedIndex.clear();
    // By now key, money and inventory have been replaced, and a loadout that fails does not bring
    // the old ones back.
    return loaded || fail("a bad ship loadout");
}

CComponent* CPlayer::AddSavedEntry(const int32_t id, const uint8_t markedForTrade,
                                   const uint8_t installedBefore)
{
    const CComponent* const definition =
        m_Campaign != nullptr ? m_Campaign->FindComponent(static_cast<uint32_t>(id)) : nullptr;
    if (definition == nullptr)
    {
        // The campaign no longer defines it: the entry is dropped.
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "Player saved state: component %d is not defined, dropped", id);
        return nullptr;
    }
    std::unique_ptr<CComponent> component = definition->Clone();
    component->SetMarkedForTrade(markedForTrade != 0);
    component->SetUsed(installedBefore != 0);
    // The raw pointer is taken before the move. It stays good because moving a unique_ptr hands
    // over ownership without moving the component.
    CComponent* const added = component.get();
    AddInventoryComponent(std::move(component));
    return added;
}
