#pragma once

#include "Input/GameController.h"

namespace Corvath
{

// A remote player's controller: its state arrives in packets (ReadState) instead of from devices.
class CNetworkController final : public CGameController
{
public:
    bool IsLocal() const override { return false; }
    // Every control's previous value becomes its value, so that no edge is seen until new state arrives.
    // Always true.
    bool ClearEdges();
};

} // namespace Corvath
