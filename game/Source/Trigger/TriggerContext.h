#pragma once

#include <cstdint>
#include <vector>

class CGame;
class ICondition;
class IEffect;
class IGameObject;
struct SVariable;

// What the triggers of one game ask of the game they play in.
class ITriggerWorld
{
public:
    virtual ~ITriggerWorld() = default;

    virtual bool IsCampaign() const = 0;
    // The ship of the player in slot 0 to 3; null without a player or without a ship.
    virtual IGameObject* GetPlayerShip(int slot) const = 0;
    // The game's object list; player ships are not in it.
    virtual uint32_t GetObjectCount() const = 0;
    virtual IGameObject* GetObjectAt(uint32_t index) const = 0;
    // Clears the networked mark of every variable of the game.
    virtual void ClearVariableNetworkMarks() = 0;
};

// Makes conditions and effects by the catalog id a record stores, from the catalogs of the game's kind;
// null for an id those catalogs do not know.
class ITriggerPartFactory
{
public:
    virtual ~ITriggerPartFactory() = default;

    virtual ICondition* CreateCondition(uint32_t typeId, CGame* game) = 0;
    virtual IEffect* CreateEffect(uint32_t typeId, CGame* game) = 0;
};

// Tells the other computers of a network game that a networked trigger fired. False where the trigger's
// effects must not run: on a client, or when no game is hosted.
class ITriggerFiringReporter
{
public:
    virtual ~ITriggerFiringReporter() = default;

    virtual bool ReportTriggerFired(int32_t triggerId, IGameObject* target,
                                    const std::vector<SVariable*>& variables) = 0;
};

// The game a trigger belongs to and the services its triggers use; none is owned. The world is needed
// for play; without a factory no condition or effect id is known; without a reporter there is no network
// layer, and the game is played alone on this computer, which hosts it.
struct STriggerContext
{
    CGame* game = nullptr;
    ITriggerWorld* world = nullptr;
    ITriggerPartFactory* factory = nullptr;
    ITriggerFiringReporter* reporter = nullptr;
};
