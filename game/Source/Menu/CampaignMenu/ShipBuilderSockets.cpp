/*
 * Builds the ship builder's socket view from the bound player's ship. Rebuild drops the old
 * entries, makes one for each socket of the hull, then refreshes the hull name and the figures of
 * both stat panels. Without a player, ship or hull there are no entries and the name reads EMPTY.
 * An entry is known by its index in m_Entries, which its button carries as user number. Draw
 * paints the hull model with the same horizontal offset as the buttons.
 */
#include "Menu/CampaignMenu/ShipBuilder.h"

#include "Component/HullComponent.h"
#include "Menu/CampaignMenu/BuilderImages.h"
#include "Menu/CampaignMenu/HullDrawing.h"
#include "Menu/MainMenu/MenuColours.h"
#include "Player/Player.h"
#include "PlayerShip/PlayerShip.h"

#include "Graphics/TextLayout.h"
#include "Interface/Control/StaticImage.h"
#include "Interface/Control/StaticText.h"

#include <algorithm>

namespace
{
// The kinds a socket may take, in badge order, and their icons.
constexpr std::array<std::pair<uint32_t, const char*>, 6> kBadgeKinds{{
    {kComponentEngine, "list_engine.png"},
    {kComponentShield, "list_shield.png"},
    {kComponentBattery, "list_battery.png"},
    {kComponentTurret, "list_turret.png"},
    {kComponentActiveArtifact, "list_aartifact.png"},
    {kComponentPassiveArtifact, "list_partifact.png"},
}};
constexpr std::array<const char*, 3> kSizeNames{"small", "medium", "large"};

// Small gives 0, and a size outside the range counts as the nearest one, so the result is never
// negative.
size_t SizeIndex(const int32_t size)
{
    return static_cast<size_t>(std::clamp(size, kSizeSmall, kSizeLarge) - kSizeSmall);
}

} // namespace

CPlayerShip* CShipBuilder::Ship() const
{
    return m_Player != nullptr ? m_Player->GetShip() : nullptr;
}

void CShipBuilder::SetPlayer(CPlayer* const player)
{
    // Stored before Rebuild, which reads the ship through it.
    m_Player = player;
    SetColour(player != nullptr ? player->GetColour1() : 0xFFFFFFFFu);
    Rebuild();
}

void CShipBuilder::DeleteEntries()
{
    // The frames go before the entries that point to them: clearing m_Entries alone would leave
    // them in the view.
    for (SSocketEntry& entry : m_Entries)
    {
        std::vector<Corvath::IFrame*> frames{entry.m_Button, entry.m_Backdrop, entry.m_SizeBadge};
        frames.insert(frames.end(), entry.m_KindBadges.begin(), entry.m_KindBadges.end());
        for (Corvath::IFrame* frame : frames)
        {
            DeleteFrame(frame);
        }
    }
    m_Entries.clear();
}

void CShipBuilder::Rebuild()
{
    const int32_t selected = m_Selected;
    DeleteEntries();
    CPlayerShip* const ship = Ship();
    const CHullComponent* const hull = ship != nullptr ? ship->GetHull() : nullptr;
    int32_t turrets = 0;
    for (int32_t socket = 0; hull != nullptr && socket < hull->GetSocketCount(); ++socket)
    {
        // Turret sockets are numbered among themselves and the others get -1: engine, turret,
        // shield, turret gives -1, 0, -1, 1.
        const bool turret = (hull->GetSocketType(socket) & kComponentTurret) != 0;
        AddEntry(socket, turret ? turrets++ : -1);
    }
    // The selection survives by index: with 4 selected and a new hull of three sockets, 4 is not
    // below 3 and becomes -1. The signed cast lets -1, no selection, compare as less than the
    // size.
    m_Selected = selected < static_cast<int32_t>(m_Entries.size()) ? selected : -1;
    if (m_HullName != nullptr)
    {
        m_HullName->SetString(MenuColours::kNormal + (hull != nullptr ? hull->GetDesc().m_Name : "EMPTY"));
    }
    RefreshStats();
}

void CShipBuilder::RefreshSocketButtons()
{
    Rebuild();
}

