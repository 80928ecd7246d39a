#pragma once

#include "Mission/MissionServices.h"

#include "System/FourCC.h"

#include <array>
#include <cstdint>

// Makes the coins a mission drops: items worth 1, 3, 10 and 30 that live 20 s, with the type ids '$$$0' to
// '$$$3'.
class CMoneyMaker final : public IMoneyMaker
{
public:
    static constexpr int32_t kKinds = 4;
    static constexpr std::array<int32_t, kKinds> kValues = {1, 3, 10, 30};
    static constexpr uint32_t kFirstMoneyId = Corvath::MakeFourCC('$', '$', '$', '0');
    static constexpr float kRadius = 0.4f;
    static constexpr float kLife = 20.0f;
    static constexpr uint32_t kSparkleColour = 0x80FFC000;

    // A new coin item, or null for an index outside 0 to 3 or when its files do not load.
    IGameObject* MakeMoneyTemplate(int32_t index) override;
};
