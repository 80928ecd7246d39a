/*
 * Converts one player's campaign record to and from its saved bytes. Writing replaces the ship's
 * component pointers with positions in the inventory. Reading checks the bytes, repacks them into
 * a NetPacket laid out as CPlayer::LoadState expects, and lets a temporary player apply that
 * packet to the record. The socket count is not stored: the writer takes it from the ship and the
 * reader from the campaign's definition of the hull, so the inventory ids have to be read before
 * the sockets.
 */
#include "CampaignSave/SavedPlayerRecord.h"

#include "Campaign/Campaign.h"
#include "CampaignSave/SavedGameFormat.h"
#include "Component/HullComponent.h"
#include "Core/GameFileFields.h"
#include "Core/GameFileHeader.h"
#include "Player/Player.h"
#include "Player/PlayerHud.h"
#include "PlayerShip/PlayerShip.h"

#include "File/FsFile.h"
#include "Network/NetPacket.h"
#include "Toolbox/Log.h"

#include <algorithm>

namespace
{

const Corvath::LogSource kLog{0x2E2, "Source/CampaignSave/SavedPlayerRecord"};

// An inventory entry is its id and its used flag.
constexpr uint64_t kEntryBytes = 8;
constexpr uint64_t kWordBytes = 4;
// The ship finds its ability among its components; the player's form names none.
constexpr int32_t kNoAbility = -1;

// Returns false so that a caller can log and leave in one statement. The position logged is where
// reading stopped, which may be past the start of the value at fault.
bool Fail(Corvath::FsFile& file, const char* what)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                       "Saved player: %s at byte %llu", what, static_cast<unsigned long long>(file.Tell()));
    return false;
}

// Compares addresses, not ids, so two components of the same definition stay distinct: with ids 12
// and 12 in the inventory and the second one mounted, the result is 1. Null and a component not in
// the list both give kSavedNone.
uint32_t IndexIn(const ComponentList& inventory, const CComponent* const component)
{
    const auto found = std::find_if(inventory.begin(), inventory.end(),
                                    [component](const auto& held) { return held.get() == component; });
    return component != nullptr && found != inventory.end() ? static_cast<uint32_t>(found - inventory.begin())
                                                            : kSavedNone;
}

// The sockets of the hull that the stored index names, as the campaign defines it now; 0 without one.
uint32_t SocketCountOf(const CCampaign& campaign, const std::vector<uint32_t>& ids, const uint32_t hull)
{
    // The range test also catches kSavedNone, and the kind test below must stay ahead of the cast
    // to CHullComponent.
    const CComponent* const definition = hull < ids.size() ? campaign.FindComponent(ids[hull]) : nullptr;
    if (definition == nullptr || definition->GetKind() != kComponentHull)
    {
        return 0;
    }
    return static_cast<uint32_t>(static_cast<const CHullComponent*>(definition)->GetSocketCount());
}

// The player's saved form is read by a player of the campaign made for it alone; a player flying the
// record's ship keeps it.
bool LoadThroughPlayer(CCampaign& campaign, SCampaignPlayer& record, Corvath::NetPacket& form)
{
    CPlayer loader(0, nullptr, nullptr);
    loader.SetCampaignSource(&campaign);
    CPlayerShip& ship = record.GetShip();
    // The pilot is remembered before the loader is attached to the record and put back after it is
    // detached, whether or not loading succeeded. Otherwise the ship could keep a pilot that is
    // destroyed on return.
    IShipPilot* const pilot = ship.GetPlayer();
    loader.SetCampaignRecord(&record);
    const bool loaded = loader.LoadState(form, 0);
    loader.SetCampaignRecord(nullptr);
    ship.SetPlayer(pilot);
    return loaded;
}

} // namespace

