#pragma once

#include "Mission/MissionRecords.h"
#include "Trigger/ResolvingEffect.h"

// The effects that say what the players of a mission may do: each copies its switch into one flag of the
// mission's settings. In a campaign they do nothing; none uses the target.
template <typename Self, bool SMissionSettings::*Flag>
class TPermissionEffect : public TResolvingEffect<Self, true>
{
public:
    void Execute(IGameObject* target) override;

protected:
    explicit TPermissionEffect(const char* format) : TResolvingEffect<Self, true>({kOptionSwitch}, format) {}
};

class CEffectAllowPlayersToMove final
    : public TPermissionEffect<CEffectAllowPlayersToMove, &SMissionSettings::m_PlayersMove>
{
public:
    CEffectAllowPlayersToMove();
};

class CEffectAllowPlayersToTurn final
    : public TPermissionEffect<CEffectAllowPlayersToTurn, &SMissionSettings::m_PlayersTurn>
{
public:
    CEffectAllowPlayersToTurn();
};

class CEffectAllowPlayersToGravity final
    : public TPermissionEffect<CEffectAllowPlayersToGravity, &SMissionSettings::m_PlayersUseGravityBeam>
{
public:
    CEffectAllowPlayersToGravity();
};

class CEffectAllowPlayersToAbility final
    : public TPermissionEffect<CEffectAllowPlayersToAbility, &SMissionSettings::m_PlayersUseAbilities>
{
public:
    CEffectAllowPlayersToAbility();
};

class CEffectAllowPlayersToAttack final
    : public TPermissionEffect<CEffectAllowPlayersToAttack, &SMissionSettings::m_PlayersAttack>
{
public:
    CEffectAllowPlayersToAttack();
};

// Whether the camera's rails move the players too.
class CEffectAllowPlayersToAxialUpdate final
    : public TPermissionEffect<CEffectAllowPlayersToAxialUpdate,
                               &SMissionSettings::m_CameraRailsApplyToPlayers>
{
public:
    CEffectAllowPlayersToAxialUpdate();
};
