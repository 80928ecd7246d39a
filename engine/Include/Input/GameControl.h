#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvath
{

// One input of one device that a control reads.
struct SBinding
{
    int32_t m_Device = 0; // index into the controller's device list
    int32_t m_Code = 0;

    bool operator==(const SBinding&) const = default;
};

// The device or code of a binding slot left unbound, as configuration files write it.
constexpr int32_t kUnboundInput = -1;

// A binding as configuration files give it: nothing for a negative device or code. A code of 1024 or
// more also names a later device: device + code / 1024, code mod 1024.
std::optional<SBinding> MakeBinding(int32_t device, int32_t code);

// A value at or above this counts as pressed.
constexpr float kPressThreshold = 0.8f;

// One action of a game controller: its bindings, the value they gave at the last update and the one
// before, and what the controller derives from them.
struct SGameControl
{
    std::vector<SBinding> m_Bindings; // duplicates allowed, in the order added

    float m_Value = 0.0f; // the strongest bound input at the last update
    float m_PreviousValue = 0.0f;
    bool m_Repeating = false; // held past the first repeat delay
    bool m_Triggered = false; // fired at the last update: pressed or repeated

    float m_RepeatDelay = 0.5f;     // seconds from the press to the first repeat
    float m_RepeatInterval = 0.15f; // seconds between later repeats
    float m_LastTriggerTime = 0.0f; // the time base of the repeat cadence
    int32_t m_TriggerCount = 0;     // firings since the press, 1 at the press

    float m_MultiPressWindow = 0.25f; // seconds within which presses count together
    double m_LastEdgeTime = 0.0;      // the time of the last press or release
    int32_t m_MultiPressCount = 0;    // releases that came quickly after their press

    float m_Travel = 0.0f;  // pointer travel while held (pointer controllers)
    bool m_Dragged = false; // the travel passed 3 while held (pointer controllers)
};

} // namespace Corvath
