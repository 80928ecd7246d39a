#pragma once

#include <cstdint>
#include <vector>

namespace Corvath
{
class CGameController;
class IInputDevice;
} // namespace Corvath

struct SControllerMap;

// Keyboard key 41 (the grave accent): push-to-talk when none is configured.
inline constexpr int32_t kDefaultTalkKey = 41;

// A player controller on every input device with the 20 actions of the map: each action's binding 0 is
// set whatever it holds (a pair with -1 leaves the action unbound), bindings 1-9 are added only when
// both their device and code are set.
void SetUpPlayerController(Corvath::CGameController& controller,
                           const std::vector<Corvath::IInputDevice*>& devices, const SControllerMap& map);

// The shared controller on every input device with its one action, push-to-talk, on the configured
// device and key, or on the keyboard's grave-accent key when either is -1.
void SetUpTalkController(Corvath::CGameController& controller,
                         const std::vector<Corvath::IInputDevice*>& devices, int32_t talkDevice,
                         int32_t talkKey);
