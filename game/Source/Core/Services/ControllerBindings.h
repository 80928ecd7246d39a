#pragma once

namespace Corvath
{
class CGameController;
} // namespace Corvath

struct SControllerMap;

// Whether a player controller can play: each of the actions 0-10 (movement, aim, fire, back and start) has
// a binding, the device of its first binding is there, and none of its bindings lacks a device or a code.
bool IsControllerConfigured(const Corvath::CGameController& controller);

// Writes the controller's bindings into the map: binding b of action a becomes the pair (device, code) when
// the action has more than b bindings, else (-1, -1). Bindings past the tenth are not stored.
void StoreControllerBindings(const Corvath::CGameController& controller, SControllerMap& map);
