/*
 * Supplies one class template for the component kinds that add no data of their own, with the kind
 * bit as the only difference between them.
 */
#pragma once

#include "Component/Component.h"

// The components whose whole contribution is their stats and bonuses.
template <uint32_t Kind> class CPlainComponent : public CComponent
{
public:
    CPlainComponent() : CComponent(Kind) {}
    explicit CPlainComponent(const SComponentDesc& desc) : CComponent(desc, Kind) {}
    CPlainComponent(const CPlainComponent& source) : CComponent(source) {}

    // Copies as the same kind, so a caller holding only a CComponent gets a matching object.
    std::unique_ptr<CComponent> Clone() const override { return std::make_unique<CPlainComponent>(*this); }
};

using CEngineComponent = CPlainComponent<kComponentEngine>;
using CShieldComponent = CPlainComponent<kComponentShield>;
using CBatteryComponent = CPlainComponent<kComponentBattery>;
using CPassiveArtifactComponent = CPlainComponent<kComponentPassiveArtifact>;
