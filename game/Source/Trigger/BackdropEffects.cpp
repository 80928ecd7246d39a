/*
 * Trigger effects that hand the option's backdrop id to the map, either to switch to it or to fade
 * to it.
 */
#include "Trigger/BackdropEffects.h"

#include "Core/Game.h"
#include "Map/Map.h"

namespace
{

// Null without a game as well as without a map, so one test in each Execute covers both.
CMap* MapOf(const CGame* const game)
{
    return game != nullptr ? game->GetMap() : nullptr;
}

int32_t BackdropId(const CTriggerOption& option)
{
    return static_cast<int32_t>(option.m_Id);
}

} // namespace

CEffectSetBackdrop::CEffectSetBackdrop() : TResolvingEffect({kOptionBackdrop}, "Set Backdrop to {}")
{
}

void CEffectSetBackdrop::Execute(IGameObject* /*target*/)
{
    if (CMap* const map = MapOf(m_Game))
    {
        map->SetBackdrop(BackdropId(m_Options[0]));
    }
}

CEffectFadeBackdrop::CEffectFadeBackdrop() : TResolvingEffect({kOptionBackdrop}, "Fade Backdrop to {}")
{
}

void CEffectFadeBackdrop::Execute(IGameObject* /*target*/)
{
    if (CMap* const map = MapOf(m_Game))
    {
        map->FadeToBackdrop(BackdropId(m_Options[0]));
    }
}
