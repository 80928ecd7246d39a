/*
 * Starts, keeps up and ends the beam with which a player ship holds another object. StartGravity
 * takes a reference to the target, makes a beam and a leash constraint and puts both in the
 * mission's world; ContinueGravity then answers whether the hold may go on, and EndGravity undoes
 * it all. The target, the two constraints and the remembered simulation belong together, so a beam
 * that was started needs an EndGravity before another target can be taken.
 */
#include "GameObject/NetworkControlledObject.h"
#include "GameObject/RunningMission.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"

#include "Physics/BeamConstraints.h"
#include "Physics/Body.h"
#include "Physics/Simulation.h"
#include "Toolbox/Log.h"
#include "Toolbox/LogNames.h"
#include "Toolbox/LogText.h"

#include <cmath>

bool CPlayerShip::TryStartGravity()
{
    // A remote player's ship makes no beam on this path yet answers true, while a ship without a
    // player goes on like a local one.
    if (m_Player != nullptr && !m_Player->IsLocal())
    {
        return true;
    }
    return StartGravity(m_LockedObject, m_TipSensor->GetPosition());
}

bool CPlayerShip::StartGravity(IMatterObject* const target, const Corvath::Vector3& point)
{
    // The held target is kept whatever the new one is. Making new constraints here would destroy
    // the old ones while they are still in the simulation.
    if (m_BeamConstraint != nullptr || m_LeashConstraint != nullptr)
    {
        Corvath::LogText(Corvath::LOG_CHANNEL_CORE, Corvath::LOG_WARN,
                         "StartGravity called when already active!");
        return true;
    }
    m_BeamTime = 0.0f;
    if (target == nullptr || target->GetBody() == nullptr)
    {
        return false;
    }
    if (target->IsGravityHeld() && !target->GetMultiGravity())
    {
        return false;
    }
    Corvath::LogText(Corvath::LOG_CHANNEL_CORE, Corvath::LOG_INFO,
                     "Selected gravity target %08X @ %.2f,%.2f,%.2f", target->GetID(),
                     static_cast<double>(point.x), static_cast<double>(point.y),
                     static_cast<double>(point.z));
    TellGravityTarget(target, point);
    m_GravityTarget = target;
    // This reference keeps the target alive until EndGravity releases it, since the ship and both
    // constraints go on using it.
    target->AddRef();
    target->AddGravityHolder(this);
    const Corvath::Vector3 anchor = target->GetGravityCentre() ? target->GetPosition() : point;
    const SObjectStats& stats = GetStats();
    const auto* const ship = dynamic_cast<const CShip*>(target);
    m_BeamStrength = stats.m_Gravity * (ship != nullptr && ship->IsPlayerShip() ? kPlayerPullShare : 1.0f);
    m_BeamConstraint =
        Corvath::MakeGravityBeamConstraint(m_TipSensor.get(), target->GetBody(), point, anchor,
                                           stats.m_GravityLength, m_BeamStrength, stats.m_GravitySpring);
    m_LeashConstraint = Corvath::MakeLeashConstraint(GetBody(), target->GetBody(), GetBody()->GetPosition(),
                                                     point, stats.m_GravityLength);
    IRunningMission* const mission = GetRunningMission();
    // Remembered so that EndGravity takes the constraints out of the same simulation they were put
    // in, whatever GetRunningMission answers by then.
    m_BeamSimulation = mission != nullptr ? mission->GetWorldSimulation() : nullptr;
    if (m_BeamSimulation != nullptr)
    {
        m_BeamSimulation->AddConstraint(m_BeamConstraint.get());
        m_BeamSimulation->AddConstraint(m_LeashConstraint.get());
    }
    PlayShipSound(kSoundGrab);
    return true;
}

