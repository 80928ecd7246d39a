#include "Component/Component.h"
#include "Player/Player.h"
#include "Player/PlayerCampaign.h"

#include "Network/NetPacket.h"
#include "Toolbox/Log.h"

#include <vector>

namespace
{
const Corvath::LogSource kLog{0x200, "Source/Player/PlayerRecord"};

struct SSavedEntry
{
    int32_t m_Id = 0;
    uint8_t m_MarkedForTrade = 0;
    uint8_t m_InstalledBefore = 0;
};

} // namespace

bool CPlayer::SaveState(Corvath::NetPacket& writer, const uint32_t flag) const
{
    if (flag != 0 || m_Record == nullptr)
    {
        return false;
    }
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
        reader.ReadInt32(entry.m_Id);
        reader.ReadUint8(entry.m_MarkedForTrade);
        reader.ReadUint8(entry.m_InstalledBefore);
    }
    m_Record->SetKey(key);
    m_Record->SetMoney(money);
    ClearInventory();
    for (const SSavedEntry& entry : entries)
    {
        const CComponent* const definition =
            m_Campaign != nullptr ? m_Campaign->FindComponent(entry.m_Id) : nullptr;
        if (definition == nullptr)
        {
            // The campaign no longer defines it: the entry is dropped.
            Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                               "Player saved state: component %d is not defined, dropped", entry.m_Id);
            continue;
        }
        std::unique_ptr<CComponent> component = definition->Clone();
        component->SetMarkedForTrade(entry.m_MarkedForTrade != 0);
        component->SetUsed(entry.m_InstalledBefore != 0);
        AddInventoryComponent(std::move(component));
    }
    if (!m_Record->GetShip().LoadLoadout(reader, CPlayerShip::kLoadoutVersion))
    {
        return fail("a bad ship loadout");
    }
    return true;
}
