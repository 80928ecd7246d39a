/*
 * Ties a player slot to its profile, campaign record, ship, slot record and HUD. Each of them may
 * be absent, and the getters then answer with a neutral value. The ship is not stored but reached
 * through the campaign record, so it changes with SetCampaignRecord. Money goes from AddMoney
 * through SetMoney into the record and from there to the HUD, while SetProfile also refreshes the
 * glow.
 */
#include "Player/Player.h"

#include "Campaign/CampaignRoster.h"
#include "Component/ActiveArtifactComponent.h"
#include "Player/PlayerCampaign.h"
#include "Player/PlayerHud.h"
#include "Player/PlayerSlot.h"
#include "ProfileManager/ProfileManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace
{

uint32_t WithGlowAlpha(const uint32_t colour)
{
    return (colour & 0x00FFFFFFu) | (CPlayer::kGlowAlpha << 24);
}

Corvath::CountedPtr<Corvath::ITexture> GlowTexture(const CProfileManager* glows, const int32_t id)
{
    const SGlowSet* const set = glows != nullptr ? glows->FindGlowSet(id) : nullptr;
    return set != nullptr ? set->m_Texture : Corvath::CountedPtr<Corvath::ITexture>{};
}

// The campaign of a player that no campaign has taken yet: every slot empty.
class CNoRoster final : public ICampaignRoster
{
public:
    ICampaignPlayer* GetPlayer(int32_t) const override { return nullptr; }
    void RemovePlayer(int32_t) override {}
    Corvath::CGameController* GetSlotController(int32_t) override { return nullptr; }
    void SetSlotRemote(int32_t, bool) override {}
};

} // namespace

ICampaignRoster& CPlayer::GetCampaign() const
{
    // One instance serves every player without a campaign, which works because it holds no state.
    static CNoRoster noRoster;
    return m_Roster != nullptr ? *m_Roster : noRoster;
}

CPlayer::CPlayer(const int32_t slot, std::unique_ptr<IPlayerMissionMenu> hud, const CProfileManager* glows)
    : m_Slot(slot), m_Hud(std::move(hud)), m_Glows(glows)
{
    char name[32];
    std::snprintf(name, sizeof(name), "Player %d", slot + 1);
    m_Name = name;
}

CPlayer::~CPlayer()
{
    if (m_Profile != nullptr)
    {
        m_Profile->m_InUse = false;
    }
    // The ship is detached only if it still names this player, as another may have taken it since.
    // The campaign record must still exist here, because the ship is read through it.
    if (CPlayerShip* const ship = GetShip(); ship != nullptr && ship->GetPlayer() == this)
    {
        ship->SetPlayer(nullptr);
    }
}

int32_t CPlayer::SlotFromNetworkId(const int32_t id)
{
    // Widened: an id from the network can lie anywhere in the int range.
    const int64_t slot = int64_t{id} - kNetworkIdBase;
    // Checked before narrowing, so that an id far out of range gives -1 and cannot wrap into a
    // valid slot.
    return slot >= 0 && slot < kSlots ? static_cast<int32_t>(slot) : -1;
}

bool CPlayer::IsFocusActive() const
{
    const CPlayerShip* const ship = GetShip();
    return ship != nullptr && ship->IsAlive();
}

Corvath::Vector3 CPlayer::GetFocusPosition() const
{
    const CPlayerShip* const ship = GetShip();
    return ship != nullptr ? ship->GetPosition() : Corvath::Vector3{};
}

float CPlayer::GetFocusAngle() const
{
    const CPlayerShip* const ship = GetShip();
    return ship != nullptr ? ship->GetOrientation() : 0.0f;
}

bool CPlayer::IsLocal() const
{
    // A player without a slot record counts as local, and therefore also as the host player.
    return m_SlotRecord == nullptr || m_SlotRecord->IsLocal();
}

bool CPlayer::IsHostPlayer() const
{
    return IsLocal() && (m_SlotRecord == nullptr || m_SlotRecord->IsHosting());
}

std::string CPlayer::GetName() const
{
    return m_SlotRecord != nullptr ? m_SlotRecord->GetSlotName() : m_Name;
}

// Without a profile this gives 0, unlike GetColour1 and GetColour2, which give white. An index
// other than 0 selects the second colour.
uint32_t CPlayer::GetProfileColour(const int32_t index) const
{
    if (m_Profile == nullptr)
    {
        return 0;
    }
    return index == 0 ? m_Profile->m_Colour1 : m_Profile->m_Colour2;
}

std::string CPlayer::GetProfileName() const
{
    return m_Profile != nullptr ? m_Profile->m_Name : std::string();
}

