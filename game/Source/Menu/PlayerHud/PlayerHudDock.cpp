/*
 * Updates the HUD's dock, its powerup column and its frame colours, and gives access to its
 * controls by index. Textures come from tables indexed by action or kind, or from a cache of
 * component icons loaded by name. In the powerup column an effect's position in the list is also
 * its row on screen: adding fills the next row, removing moves the later ones up, and the timers
 * are refreshed by the same index.
 */
#include "Menu/PlayerHud/PlayerMissionMenu.h"

#include "Component/ActiveArtifactComponent.h"
#include "Component/TurretComponent.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"
#include "Item/ItemEffects.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
// Used with a bitwise and, so the colour channels pass unchanged and only alpha bits are cleared:
// 0xFF00FF00 becomes 0xA000FF00.
constexpr uint32_t kTintAlphaMask = 0xA0FFFFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr const char* kTimerColour = "<0xFFAAAAAA>";

enum EDockPart : size_t
{
    DOCK_PRIMARY_BACKDROP = 0,
    DOCK_PRIMARY_ICON = 1,
    DOCK_SECONDARY_BACKDROP = 2,
    DOCK_SECONDARY_ICON = 3,
};

// The index is signed because callers pass action and kind numbers, where -1 can stand for none.
// It is tested for that before the cast, which would turn it into a huge number. The table keeps
// ownership of the texture.
template <size_t Count>
Corvath::ITexture* At(const std::array<Corvath::CountedPtr<Corvath::ITexture>, Count>& table,
                      const int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < Count ? table[static_cast<size_t>(index)].Get()
                                                            : nullptr;
}

void SetTexture(Corvath::CStaticImage* const image, Corvath::ITexture* const texture)
{
    if (image != nullptr)
    {
        image->SetTexture(texture);
    }
}

// The component behind a dock action: a weapon group's turret for 1 to 6, the ability for 8.
const CComponent* ComponentBehind(const CPlayer& player, const int32_t action)
{
    const CPlayerShip* const ship = player.GetShip();
    if (ship == nullptr)
    {
        return nullptr;
    }
    // Actions count the weapon groups from 1, the ship from 0, so action 3 asks for group 2.
    if (action >= 1 && action <= CPlayerShip::kWeaponGroupCount)
    {
        return ship->GetWeaponGroup(action - 1);
    }
    return action == kAbilityAction ? ship->GetAbility() : nullptr;
}

template <typename Control> void SetShown(Control* const control, const bool shown)
{
    if (control != nullptr)
    {
        control->SetVisible(shown);
    }
}
} // namespace

Corvath::ITexture* CPlayerMissionMenu::DockTexture(const int32_t action) const
{
    return At(m_DockImages, action);
}

Corvath::ITexture* CPlayerMissionMenu::PowerTexture(const int32_t kind) const
{
    return At(m_PowerIcons, kind);
}

Corvath::ITexture* CPlayerMissionMenu::CircleTexture(const int32_t kind) const
{
    return At(m_Circles, kind);
}

// An index past the end gives null, as in the getters below, so a caller can probe without knowing
// the number of controls.
Corvath::CStaticText* CPlayerMissionMenu::GetMoneyDigit(const size_t index) const
{
    return index < m_MoneyDigits.size() ? m_MoneyDigits[index] : nullptr;
}

Corvath::CStaticImage* CPlayerMissionMenu::GetDockPart(const size_t part) const
{
    return part < m_DockParts.size() ? m_DockParts[part] : nullptr;
}

Corvath::CStaticImage* CPlayerMissionMenu::GetPowerupFrame(const size_t row) const
{
    return row < m_Rows.size() ? m_Rows[row].m_Frame : nullptr;
}

Corvath::CStaticImage* CPlayerMissionMenu::GetPowerupIcon(const size_t row) const
{
    return row < m_Rows.size() ? m_Rows[row].m_Icon : nullptr;
}

Corvath::CStaticText* CPlayerMissionMenu::GetPowerupTimer(const size_t row) const
{
    return row < m_Rows.size() ? m_Rows[row].m_Timer : nullptr;
}

void CPlayerMissionMenu::SetTint(const uint32_t colour)
{
    for (const SPowerupRow& row : m_Rows)
    {
        if (row.m_Frame != nullptr)
        {
            row.m_Frame->SetColor(colour & kTintAlphaMask);
        }
    }
}

void CPlayerMissionMenu::SetDockReadiness(const float readiness, const uint32_t colour)
{
    if (m_Dock != nullptr)
    {
        // The given colour appears only once readiness reaches 1; at 0.99 the dock is still white.
        m_Dock->SetColor(readiness >= 1.0f ? colour : kWhite);
    }
}

// Returns a texture that the cache owns. An empty name or a missing loader gives null and leaves
// no entry behind.
Corvath::ITexture* CPlayerMissionMenu::IconTexture(const std::string& name)
{
    if (name.empty() || !m_Load)
    {
        return nullptr;
    }
    // One lookup both finds the entry and makes an empty one for a new name. The result of the
    // load is kept even when it is null, so a file that fails is not tried again at every dock
    // change.
    const auto [found, added] = m_ComponentIcons.try_emplace(name);
    if (added)
    {
        found->second = m_Load(name);
    }
    return found->second.Get();
}

