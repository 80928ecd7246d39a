#pragma once

#include "System/Event.h"
#include "System/FourCC.h"

#include <cstdint>

class IGameObject;

// The events of a game object all have this code; the sub-code says what happened.
inline constexpr uint32_t kGameObjectEvent = Corvath::MakeFourCC('g', 'o', 'b', 'j');

// The owner is asked to remove the object; no object operation raises it.
inline constexpr uint32_t kObjectRemovalRequest = 1;
inline constexpr uint32_t kObjectActivated = 10;
inline constexpr uint32_t kObjectDeactivated = 11;
// The ghost mask became non-zero, or zero again.
inline constexpr uint32_t kObjectGhosted = 20;
inline constexpr uint32_t kObjectUnghosted = 21;

// Receives the object, the event, the event's data (none for these events) and the user pointer given at
// registration. Every registered callback runs, newest first, so a callback has nothing to answer.
using GameObjectCallback = void (*)(IGameObject* object, Corvath::SEvent event, void* data, void* user);