// The other computers see the beam of a player played here; a remote player's beam is its computer's word.
void CPlayerShip::TellGravityTarget(const IMatterObject* const target, const Corvath::Vector3& point) const
{
    IRunningMission* const mission = GetRunningMission();
    if (mission == nullptr || m_Player == nullptr || !m_Player->IsLocal())
    {
        return;
    }
    const auto* const networked = dynamic_cast<const NetworkControlledObject*>(target);
    // A target without a network id cannot be named to the others, so nothing is sent. A null
    // target passes, and goes out as kNoNetworkTarget to say that the beam has ended.
    if (target != nullptr && networked == nullptr)
    {
        return;
    }
    const Corvath::Vector3 at = target != nullptr ? target->GetPosition() : Corvath::Vector3{};
    // The point is sent relative to the target: a touch at (5, 2, 0) on an object at (4, 2, 0)
    // goes out as (1, 0, 0).
    mission->SendGravityTarget(m_Player->GetSlot(),
                               networked != nullptr ? networked->GetNetworkId() : kNoNetworkTarget,
                               {point.x - at.x, point.y - at.y, point.z - at.z});
}

std::optional<Corvath::Vector3> CPlayerShip::GetBeamAnchor() const
{
    if (m_GravityTarget == nullptr || m_BeamConstraint == nullptr)
    {
        return std::nullopt;
    }
    return Corvath::GetGravityBeamHeldEnd(*m_BeamConstraint);
}

// False means the hold cannot go on, but the beam is left as it is; letting go is EndGravity's
// work.
bool CPlayerShip::ContinueGravity(const float dt)
{
    if (m_GravityTarget == nullptr)
    {
        Corvath::LogText(Corvath::LOG_CHANNEL_CORE, Corvath::LOG_WARN,
                         "ContinueGravity: GravityTarget == NULL");
        return false;
    }
    if (m_GravityTarget->GetLifeState() != ELifeState::Alive)
    {
        return false;
    }
    // EndGravity compares this total with kTapTime to tell a tap from a hold.
    m_BeamTime += dt;
    const Corvath::Vector3 there = m_GravityTarget->GetPosition();
    const Corvath::Vector3 here = GetPosition();
    const float distance =
        std::sqrt((there.x - here.x) * (there.x - here.x) + (there.y - here.y) * (there.y - here.y) +
                  (there.z - here.z) * (there.z - here.z));
    if (distance > GetStats().m_GravityLength * kBeamReach)
    {
        return false;
    }
    PlayShipSound(kSoundHold);
    return true;
}

void CPlayerShip::EndGravity()
{
    if (m_GravityTarget == nullptr)
    {
        return;
    }
    Corvath::LogText(Corvath::LOG_CHANNEL_CORE, Corvath::LOG_INFO, "EndGravity()");
    TellGravityTarget(nullptr, {});
    // The simulation was given bare pointers, so both constraints must leave it before the resets
    // below destroy them.
    if (m_BeamSimulation != nullptr)
    {
        m_BeamSimulation->RemoveConstraint(m_BeamConstraint.get());
        m_BeamSimulation->RemoveConstraint(m_LeashConstraint.get());
        m_BeamSimulation = nullptr;
    }
    m_BeamConstraint.reset();
    m_LeashConstraint.reset();
    IMatterObject* const target = m_GravityTarget;
    // A short tap on an item throws it towards the ship in the x-y plane. With the ship 3 along x
    // and 4 along y from it, the length is 5 and the item gains 0.6 and 0.8 of kTapThrowSpeed on
    // top of its own velocity.
    if (target->GetTypeTag() == kTagItem && m_BeamTime < kTapTime)
    {
        const Corvath::Vector3 from = target->GetPosition();
        const Corvath::Vector3 to = GetPosition();
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const Corvath::Vector3 velocity = target->GetVelocity().value_or(Corvath::Vector3{});
        if (length > 0.0f)
        {
            target->SetVelocity(velocity.x + kTapThrowSpeed * dx / length,
                                velocity.y + kTapThrowSpeed * dy / length, velocity.z);
        }
    }
    target->RemoveGravityHolder(this);
    m_GravityTarget = nullptr;
    target->Release();
    PlayShipSound(kSoundLetGo);
}
