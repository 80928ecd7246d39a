#pragma once

#include "Player/PlayerSlot.h"

#include "Input/GameController.h"

#include <functional>
#include <string>
#include <utility>

// The record of a slot played with one of this computer's player controllers, which the hub hands to the
// campaign when that controller joins. The controller is the core's and outlives the record.
class CHubSlotRecord final : public IPlayerSlotRecord
{
public:
    // index is the controller's place among the core's player controllers.
    CHubSlotRecord(Corvath::CGameController* controller, const int32_t index, std::string computerName,
                   std::function<bool()> hosting)
        : m_Controller(controller), m_Index(index), m_ComputerName(std::move(computerName)),
          m_Hosting(std::move(hosting))
    {
    }

    // A record without a controller has a controller of its own that nothing drives.
    Corvath::CGameController& GetGameController() override
    {
        return m_Controller != nullptr ? *m_Controller : m_Idle;
    }
    int32_t GetControllerIndex() const override { return m_Controller != nullptr ? m_Index : -1; }
    bool IsLocal() const override { return true; }
    bool IsHosting() const override { return !m_Hosting || m_Hosting(); }
    std::string GetSlotName() const override { return m_ComputerName; }
    bool IsKilled() const override { return false; }
    // A player of this computer alone has no one to tell.
    void SendActionSelectorChange(int32_t) override {}
    bool HasController() const { return m_Controller != nullptr; }

private:
    Corvath::CGameController* m_Controller = nullptr;
    int32_t m_Index = -1;
    Corvath::CGameController m_Idle;
    std::string m_ComputerName;
    std::function<bool()> m_Hosting;
};
