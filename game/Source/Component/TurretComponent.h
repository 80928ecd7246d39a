#pragma once

#include "Component/CannonDesc.h"
#include "Component/Component.h"

#include <memory>
#include <string>
#include <vector>

class IMatterObject;

// A weapon: its weapon type, the fire group the player ship files it under and its cannons. A trigger
// readies the cannons whose time has come, Fire shoots the ready ones through the running mission (only
// where this computer decides), and a cease-fire ends the beams. Shots are made in the ship's frame:
// cannon offsets, turned by the mount angle, plus the mount, turned by the ship's angle.
class CTurretComponent : public CComponent
{
public:
    // Sounds: a shock's hum on every trigger, and the click of a turret without battery.
    static constexpr uint32_t kSoundShock = 4071;
    static constexpr uint32_t kSoundDryFire = 11001;
    // A rate factor of 0 counts as this.
    static constexpr float kLeastRateFactor = 0.01f;

    CTurretComponent() : CComponent(kComponentTurret) {}
    CTurretComponent(const SComponentDesc& desc, int32_t weaponType);
    // Keeps the mount, weapon type and fire group and copies every cannon; not firing.
    CTurretComponent(const CTurretComponent& source);
    // Beams still fed by this turret forget it.
    ~CTurretComponent() override;

    std::unique_ptr<CComponent> Clone() const override;

    // "Unknown" for 0 and any value outside 1 ... 8.
    static const char* WeaponTypeName(int32_t type);
    const char* GetWeaponTypeName() const { return WeaponTypeName(m_WeaponType); }

    // Weapon type 0 sets the ship's shield to 0 (the ship destroys itself) and answers false; any other
    // runs Trigger.
    bool PullTrigger(double now, IMatterObject& ship, float x, float y, float angle, float rateFactor);
    // Sets firing and readies the cannons whose time has come; a beam already running is kept alive and
    // follows the cannon. True when some cannon was readied or fed.
    bool Trigger(double now, IMatterObject& ship, float x, float y, float angle, float rateFactor);
    // Shoots every ready cannon whose time (plus its delay for pulse weapons) has come, then clears its
    // ready flag. Without a running mission, or where this computer does not decide, no shot is made.
    // Answers the number of shots made.
    int32_t Fire(double now, IMatterObject& ship, uint32_t forces, float x, float y, float angle, float vx,
                 float vy, float scale);
    // Ends every beam at once and clears firing.
    void CeaseFire();
    // A turret without battery: when some cannon could fire, every cannon waits a full rate again and the
    // click plays at (x, y).
    void DryFire(double now, float x, float y);
    // Clears every ready flag; both time stamps go far into the past.
    void ResetCannons();

    // Battery the turret needs this step of dt.
    float GetFireEnergy(double now, float dt, float rateFactor) const;
    // Battery per second of shooting, of holding the beams, damage and healing per second (never negative).
    float GetShotDrain(float rateFactor, float scale) const;
    float GetContinuousDrain(float scale) const;
    float GetDamageRate(float rateFactor) const;
    float GetHealingRate() const;

    int32_t GetCannonCount() const { return static_cast<int32_t>(m_Cannons.size()); }
    // Null out of range.
    SCannonDesc* GetCannon(int32_t index);
    const SCannonDesc* GetCannon(int32_t index) const;
    // Appends at or past the end (-1 included).
    void InsertCannon(const SCannonDesc& cannon, int32_t index);
    // False when it is not this turret's.
    bool RemoveCannon(const SCannonDesc* cannon);

    // Texts for the hub: "Healing" or "Damage"; shots per second ("1" for beams); the values (the last
    // four as absolute values) with no decimals when whole, else two.
    std::string GetCannonEffectText(int32_t index) const;
    std::string GetCannonRateText(int32_t index) const;
    std::string GetCannonSpeedText(int32_t index) const;
    std::string GetCannonStrengthText(int32_t index) const;
    std::string GetCannonStartEnergyText(int32_t index) const;
    std::string GetCannonContEnergyText(int32_t index) const;

