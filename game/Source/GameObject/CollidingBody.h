#pragma once

#include "Physics/Body.h"
#include "Physics/CollisionEvent.h"
#include "Physics/EventHandler.h"

#include <memory>

// A world object's body made from its description, moving unless the description places it in the
// simulation already, and reporting its collisions to the handler; null when the description makes none.
std::unique_ptr<Corvath::CBody> MakeCollidingBody(const Corvath::SBodyDesc& desc,
                                                  Corvath::CEventHandler<Corvath::CCollisionEvent>& handler);
