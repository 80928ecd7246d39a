#pragma once

#include "Trigger/AIEffects.h"
#include "Trigger/AudioEffects.h"
#include "Trigger/BackdropEffects.h"
#include "Trigger/CameraEffects.h"
#include "Trigger/CampaignEffects.h"
#include "Trigger/ElementEffects.h"
#include "Trigger/GhostEffects.h"
#include "Trigger/LightEffects.h"
#include "Trigger/MissionEndEffects.h"
#include "Trigger/MoneyEffects.h"
#include "Trigger/ObjectFlagEffects.h"
#include "Trigger/ObjectLifeEffects.h"
#include "Trigger/ObjectiveEffects.h"
#include "Trigger/PermissionEffects.h"
#include "Trigger/PlacementEffects.h"
#include "Trigger/ProjectileEffects.h"
#include "Trigger/RegionMoveEffects.h"
#include "Trigger/ShieldEffects.h"
#include "Trigger/TimerEffects.h"
#include "Trigger/VariableEffects.h"
#include "Trigger/WeaponSwitchEffect.h"

// The effects of the catalogs: Nothing and the effects of the headers above, one group per header: the
// camera, the players' permissions and weapons, projectiles, money, timers, variables, objectives, messages,
// game elements, the mission's end, sounds, the backdrop, the lights, objects' shields and batteries, flags,
// life, ghosts and AI, the placement of objects and regions, and the campaign's levels, paths and shop.

class CEffectNothing final : public IEffect
{
public:
    CEffectNothing();
    IEffect* Clone() const override { return new CEffectNothing(*this); }
    void Execute(IGameObject* /*target*/) override {}
};