    // Cannon values: getters answer 0, false or "error" out of range, setters ignore it.
#define QT_CANNON_VALUE(Name, Member, Type, Fallback)                                                        \
    Type GetCannon##Name(int32_t index) const                                                                \
    {                                                                                                        \
        const SCannonDesc* const cannon = GetCannon(index);                                                  \
        return cannon != nullptr ? cannon->Member : Type(Fallback);                                          \
    }                                                                                                        \
    void SetCannon##Name(int32_t index, const Type& value)                                                   \
    {                                                                                                        \
        if (SCannonDesc* const cannon = GetCannon(index))                                                    \
        {                                                                                                    \
            cannon->Member = value;                                                                          \
        }                                                                                                    \
    }
    QT_CANNON_VALUE(OffsetX, m_OffsetX, float, 0)
    QT_CANNON_VALUE(OffsetY, m_OffsetY, float, 0)
    QT_CANNON_VALUE(Orientation, m_Orientation, float, 0)
    QT_CANNON_VALUE(Rate, m_Rate, float, 0)
    QT_CANNON_VALUE(Speed, m_Speed, float, 0)
    QT_CANNON_VALUE(StartEnergy, m_StartEnergy, float, 0)
    QT_CANNON_VALUE(ContEnergy, m_ContEnergy, float, 0)
    QT_CANNON_VALUE(Life, m_Life, float, 0)
    QT_CANNON_VALUE(Strength, m_Strength, float, 0)
    QT_CANNON_VALUE(Size1, m_Size1, float, 0)
    QT_CANNON_VALUE(Size2, m_Size2, float, 0)
    QT_CANNON_VALUE(Color1, m_Color1, uint32_t, 0)
    QT_CANNON_VALUE(Color2, m_Color2, uint32_t, 0)
    QT_CANNON_VALUE(ControlColor1, m_ControlColor1, uint32_t, 0)
    QT_CANNON_VALUE(ControlColor2, m_ControlColor2, uint32_t, 0)
    QT_CANNON_VALUE(ExpSize, m_ExpSize, float, 0)
    QT_CANNON_VALUE(ExpLife, m_ExpLife, float, 0)
    QT_CANNON_VALUE(Delay, m_Delay, float, 0)
    QT_CANNON_VALUE(Weight, m_Weight, float, 0)
    QT_CANNON_VALUE(Gravity, m_Gravity, bool, false)
    QT_CANNON_VALUE(ExpAlly, m_ExpAlly, bool, false)
    QT_CANNON_VALUE(MaxVelocity, m_MaxVelocity, float, 0)
    QT_CANNON_VALUE(MinVelocity, m_MinVelocity, float, 0)
    QT_CANNON_VALUE(AdjustSize, m_AdjustSize, bool, false)
    QT_CANNON_VALUE(EquationX, m_EquationX, std::string, "error")
    QT_CANNON_VALUE(EquationY, m_EquationY, std::string, "error")
#undef QT_CANNON_VALUE

    int32_t GetWeaponType() const
    {
        return m_WeaponType;
    }
    void SetWeaponType(int32_t type)
    {
        m_WeaponType = type;
    }
    int32_t GetFireGroup() const
    {
        return m_FireGroup;
    }
    void SetFireGroup(int32_t group)
    {
        m_FireGroup = group;
    }
    bool IsFiring() const
    {
        return m_Firing;
    }
    bool IsContinuous() const;

private:
    struct SCannonPlace
    {
        float x;
        float y;
        float angle;
    };
    SCannonPlace PlaceCannon(const SCannonDesc& cannon, float x, float y, float angle, float scale) const;
    void FeedBeam(SCannonDesc& cannon, IMatterObject& ship, const SCannonPlace& place, double now) const;
    bool ShootCannon(SCannonDesc& cannon, IMatterObject& ship, uint32_t forces, const SCannonPlace& place,
                     float vx, float vy, float scale) const;

    int32_t m_WeaponType = 0;
    int32_t m_FireGroup = 1;
    bool m_Firing = false;
    // Owned; each cannon keeps its place so that beams can clear their slot.
    std::vector<std::unique_ptr<SCannonDesc>> m_Cannons;
};
