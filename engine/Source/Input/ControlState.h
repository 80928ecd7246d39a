#pragma once

#include "Input/GameControl.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Corvath
{

class NetPacket;

// One control's part of a controller state.
struct SControlRecord
{
    float m_Value = 0.0f;
    int32_t m_TriggerCount = 0;
    int32_t m_MultiPressCount = 0;
    float m_Travel = 0.0f;
    bool m_Repeating = false;
    bool m_Triggered = false;
    bool m_Dragged = false;
};

constexpr size_t kControlRecordSize = 19;

// Controls behind a mask: bit i set when control i's record follows, the records in control order.
struct SMaskedRecords
{
    uint32_t m_Mask = 0;
    std::vector<SControlRecord> m_Records;
};

// What a controller's WriteState writes before anything its kind adds.
struct SControllerState
{
    uint8_t m_Count = 0;
    SMaskedRecords m_Controls;
};

// An idle control is not sent unless forced: near 0 and barely changed since the update before.
bool IsIdle(const SGameControl& control);

// The mask of the controls to send, one bit each from bit 0.
uint32_t MaskOfControlsToSend(std::span<const SGameControl> controls, bool force);
// The records of the controls whose bits are set.
void WriteMaskedRecords(NetPacket& packet, std::span<const SGameControl> controls, uint32_t mask);
// Reads the records of the mask's set bits, after checking that the packet holds them all.
bool ReadMaskedRecords(NetPacket& packet, uint32_t mask, SMaskedRecords& records);
// Every control's value becomes its previous value, and the controls with a record take it over.
void ApplyMaskedRecords(std::span<SGameControl> controls, const SMaskedRecords& records);

// Logs why a state from outside was refused.
void LogRefusedState(const char* reason);

} // namespace Corvath
