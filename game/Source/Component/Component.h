#pragma once

#include "Component/ComponentDesc.h"

#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CModel;
class IGraphics;
} // namespace Corvath

// A part of a ship: hull, engine, shield, battery, turret or artifact. It keeps its own copy of its
// definition, the flags the hub and the ship set, where it is mounted and its model. Every copy is made
// with Clone; a copy is neither installed, marked for trade nor used, and sits at no mount.
class CComponent
{
public:
    virtual ~CComponent();
    CComponent& operator=(const CComponent&) = delete;

    // A new component of the same class, a copy of this one.
    virtual std::unique_ptr<CComponent> Clone() const = 0;
    // Runs once after a list of definitions has been loaded.
    virtual void Prepare() {}
    // The model, when there is one.
    virtual void Draw(Corvath::IGraphics& graphics);

    // 0 hull ... 6 passive artifact for the kind bits 1 ... 64; 0 for any other value.
    static int32_t GetTypeIndex(uint32_t kind);
    int32_t GetTypeIndex() const { return GetTypeIndex(m_Desc.m_Kind); }

    // Each of the eleven values of the stats is added to the total in the same place (the light value
    // adds nothing).
    void AddStatsTo(SObjectStats& totals) const;
    // The ship's bonus list gets a pointer to each entry, in entry order.
    void AppendBonuses(std::vector<const SBonusEntry*>& bonuses) const;

    // The value of the first entry of the bonus id, 0 without one; the setters write every such entry.
    float GetShieldBonus() const { return GetBonus(kBonusShield); }
    float GetShieldRegenBonus() const { return GetBonus(kBonusShieldRegen); }
    float GetBatteryBonus() const { return GetBonus(kBonusBattery); }
    float GetBatteryRegenBonus() const { return GetBonus(kBonusBatteryRegen); }
    float GetSpeedBonus() const { return GetBonus(kBonusSpeed); }
    float GetWeaponRateBonus() const { return GetBonus(kBonusWeaponRate); }
    void SetShieldBonus(float value) { SetBonus(kBonusShield, value); }
    void SetShieldRegenBonus(float value) { SetBonus(kBonusShieldRegen, value); }
    void SetBatteryBonus(float value) { SetBonus(kBonusBattery, value); }
    void SetBatteryRegenBonus(float value) { SetBonus(kBonusBatteryRegen, value); }
    void SetSpeedBonus(float value) { SetBonus(kBonusSpeed, value); }
    void SetWeaponRateBonus(float value) { SetBonus(kBonusWeaponRate, value); }
    float GetBonus(int32_t id) const;
    void SetBonus(int32_t id, float value);
    // Ignored out of range.
    void SetBonusId(int32_t index, int32_t id);
    // Six empty entries at the end.
    void AddBonusSlots();

    // "Small", "Medium" or "Large" (any other size).
    static const char* SizeName(int32_t size);
    const char* GetSizeName() const { return SizeName(m_Desc.m_Size); }
    // "-" for a hull, else "S", "M" or "L".
    const char* GetSizeLetter() const;

    // What the shop pays for it: the whole cost until it was first installed, then the cost times the
    // fraction, rounded half up. A fraction outside 0 ... 1 counts as the nearer end, so the price stays
    // between 0 and the cost (ComponentPrice.cpp).
    uint32_t GetSellPrice(float fraction) const;
    // The cost as the shop charges it; never negative.
    uint32_t GetCost() const { return m_Desc.m_Cost > 0 ? static_cast<uint32_t>(m_Desc.m_Cost) : 0; }

    const SComponentDesc& GetDesc() const { return m_Desc; }
    SComponentDesc& GetDesc() { return m_Desc; }
    uint32_t GetKind() const { return m_Desc.m_Kind; }
    bool IsInstalled() const { return m_Installed; }
    void SetInstalled(bool installed) { m_Installed = installed; }
    bool IsMarkedForTrade() const { return m_MarkedForTrade; }
    void SetMarkedForTrade(bool marked) { m_MarkedForTrade = marked; }
    bool IsUsed() const { return m_Used; }
    void SetUsed(bool used) { m_Used = used; }
    float GetMountX() const { return m_MountX; }
    float GetMountY() const { return m_MountY; }
    float GetMountAngle() const { return m_MountAngle; }
    void SetMount(float x, float y) { m_MountX = x, m_MountY = y; }
    void SetMountAngle(float angle) { m_MountAngle = angle; }
    // Null without a mesh name.
    Corvath::CModel* GetModel() const { return m_Model.Get(); }

protected:
    // An empty record of the kind, without a model.
    explicit CComponent(uint32_t kind);
    // A copy of the definition with its model; the kind is the class's own.
    CComponent(const SComponentDesc& desc, uint32_t kind);
    // The record and a new model of the source's mesh and material; flags and mount cleared.
    CComponent(const CComponent& source);

private:
    void LoadModel();

    SComponentDesc m_Desc;
    bool m_Installed = false;
    bool m_MarkedForTrade = false;
    bool m_Used = false;
    float m_MountX = 0.0f;
    float m_MountY = 0.0f;
    float m_MountAngle = 0.0f;
    Corvath::CountedPtr<Corvath::CModel> m_Model;
};

// 0 ... 6 for the kind bits, as CComponent::GetTypeIndex.
int32_t ComponentTypeIndex(uint32_t kind);
