#pragma once

#include "Math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

class IMatterObject;
class IShot;

// Weapon types of turrets and shots; 4, 5 and 7 are continuous beams, 9 only the remnant of a split wave.
enum EWeaponType : int32_t
{
    kWeaponExplosion = 0,
    kWeaponBullet = 1,
    kWeaponMissile = 2,
    kWeaponFireball = 3,
    kWeaponLaser = 4,
    kWeaponShock = 5,
    kWeaponWave = 6,
    kWeaponNano = 7,
    kWeaponProximity = 8,
    kWeaponWaveRemnant = 9,
};

inline bool IsContinuousWeapon(const int32_t type)
{
    return type == kWeaponLaser || type == kWeaponShock || type == kWeaponNano;
}

// Everything a ship or turret gives for one shot: a cannon's shot, a beam or a dying ship's blast.
struct SShotSpec
{
    // Counts every shot made in the run.
    uint32_t m_Number = 0;
    IMatterObject* m_Owner = nullptr;
    uint32_t m_Forces = 0;
    int32_t m_WeaponType = kWeaponExplosion;
    Corvath::Vector3 m_Position;
    float m_Angle = 0.0f;
    Corvath::Vector3 m_Velocity;
    float m_Life = 0.0f;
    // Damage; negative heals.
    float m_Strength = 0.0f;
    float m_Size1 = 0.0f;
    float m_Size2 = 0.0f;
    float m_MaxVelocity = 30.0f;
    float m_MinVelocity = -30.0f;
    uint32_t m_Colour1 = 0;
    uint32_t m_Colour2 = 0;
    uint32_t m_ControlColour1 = 0;
    uint32_t m_ControlColour2 = 0;
    float m_ExplosionSize = 0.0f;
    float m_ExplosionLife = 0.0f;
    float m_Scale = 1.0f;
    float m_Weight = 1.0f;
    bool m_Gravity = false;
    bool m_ExplodeAllies = true;
    bool m_AdjustSize = true;
    // The owner is held by a gravity beam.
    bool m_Held = false;
    // A bullet's path: time factor, origin and angle of the two equations in t.
    bool m_HasPath = false;
    float m_PathTimeFactor = 1.0f;
    Corvath::Vector3 m_PathOrigin;
    float m_PathAngle = 0.0f;
    std::string m_EquationX;
    std::string m_EquationY;
    // Instance ids of objects the shot does not hit again (a split wave's obstacle).
    std::vector<uint32_t> m_HitIds;
    // A beam clears this slot of its cannon when it ends; null for other shots.
    IShot** m_BeamSlot = nullptr;
};

// What ships and turrets ask of a shot in the world. The shot's object answers the projectile type tag.
class IShot
{
public:
    // The shot's damage against the object for a step of dt; negative heals.
    virtual float GetDamageAgainst(const IMatterObject& target, float dt) const = 0;
    // Null once the owner is gone.
    virtual IMatterObject* GetOwner() const = 0;
    virtual uint32_t GetForces() const = 0;
    virtual int32_t GetWeaponType() const = 0;
    // Seconds since the shot was made, and its life.
    virtual float GetAge() const = 0;
    virtual void SetAge(float age) = 0;
    virtual float GetLife() const = 0;
    virtual uint32_t GetNetworkId() const = 0;

    // Beams follow the cannon that feeds them.
    virtual void SetForces(uint32_t forces) = 0;
    virtual void SetHeld(bool held) = 0;
    virtual void MoveTo(const Corvath::Vector3& position) = 0;
    virtual void TurnTo(float angle) = 0;
    // Forgets the cannon slot given at launch.
    virtual void ClearBeamSlot() = 0;

protected:
    IShot() = default;
    ~IShot() = default;
};
