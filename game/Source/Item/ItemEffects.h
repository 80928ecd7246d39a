#pragma once

#include "Component/ComponentDesc.h"

#include <cstdint>
#include <memory>

class IMatterObject;

// What an item does to the ship that picks it up.
class CItemEffect
{
public:
    enum EKind : int32_t
    {
        kPower = 1,
        kInstant = 2,
        kMoney = 3,
        kEquipment = 4,
        kBlueprint = 5,
    };
    // An effect whose pickup is silent.
    static constexpr uint32_t kNoSound = 0;

    virtual ~CItemEffect() = default;
    CItemEffect& operator=(const CItemEffect&) = delete;

    virtual std::unique_ptr<CItemEffect> Clone() const = 0;
    virtual void Apply(IMatterObject& target) const = 0;
    // The sound the pickup plays for this effect.
    virtual uint32_t GetPickupSound() const = 0;

    int32_t GetKind() const { return m_Kind; }

protected:
    explicit CItemEffect(const int32_t kind) : m_Kind(kind) {}
    CItemEffect(const CItemEffect&) = default;

private:
    int32_t m_Kind;
};

// A bonus for a while: invincibility, speed or fire rate. The target keeps its own copy.
class CPowerEffect : public CItemEffect
{
public:
    static constexpr float kDefaultDuration = 20.0f;

    CPowerEffect(int32_t bonusId, float value, float duration);
    // The copy's timer starts anew.
    CPowerEffect(const CPowerEffect& source)
        : CPowerEffect(source.m_BonusId, source.m_Value, source.m_Duration)
    {
    }

    std::unique_ptr<CItemEffect> Clone() const override { return std::make_unique<CPowerEffect>(*this); }
    void Apply(IMatterObject& target) const override;
    uint32_t GetPickupSound() const override;

    int32_t GetBonusId() const { return m_BonusId; }
    float GetValue() const { return m_Value; }
    // Seconds.
    float GetDuration() const { return m_Duration; }
    // Game time at which the target that holds it removes it; negative while it has no end.
    double GetExpiresAt() const { return m_ExpiresAt; }
    void SetExpiresAt(double time) { m_ExpiresAt = time; }
    // The same bonus, value and duration, whatever its timer.
    bool SameAs(const CPowerEffect& other) const
    {
        return m_BonusId == other.m_BonusId && m_Value == other.m_Value && m_Duration == other.m_Duration;
    }

private:
    int32_t m_BonusId;
    float m_Value;
    float m_Duration;
    double m_ExpiresAt = -1.0;
};

// Shield or battery at once, as an amount or a fraction of the maximum.
class CInstantEffect : public CItemEffect
{
public:
    enum EMode : int32_t
    {
        kShieldValue = 0,
        kShieldPercent = 1,
        kBatteryValue = 2,
        kBatteryPercent = 3,
    };

    CInstantEffect(int32_t mode, float value) : CItemEffect(kInstant), m_Mode(mode), m_Value(value) {}

    std::unique_ptr<CItemEffect> Clone() const override { return std::make_unique<CInstantEffect>(*this); }
    void Apply(IMatterObject& target) const override;
    uint32_t GetPickupSound() const override;

    int32_t GetMode() const { return m_Mode; }
    float GetValue() const { return m_Value; }

private:
    int32_t m_Mode;
    float m_Value;
};

class CMoneyEffect : public CItemEffect
{
public:
    static constexpr uint32_t kSound = 8001;

    explicit CMoneyEffect(int32_t amount) : CItemEffect(kMoney), m_Amount(amount) {}

    std::unique_ptr<CItemEffect> Clone() const override { return std::make_unique<CMoneyEffect>(*this); }
    void Apply(IMatterObject& target) const override;
    uint32_t GetPickupSound() const override { return kSound; }

    int32_t GetAmount() const { return m_Amount; }

private:
    int32_t m_Amount;
};

// Equipment and blueprints are picked up for their sound only.
template <int32_t Kind, uint32_t Sound> class CPlainItemEffect : public CItemEffect
{
public:
    CPlainItemEffect() : CItemEffect(Kind) {}

    std::unique_ptr<CItemEffect> Clone() const override { return std::make_unique<CPlainItemEffect>(*this); }
    void Apply(IMatterObject&) const override {}
    uint32_t GetPickupSound() const override { return Sound; }
};

using CEquipmentEffect = CPlainItemEffect<CItemEffect::kEquipment, 8004>;
using CBlueprintEffect = CPlainItemEffect<CItemEffect::kBlueprint, CItemEffect::kNoSound>;