void WriteSavedPlayer(Corvath::FsFile& file, const SCampaignPlayer& record)
{
    file.Write(record.m_Profile.data(), kProfileIdSize);
    file.WriteUInt(record.m_Money);
    const ComponentList& inventory = record.m_Inventory;
    file.WriteUInt(static_cast<uint32_t>(inventory.size()));
    for (const auto& component : inventory)
    {
        file.WriteUInt(static_cast<uint32_t>(component->GetDesc().m_Id));
        WriteGameFlag(file, component->IsUsed());
    }
    const CPlayerShip* const ship = record.m_Ship;
    // A hull that is not in the inventory counts as no hull, and then no sockets are written
    // either.
    const uint32_t hull = ship != nullptr ? IndexIn(inventory, ship->GetHull()) : kSavedNone;
    file.WriteUInt(hull);
    if (hull == kSavedNone)
    {
        return;
    }
    // With the hull at entry 0, three sockets and only the first filled, by entry 1, the words
    // from the hull index on are 0, 1, 0xFFFFFFFF, 0xFFFFFFFF.
    for (int32_t socket = 0; socket < ship->GetSocketCount(); ++socket)
    {
        file.WriteUInt(IndexIn(inventory, ship->GetSocketComponent(socket)));
    }
}

bool ReadSavedPlayer(Corvath::FsFile& file, CCampaign& campaign)
{
    ProfileId key{};
    uint32_t money = 0;
    uint32_t count = 0;
    if (file.Read(key.data(), kProfileIdSize) != kProfileIdSize || !file.ReadUInt(money) ||
        !file.ReadUInt(count))
    {
        return Fail(file, "the record is cut short before its inventory");
    }
    // Tested before the vector below is sized from the count. The product is 64 bits wide because
    // kEntryBytes is, so a large count cannot wrap round to a small number of bytes.
    if (count > static_cast<uint32_t>(CPlayer::kMaxInventory) || count * kEntryBytes > BytesLeft(file))
    {
        return Fail(file, "an inventory count beyond the limit or the bytes left");
    }
    Corvath::NetPacket form;
    form.WriteBytes(key);
    // Money is kept within the campaign's maximum, which fits the player's signed count.
    form.WriteInt32(static_cast<int32_t>(std::min(money, static_cast<uint32_t>(campaign.GetMaxMoney()))));
    form.WriteInt32(static_cast<int32_t>(count));
    std::vector<uint32_t> ids(count);
    // Ids the campaign no longer defines go into the form too. Leaving them out here would shift
    // the later entries, and the hull and socket indexes would name the wrong ones.
    for (uint32_t& id : ids)
    {
        bool used = false;
        if (!file.ReadUInt(id) || !ReadGameFlag(file, used))
        {
            return Fail(file, "an inventory entry is cut short");
        }
        form.WriteInt32(static_cast<int32_t>(id));
        // The form has two single bytes after the id; the saved game supplies only the second, so
        // the first is always 0.
        form.WriteUint8(0);
        form.WriteUint8(used ? 1 : 0);
    }
    uint32_t hull = kSavedNone;
    if (!file.ReadUInt(hull))
    {
        return Fail(file, "the hull index is cut short");
    }
    const uint32_t sockets = hull != kSavedNone ? SocketCountOf(campaign, ids, hull) : 0;
    // Checking the room for all sockets at once is why the loop below does not test its reads.
    if (sockets * kWordBytes > BytesLeft(file))
    {
        return Fail(file, "the socket indexes are cut short");
    }
    // Indexes beyond the signed range name no entry, as "none" does.
    form.WriteInt32(static_cast<int32_t>(hull));
    form.WriteInt32(static_cast<int32_t>(sockets));
    for (uint32_t socket = 0; socket < sockets; ++socket)
    {
        uint32_t index = kSavedNone;
        file.ReadUInt(index);
        form.WriteInt32(static_cast<int32_t>(index));
    }
    form.WriteInt32(kNoAbility);
    // Back to the first byte, since LoadState reads the same packet that was just filled.
    form.SetCursor(0);
    // The record is looked up or made only here, so a record rejected above neither adds a player
    // to the campaign nor changes one.
    return LoadThroughPlayer(campaign, campaign.FindOrCreatePlayerRecord(key), form);
}
