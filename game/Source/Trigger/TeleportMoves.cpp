/*
 * Moves objects for the effects that place them and shows the move to the players. An effect can
 * take a region's centre as the destination, move the body, restart the AI there and show the
 * bursts. The functions share no state, so a caller that wants bursts must keep the old position
 * before the move.
 */
#include "Trigger/TeleportMoves.h"

#include "GameObject/MatterObject.h"
#include "GameObject/NetworkMatterObject.h"
#include "GameRegion/GameRegion.h"
#include "Mission/Mission.h"
#include "Trigger/EffectGames.h"

#include "Physics/Body.h"

std::optional<Corvath::Vector3> RegionCentre(const CGameRegion* const region)
{
    if (region == nullptr || region->GetBody() == nullptr)
    {
        return std::nullopt;
    }
    return region->GetCentre();
}

Corvath::Vector3 MoveObjectBody(CGame* const game, IMatterObject& object, const Corvath::Vector3& destination)
{
    Corvath::CBody* const body = object.GetBody();
    if (body == nullptr)
    {
        return object.GetPosition();
    }
    CMission* const mission = AsMission(game);
    const auto announce = [&]()
    {
        // Outside a mission, or for an object without a network side, nothing is sent.
        if (INetworkMatterObject* const networked = object.GetNetworkObject();
            networked != nullptr && mission)
        {
            mission->SendTeleport(networked->GetNetworkId(), destination, object.GetOrientation());
        }
    };
    if (body->IsDynamic())
    {
        announce();
        body->SetPosition(destination, false);
    }
    else
    {
        // Lives to the end of this block, so the object goes back into the simulation only after
        // the forced move.
        const CBodyOutOfWorld outside(game, object);
        announce();
        body->SetPosition(destination, true);
    }
    return object.GetPosition();
}

void ReapplyAI(IMatterObject& object)
{
    if (object.GetAIController() != nullptr)
    {
        object.SetAIScript(object.GetAIScriptName());
    }
}

void ShowTeleportBursts(CGame* const game, const Corvath::Vector3& from, const Corvath::Vector3& to,
                        const float size)
{
    CMission* const mission = AsMission(game);
    if (mission == nullptr)
    {
        return;
    }
    mission->SpawnImplosion(size, from);
    mission->SpawnExplosion(size, to);
    // The message takes the arrival point first, the reverse of this function's own order.
    mission->SendTeleportEffect(to, from, size);
}
