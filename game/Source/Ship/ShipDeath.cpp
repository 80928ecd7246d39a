/*
 * Carries out a ship's death: the blast, the shots of its explosion turrets, the kill message, the
 * sound, money and drops, then its removal. Update calls Explode once the ship's life is gone. The
 * size from DeathSize sets the blast radius, and that radius also sets how far money spreads and
 * how fast drops fly. Without a mission only the ceasefire, the sparkles and the removal remain.
 * Creating objects and firing the turrets' shots are left to the game with authority.
 */
#include "Ship/Ship.h"

#include "Component/TurretComponent.h"
#include "GameObject/RunningMission.h"
#include "Projectile/Shot.h"
#include "Ship/ShipDrops.h"

#include "Physics/Body.h"
#include "Toolbox/RandGen.h"

#include <algorithm>
#include <cmath>

namespace
{
// The blast of a ship that explodes is smaller than the ship.
constexpr float kBlastShare = 0.75f;
constexpr uint32_t kEveryForce = 0xFFFFFFFF;
} // namespace

// The longer side of the mesh's box times the scale: a box of 4 by 2 at scale 1.5 gives 6. Without
// a mesh it is 0, and so is everything derived from it.
float CShip::DeathSize() const
{
    const auto bounds = GetBounds();
    if (!bounds)
    {
        return 0.0f;
    }
    const float width = bounds->second.x - bounds->first.x;
    const float height = bounds->second.y - bounds->first.y;
    return std::max(width, height) * GetScale();
}

void CShip::Explode()
{
    CeaseAllFire();
    const float size = DeathSize();
    // A size of 4 gives a blast radius of 3. A ship that dies without a blast keeps 4 for
    // spreading its money and drops.
    const float radius = GetDeathExplode() ? kBlastShare * size : size;
    IRunningMission* const mission = GetRunningMission();
    if (mission != nullptr)
    {
        if (GetDeathExplode())
        {
            SShotSpec blast;
            blast.m_Owner = this;
            blast.m_Forces = GetOwnForces();
            blast.m_WeaponType = kWeaponExplosion;
            blast.m_Position = GetPosition();
            blast.m_Size1 = radius;
            blast.m_Scale = GetScale();
            mission->LaunchShot(blast);
        }
        if (mission->IsAuthority())
        {
            FireDeathCannons(*mission);
        }
        if (mission->IsHosting())
        {
            mission->SendKillObject(GetNetworkId(), true);
        }
        mission->PlaySoundAt(kSoundDeath, {GetPosition().x, GetPosition().y, 0.0f});
        DropMoney(*mission, radius);
        DropObjects(*mission, radius);
    }
    RemoveSparkles();
    // The qualified call runs the base version directly and bypasses the ship's own Remove. It
    // comes last because the steps above still read the ship's position, forces and mission.
    IGameObject::Remove();
}

void CShip::FireDeathCannons(IRunningMission& mission)
{
    const float scale = GetScale();
    for (const auto& turret : m_Turrets)
    {
        // Only explosion turrets take part, each with one shot per cannon from the ship's centre.
        // Their size and strength grow with the ship's scale, while their life does not.
        if (turret->GetWeaponType() != kWeaponExplosion)
        {
            continue;
        }
        for (int32_t i = 0; i < turret->GetCannonCount(); ++i)
        {
            const SCannonDesc& cannon = *turret->GetCannon(i);
            SShotSpec shot;
            shot.m_Owner = this;
            // A cannon that may hit allies fires for every force, so the blast is not tied to the
            // ship's own side.
            shot.m_Forces = cannon.m_ExpAlly ? kEveryForce : GetOwnForces();
            shot.m_WeaponType = kWeaponExplosion;
            shot.m_Position = GetPosition();
            shot.m_Life = cannon.m_Life;
            shot.m_Size1 = cannon.m_Size1 * scale;
            shot.m_Strength = cannon.m_Strength * scale;
            shot.m_Scale = scale;
            shot.m_ExplodeAllies = cannon.m_ExpAlly;
            mission.LaunchShot(shot);
        }
    }
}

