/*
 * Narrows a game to its mission and an object to a living physical one, and keeps a body outside
 * the simulation for the length of a scope.
 */
#include "Trigger/EffectGames.h"

#include "GameObject/MatterObject.h"
#include "Mission/Mission.h"

#include "Physics/Body.h"

CMission* AsMission(CGame* const game)
{
    return game != nullptr && !game->IsCampaign() ? dynamic_cast<CMission*>(game) : nullptr;
}

IMatterObject* AsLivePhysical(IGameObject* const object)
{
    IMatterObject* const physical = AsPhysical(object);
    return physical != nullptr && physical->IsAlive() ? physical : nullptr;
}

CBodyOutOfWorld::CBodyOutOfWorld(CGame* const game, IMatterObject& object) : m_Game(game), m_Object(object)
{
    const Corvath::CBody* const body = object.GetBody();
    // Remembered for the destructor, which must not add a body that was already out.
    m_WasInWorld = game != nullptr && object.IsAlive() && body != nullptr && body->IsInSimulation();
    if (m_WasInWorld)
    {
        object.RemoveFromWorld(game->GetSimulation());
    }
}

CBodyOutOfWorld::~CBodyOutOfWorld()
{
    if (m_WasInWorld)
    {
        // The flag is true only with a non-null game, so m_Game needs no check.
        m_Object.AddToWorld(m_Game->GetSimulation());
    }
}