// Checks neither ship, hull nor socket number; Rebuild's loop calls it only with a hull and a
// number below its socket count.
void CShipBuilder::AddEntry(const int32_t socket, const int32_t turretOrdinal)
{
    const CPlayerShip& ship = *Ship();
    const SSocketDesc& desc = *ship.GetHull()->GetSocket(socket);
    const CComponent* const installed = ship.GetSocketComponent(socket);
    // An installed component's size sets the button's side, while the size badge below shows the
    // socket's own size.
    const int32_t size = installed != nullptr ? installed->GetDesc().m_Size : desc.m_Size;
    SSocketEntry entry;
    entry.m_Socket = socket;
    entry.m_TurretOrdinal = turretOrdinal;
    entry.m_Side = kSocketSides[SizeIndex(size)];
    const float x = m_ViewScale * desc.m_PreviewX * 0.5f + m_ViewOffsetX;
    const float y = m_ViewScale * desc.m_PreviewY * 0.5f;
    if (installed != nullptr)
    {
        entry.m_Backdrop =
            AddImage(m_MainView, BuilderBackdrop(*installed), x, y, entry.m_Side, entry.m_Side);
    }
    entry.m_Button = AddImageButton(
        m_MainView, "", installed != nullptr ? BuilderKindIcon(*installed, false) : "list_socket.png",
        installed != nullptr ? BuilderKindIcon(*installed, true) : "list_socket_sel.png", x, y, entry.m_Side,
        0);
    if (entry.m_Button != nullptr)
    {
        // The entry is not stored yet, so the present size is the index push_back will give it.
        entry.m_Button->SetUserInt(static_cast<int32_t>(m_Entries.size()));
    }
    entry.m_SizeBadgeName = std::string("list_socket_") + kSizeNames[SizeIndex(desc.m_Size)];
    const float quarter = entry.m_Side * 0.25f;
    entry.m_SizeBadge = AddImage(m_MainView, entry.m_SizeBadgeName + ".png", x + quarter, y + quarter,
                                 kSizeBadgeSide, kSizeBadgeSide);
    AddKindBadges(entry, desc.m_Type, x, y);
    m_Entries.push_back(std::move(entry));
}

// Beside the socket, stacked downwards; a turret socket shows its weapon group instead of the turret icon.
void CShipBuilder::AddKindBadges(SSocketEntry& entry, const uint32_t type, const float x, const float y)
{
    const float half = entry.m_Side * 0.5f;
    // The first badge's top edge is level with the socket's: with a side of 2 and badges of 0.5,
    // they lie at y + 0.75, y + 0.25 and so on.
    float badgeY = y + half - kKindBadgeSide * 0.5f;
    for (const auto& [kind, icon] : kBadgeKinds)
    {
        if ((type & kind) == 0)
        {
            continue;
        }
        std::string image = icon;
        if (kind == kComponentTurret)
        {
            // The ship files six weapon groups: a seventh turret socket has no group and no badge.
            image = entry.m_TurretOrdinal < kWeaponGroupBadges
                        ? "dock_wg" + std::to_string(entry.m_TurretOrdinal + 1) + ".png"
                        : std::string();
        }
        // An empty name is kept too and still uses up a place in the stack, but adds no frame, so
        // the two lists can differ in length.
        entry.m_KindBadgeNames.push_back(image);
        if (!image.empty())
        {
            entry.m_KindBadges.push_back(AddImage(m_MainView, image, x + half + kKindBadgeSide * 0.5f, badgeY,
                                                  kKindBadgeSide, kKindBadgeSide));
        }
        badgeY -= kKindBadgeSide;
    }
}

void CShipBuilder::RefreshStats()
{
    const CPlayerShip* const ship = Ship();
    // Without a ship a default reading replaces the former ship's figures.
    const SShipReading reading = ship != nullptr ? ReadShip(*ship) : SShipReading();
    for (SStatPanel* const panel : {&m_Basic, &m_Advanced})
    {
        for (int32_t stat = 0; stat < kBuilderStatCount; ++stat)
        {
            if (Corvath::CStaticText* const text = panel->m_Values[static_cast<size_t>(stat)])
            {
                text->SetString(StatUnitText(stat, reading));
            }
        }
    }
}

void CShipBuilder::Draw(Corvath::IGraphics& graphics)
{
    const CPlayerShip* const ship = Ship();
    Corvath::CModel* const model =
        ship != nullptr && ship->GetHull() != nullptr ? ship->GetHull()->GetModel() : nullptr;
    // The hull lies under the socket buttons; the selection panel, shown instead of them, has none.
    if (model == nullptr || m_Open)
    {
        return;
    }
    DrawHull(graphics, *model,
             SHullDrawing{.m_OffsetX = m_ViewOffsetX,
                          .m_Scale = m_Height * 0.5f,
                          .m_Primary = m_Player->GetColour1(),
                          .m_Secondary = m_Player->GetColour2()});
}
