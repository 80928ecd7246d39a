#pragma once

#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Component/TurretComponent.h"
#include "PlayerShip/PlayerShip.h"
#include "PlayerShip/ShipPilot.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"

#include <algorithm>
#include <memory>
#include <vector>

// A pilot that holds an inventory and records the notices the ship gives it.
class CFakePilot final : public IShipPilot
{
public:
    // Tests switch this off to make the ship behave as one flown by a remote pilot.
    bool IsLocal() const override { return m_Local; }
    Corvath::Vector3 GetAim() const override { return m_Aim; }
    Corvath::Vector3 GetAssistedAim() const override { return m_AssistedAim; }
    void SetAims(const Corvath::Vector3& aim, const Corvath::Vector3& assistedAim) override
    {
        m_Aim = aim;
        m_AssistedAim = assistedAim;
    }
    uint32_t GetColour1() const override { return m_Colour1; }
    uint32_t GetColour2() const override { return m_Colour2; }
    // Amounts are kept in order, so a test can compare the whole list and also catch a notice too
    // many.
    void OnShieldChange(float amount) override { m_ShieldChanges.push_back(amount); }
    void OnBatteryChange(float amount) override { m_BatteryChanges.push_back(amount); }
    // Adding and removing an effect raise the same counter, so it tells how many notices came but
    // not of which kind.
    void OnPowerEffectAdded(const CPowerEffect&) override { ++m_PowerNotices; }
    void OnPowerEffectRemoved(const CPowerEffect&) override { ++m_PowerNotices; }
    void OnSwitchesChanged() override { ++m_SwitchNotices; }
    void ReceiveMoney(int32_t amount) override { m_Money += amount; }
    int32_t GetMoney() const override { return m_Money; }
    CComponent* GetInventoryComponent(int32_t index) const override
    {
        // An index that is negative or past the end gives null. With two components held, 0 and 1
        // are valid and 2 is not.
        return index >= 0 && static_cast<size_t>(index) < m_Inventory.size()
                   ? m_Inventory[static_cast<size_t>(index)].get()
                   : nullptr;
    }
    int32_t GetInventoryIndex(const CComponent* component) const override
    {
        // Compares addresses, not contents, so two equal components keep separate indexes. A
        // component the pilot does not hold gives -1.
        const auto found = std::find_if(m_Inventory.begin(), m_Inventory.end(),
                                        [component](const auto& held) { return held.get() == component; });
        return found != m_Inventory.end() ? static_cast<int32_t>(found - m_Inventory.begin()) : -1;
    }

    // Takes ownership and returns the pointer with its concrete type, so the caller needs no cast.
    // The pointer stays valid as the inventory grows, because the vector moves its unique pointers
    // and not the components.
    template <class T> T* Hold(std::unique_ptr<T> component)
    {
        // Read before the move, which leaves the unique pointer empty.
        T* const raw = component.get();
        m_Inventory.push_back(std::move(component));
        return raw;
    }

    bool m_Local = true;
    Corvath::Vector3 m_Aim;
    Corvath::Vector3 m_AssistedAim;
    uint32_t m_Colour1 = 0xFF2040C0;
    uint32_t m_Colour2 = 0xFFC04020;
    std::vector<float> m_ShieldChanges;
    std::vector<float> m_BatteryChanges;
    int32_t m_PowerNotices = 0;
    int32_t m_SwitchNotices = 0;
    int32_t m_Money = 0;
    std::vector<std::unique_ptr<CComponent>> m_Inventory;
};

// A world object of the type tag with a unit circle body at the point.
class CFakeMatter : public IMatterObject
{
public:
    explicit CFakeMatter(uint32_t tag, const Corvath::Vector3& position = {}) : IMatterObject(tag)
    {
        // The description stores the address of this local shape, so the shape has to live until
        // Create has returned.
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        desc.m_Position = position;
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
    }
    // Copies and models are not supported here, so a test must not rely on either.
    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

struct ReleasePlayerShip
{
    // A unique pointer skips its deleter when it is empty, so ship is not null here.
    void operator()(CPlayerShip* ship) const { ship->Release(); }
};
using PlayerShipHolder = std::unique_ptr<CPlayerShip, ReleasePlayerShip>;

inline PlayerShipHolder MakePlayerShip()
{
    return PlayerShipHolder(new CPlayerShip());
}

// A hull with one socket per type mask.
// Its stats weigh nothing unless given, so that the ship's own weight of 1 stays the total.
inline std::unique_ptr<CHullComponent> MakeHull(const std::vector<uint32_t>& types,
                                                SObjectStats stats = {0.0f})
{
    std::vector<SSocketDesc> sockets;
    for (size_t i = 0; i < types.size(); ++i)
    {
        SSocketDesc socket;
        // Sockets are numbered by their place in the list, so the first mask becomes socket 0.
        socket.m_Number = static_cast<int32_t>(i);
        // Each socket gets its own spot, so mixed-up sockets show up: socket 2 lies at 0.2, -0.4.
        socket.m_LocationX = 0.1f * static_cast<float>(i);
        socket.m_LocationY = -0.2f * static_cast<float>(i);
        socket.m_Type = types[i];
        sockets.push_back(socket);
    }
    SComponentDesc desc;
    desc.m_Stats = stats;
    return std::make_unique<CHullComponent>(desc, std::move(sockets));
}

// The bonuses are taken by value and moved on, so a caller can pass a temporary list without a
// copy.
inline SComponentDesc StatsDesc(const SObjectStats& stats, std::vector<SBonusEntry> bonuses = {})
{
    SComponentDesc desc;
    desc.m_Stats = stats;
    desc.m_Bonuses = std::move(bonuses);
    return desc;
}

inline std::unique_ptr<CTurretComponent> MakeTurret(int32_t weaponType = 1)
{
    SComponentDesc desc;
    // The other stats keep their defaults; only the weight is cleared.
    desc.m_Stats.m_Weight = 0.0f;
    return std::make_unique<CTurretComponent>(desc, weaponType);
}

inline std::unique_ptr<CActiveArtifactComponent> MakeArtifact(const SAbilityDesc& ability)
{
    SComponentDesc desc;
    desc.m_Stats.m_Weight = 0.0f;
    auto artifact = std::make_unique<CActiveArtifactComponent>(desc, ability);
    // Prepared here so that callers can install the artifact straight away.
    artifact->Prepare();
    return artifact;
}
