#include "Trigger/EffectGames.h"

#include "GameObject/MatterObject.h"
#include "Mission/Mission.h"

CMission* AsMission(CGame* const game)
{
    return game != nullptr && !game->IsCampaign() ? dynamic_cast<CMission*>(game) : nullptr;
}