std::optional<ProfileId> CPlayer::GetProfileId() const
{
    if (m_Profile == nullptr)
    {
        return std::nullopt;
    }
    return m_Profile->m_Id;
}

void CPlayer::SetProfile(SPlayerProfile* const profile)
{
    // The old profile is released before the new one is marked, so that setting the same profile
    // again leaves it in use.
    if (m_Profile != nullptr)
    {
        m_Profile->m_InUse = false;
    }
    m_Profile = profile;
    if (m_Profile != nullptr)
    {
        m_Profile->m_InUse = true;
    }
    UpdateGlowFromProfile();
}

void CPlayer::UpdateGlowFromProfile()
{
    // Taking the profile away leaves the last glow colours and textures in place.
    if (m_Profile == nullptr)
    {
        return;
    }
    m_Glow.SetColours(WithGlowAlpha(m_Profile->m_Colour1), WithGlowAlpha(m_Profile->m_Colour2));
    m_Glow.SetTextures(GlowTexture(m_Glows, m_Profile->m_GlowSet1),
                       GlowTexture(m_Glows, m_Profile->m_GlowSet2));
}

uint32_t CPlayer::GetColour1() const
{
    return m_Profile != nullptr ? m_Profile->m_Colour1 : 0xFFFFFFFFu;
}

uint32_t CPlayer::GetColour2() const
{
    return m_Profile != nullptr ? m_Profile->m_Colour2 : 0xFFFFFFFFu;
}

void CPlayer::SetCampaignRecord(ICampaignPlayerRecord* const record)
{
    m_Record = record;
    if (m_Record == nullptr)
    {
        return;
    }
    CPlayerShip& ship = m_Record->GetShip();
    // The ship gets its player first, so the rebuild already runs with this player set.
    ship.SetPlayer(this);
    ship.RebuildFromComponents();
}

CPlayerShip* CPlayer::GetShip() const
{
    return m_Record != nullptr ? &m_Record->GetShip() : nullptr;
}

int32_t CPlayer::GetMoney() const
{
    return m_Record != nullptr ? m_Record->GetMoney() : 0;
}

void CPlayer::SetMoney(const int32_t amount)
{
    if (m_Record == nullptr)
    {
        return;
    }
    // Only the upper end is capped, and only with a campaign: with a maximum of 1000, 1200 becomes
    // 1000 while -50 stays a debt.
    const int32_t money =
        m_Campaign != nullptr && amount > m_Campaign->GetMaxMoney() ? m_Campaign->GetMaxMoney() : amount;
    m_Record->SetMoney(money);
    ShowMoney();
}

void CPlayer::AddMoney(const int32_t amount)
{
    // The statistic gets the amount as passed, before the cap in SetMoney, and also when there is
    // no record to hold the money.
    AddStatistic(STAT_MONEY_GATHERED, static_cast<float>(amount));
    // In 64 bits, so that a sum past the int32 range is capped rather than wrapped.
    const int64_t sum = static_cast<int64_t>(GetMoney()) + amount;
    // For 2000000000 plus 500000000 the clamp passes on 2147483647, which SetMoney may lower
    // further to the campaign's maximum.
    SetMoney(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

void CPlayer::ShowMoney()
{
    if (m_Hud != nullptr)
    {
        // The record may hold a debt; the HUD counts from 0.
        m_Hud->SetMoney(static_cast<uint32_t>(std::max(GetMoney(), 0)));
    }
}

void CPlayer::SetTalking(const bool talking)
{
    m_Talking = talking;
    if (m_Hud != nullptr)
    {
        m_Hud->ShowPushToTalk(talking);
    }
}

void CPlayer::SetAims(const Corvath::Vector3& aim, const Corvath::Vector3& assistedAim)
{
    m_Aim = aim;
    m_AssistedAim = assistedAim;
    // A remote player's step starts from its previous aim, which its computer's word replaces.
    if (!IsLocal())
    {
        m_PreviousAim = aim;
    }
}

void CPlayer::TintHud(const uint32_t colour)
{
    if (m_Hud != nullptr)
    {
        m_Hud->SetTint(colour);
    }
}

void CPlayer::ShowHud(const bool shown)
{
    if (m_Hud != nullptr)
    {
        m_Hud->SetVisible(shown);
    }
}

double CPlayer::GetLastBatteryUseTime() const
{
    const CPlayerShip* const ship = GetShip();
    // A player without a ship also reads 0.0, so callers cannot tell that apart from a use at time
    // 0.
    return ship != nullptr ? ship->GetLastBatteryUse() : 0.0;
}

float CPlayer::GetComponentBatteryRegen() const
{
    const CPlayerShip* const ship = GetShip();
    return ship != nullptr ? ship->GetComponentTotals().m_BatteryRegen : 0.0f;
}
