/*
 * Builds a body from its description and registers the collision handler on it; a body already in
 * the simulation keeps its dynamic setting.
 */
#include "GameObject/CollidingBody.h"

std::unique_ptr<Corvath::CBody> MakeCollidingBody(const Corvath::SBodyDesc& desc,
                                                  Corvath::CEventHandler<Corvath::CCollisionEvent>& handler)
{
    std::unique_ptr<Corvath::CBody> body(Corvath::CBody::Create(desc));
    if (body == nullptr)
    {
        return nullptr;
    }
    if (!body->IsInSimulation())
    {
        body->SetDynamic(true);
    }
    body->AddHandler(&handler);
    return body;
}
