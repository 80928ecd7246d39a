#pragma once

#include "Mission/MissionServices.h"
#include "Projectile/Shot.h"

#include "Math/Vector3.h"

#include <cstdint>
#include <span>

// What the drawing reads of a projectile in one frame. The projectile decides where its anchor and its
// beam start are, since that depends on whether it follows a target and who flies its owner.
struct SProjectileDrawRecord
{
    int32_t m_WeaponType = kWeaponExplosion;
    // The body's.
    Corvath::Vector3 m_Position;
    float m_Angle = 0.0f;
    // The velocity along the projectile's path.
    Corvath::Vector3 m_PathVelocity;
    // Where shocks and nano clouds are centred.
    Corvath::Vector3 m_Anchor;
    // Where a laser starts and the direction it points.
    Corvath::Vector3 m_BeamStart;
    float m_BeamAngle = 0.0f;
    float m_Size1 = 0.0f;
    float m_Size2 = 0.0f;
    float m_Age = 0.0f;
    float m_Life = 1.0f;
    float m_Strength = 0.0f;
    float m_RandomPhase = 0.0f;
    // How many objects a laser passes through before it ends.
    float m_ExplosionLife = 0.0f;
    uint32_t m_Colour = 0xFFFFFFFFu;
    uint32_t m_ControlColour = 0xFFFFFFFFu;
    // Held by a gravity beam: a beam then shows its control colour.
    bool m_Held = false;
    // 0 when no player locks onto it.
    uint32_t m_LockColour = 0;
    // A laser's distances to the objects it passes, nearest first.
    std::span<const float> m_HitDistances;
};

// A projectile that can be drawn.
class IDrawnProjectile : public IMissionProjectile
{
public:
    virtual SProjectileDrawRecord GetDrawRecord() const = 0;
    // Its glow has been drawn for this frame.
    virtual void ClearLockColour() = 0;
    IDrawnProjectile* GetDrawn() final { return this; }
};