// An action with a component behind it shows that component's own icon on the circle for its type.
// Without one, the primary slot falls back to the action's general image, while the secondary slot
// does so only for the gravity beam and is otherwise emptied.
void CPlayerMissionMenu::SetDockIcons(const CPlayer& player, const int32_t primary, const int32_t secondary)
{
    if (const CComponent* const main = ComponentBehind(player, primary); main != nullptr)
    {
        SetTexture(m_DockParts[DOCK_PRIMARY_ICON], IconTexture(main->GetDesc().m_Icon));
        SetTexture(m_DockParts[DOCK_PRIMARY_BACKDROP], CircleTexture(main->GetTypeIndex()));
    }
    else
    {
        SetTexture(m_DockParts[DOCK_PRIMARY_ICON], DockTexture(primary));
    }
    const CComponent* const second = secondary != -1 ? ComponentBehind(player, secondary) : nullptr;
    if (second != nullptr)
    {
        SetTexture(m_DockParts[DOCK_SECONDARY_ICON], IconTexture(second->GetDesc().m_Icon));
        SetTexture(m_DockParts[DOCK_SECONDARY_BACKDROP], CircleTexture(second->GetTypeIndex()));
    }
    else if (secondary == kGravityBeamAction)
    {
        SetTexture(m_DockParts[DOCK_SECONDARY_ICON], DockTexture(kGravityBeamAction));
    }
    else
    {
        SetTexture(m_DockParts[DOCK_SECONDARY_ICON], nullptr);
        SetTexture(m_DockParts[DOCK_SECONDARY_BACKDROP], nullptr);
    }
}

// Shows or hides a whole row depending on whether it has an icon. The row is not range-checked, so
// callers must pass one below the number of rows.
void CPlayerMissionMenu::SetRow(const size_t row, Corvath::ITexture* const icon)
{
    const SPowerupRow& controls = m_Rows[row];
    const bool shown = icon != nullptr;
    SetShown(controls.m_Frame, shown);
    SetShown(controls.m_Icon, shown);
    SetShown(controls.m_Timer, shown);
    SetTexture(controls.m_Icon, icon);
}

void CPlayerMissionMenu::AddPowerup(const CPowerEffect& powerup)
{
    // The next free row equals the number of effects already listed, since the list has no gaps.
    const size_t row = m_Powerups.size();
    if (row >= m_Rows.size())
    {
        // The column is full; the power works all the same.
        return;
    }
    const SPowerupRow& controls = m_Rows[row];
    SetTexture(controls.m_Icon, PowerTexture(powerup.GetBonusId()));
    SetShown(controls.m_Frame, true);
    SetShown(controls.m_Icon, true);
    SetShown(controls.m_Timer, true);
    // Only the address is kept, and UpdatePowerupTimers reads through it, so an effect must be
    // removed here before it is destroyed.
    m_Powerups.push_back(&powerup);
}

// An effect that found the column full was never listed, so its removal moves nothing.
void CPlayerMissionMenu::RemovePowerup(const CPowerEffect& powerup)
{
    const auto found = std::find(m_Powerups.begin(), m_Powerups.end(), &powerup);
    if (found != m_Powerups.end())
    {
        const auto from = static_cast<size_t>(found - m_Powerups.begin());
        m_Powerups.erase(found);
        // Each row takes the icon of the row below, from the top down so that no icon is
        // overwritten before it is copied. With effects A, B and C, removing A leaves size 2: row
        // 0 takes B's icon and row 1 takes C's. Reading row + 1 stays in range because the list
        // was one longer before the erase.
        for (size_t row = from; row < m_Powerups.size(); ++row)
        {
            const Corvath::CStaticImage* const below = m_Rows[row + 1].m_Icon;
            SetRow(row, below != nullptr ? below->GetTexture() : nullptr);
            if (m_Rows[row].m_Timer != nullptr)
            {
                // The old text belonged to another effect; the next timer update writes the right
                // one.
                m_Rows[row].m_Timer->SetString("");
            }
        }
    }
    // After a removal this is the row that the last effect has just left, which still shows its
    // icon. The range test matters when the column is full and the effect was not in it.
    const size_t last = m_Powerups.size();
    if (last < m_Rows.size())
    {
        SetRow(last, nullptr);
        if (m_Rows[last].m_Timer != nullptr)
        {
            m_Rows[last].m_Timer->SetString("");
        }
    }
}

void CPlayerMissionMenu::UpdatePowerupTimers()
{
    const double now = m_GameTime ? m_GameTime() : 0.0;
    for (size_t row = 0; row < m_Powerups.size(); ++row)
    {
        // A powerup without an end, or one past it, shows 0.
        const double expires = m_Powerups[row]->GetExpiresAt();
        // Rounding up keeps the timer at 1 until the end is reached: 2.3 seconds left shows 3, and
        // 0.1 shows 1. A negative end time means there is none.
        const double left = expires >= 0.0 ? std::ceil(std::max(expires - now, 0.0)) : 0.0;
        if (m_Rows[row].m_Timer != nullptr)
        {
            m_Rows[row].m_Timer->SetString(kTimerColour + std::to_string(static_cast<int64_t>(left)));
        }
    }
}