void CShip::DropMoney(IRunningMission& mission, const float radius)
{
    RandGen& random = GlobalRandGen();
    if (random.NextFloat() > GetMoneyDropRate())
    {
        return;
    }
    const float span = static_cast<float>(GetMoneyDropMax() - GetMoneyDropMin());
    // The cast cuts the fraction off: between 10 and 20 a draw of 0.5 gives 15 and one of 0.99
    // gives 19.
    const auto amount =
        static_cast<int32_t>(static_cast<float>(GetMoneyDropMin()) + random.NextFloat() * span);
    const Corvath::Vector3 position = GetPosition();
    mission.DropMoney(amount, position.x, position.y, std::sqrt(radius));
}

void CShip::DropObjects(IRunningMission& mission, const float radius)
{
    RandGen& random = GlobalRandGen();
    for (const SDropEntry& entry : GetDrops())
    {
        // Each of the entry's tries draws its chance afresh, so a count of 3 can yield anything
        // from no drop to three, each with its own choice.
        for (int32_t i = 0; i < entry.m_Count; ++i)
        {
            if (random.NextFloat() >= entry.m_Chance)
            {
                continue;
            }
            const SDropChoice* const choice = PickDropChoice(entry, random.NextFloat());
            // The choice is drawn before authority is tested, so a game without authority uses up
            // the same two draws for the try but creates nothing.
            if (choice == nullptr || !mission.IsAuthority())
            {
                continue;
            }
            // The top 8 bits come from the ship's own definition id and the low 24 from the
            // choice, so a drop is looked up beside its dropper: 0x03000012 with index 5 gives
            // 0x03000005.
            const uint32_t id = (GetDefinitionId() & 0xFF000000u) |
                                (static_cast<uint32_t>(choice->m_DefinitionIndex) & 0x00FFFFFFu);
            if (IGameObject* const object = mission.CreateObject(id, 0))
            {
                PlaceDrop(*object, radius);
            }
        }
    }
}

void CShip::PlaceDrop(IGameObject& object, const float radius)
{
    IRunningMission* const mission = GetRunningMission();
    Corvath::CSimulation* const simulation = mission != nullptr ? mission->GetWorldSimulation() : nullptr;
    auto* const ship = object.GetTypeTag() == kTagShip ? dynamic_cast<CShip*>(&object) : nullptr;
    if (ship != nullptr)
    {
        // The dropped ship is out of the simulation while its scale, stats and body type change,
        // and goes back in once they are set.
        if (simulation != nullptr)
        {
            ship->RemoveFromWorld(*simulation);
        }
        ship->SetScale(GetScale());
        ship->SetStatsScaling(GetStatsScaling());
        // The game's activation makes it dynamic again.
        if (ship->GetBody() != nullptr)
        {
            ship->GetBody()->SetDynamic(false);
        }
        if (simulation != nullptr)
        {
            ship->AddToWorld(*simulation);
        }
        // Filled after the stats scaling is set, so that full means full for the scaled ship.
        ship->SetShieldFraction(1.0f, false);
        ship->SetBatteryFraction(1.0f, false);
        ship->SetForces(GetOwnForces());
        ship->SetOwnForces(GetOwnForces());
        ship->SetSpawner(this);
        if (GetDropInPlace())
        {
            ship->SetOrientation(GetOrientation(), true);
        }
    }
    RandGen& random = GlobalRandGen();
    // Dropping in place makes both factors 0, which zeroes the offset and the velocity below.
    const float fx = GetDropInPlace() ? 0.0f : DropFactor(random.NextFloat());
    const float fy = GetDropInPlace() ? 0.0f : DropFactor(random.NextFloat());
    Corvath::Vector3 low;
    Corvath::Vector3 high;
    if (GetBody() == nullptr || !GetBody()->GetBounds(low, high))
    {
        // Without bounds the box shrinks to a point, so the drop starts at the centre but still
        // gets its velocity.
        low = high = GetPosition();
    }
    const Corvath::Vector3 position = GetPosition();
    // The factor scales half the box: with a width of 8, a factor of 0.75 puts the drop 3 to the
    // right.
    object.SetPosition(position.x + fx * (high.x - low.x) * 0.5f, position.y + fy * (high.y - low.y) * 0.5f,
                       0.0f, true);
    // The velocity uses the same factors as the offset, so the drop flies outward. A radius of 9
    // gives a speed of 6 times the factor.
    const float speed = 2.0f * std::sqrt(radius);
    object.SetVelocity(fx * speed, fy * speed, 0.0f);
}
