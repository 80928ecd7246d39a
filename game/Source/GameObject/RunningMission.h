#pragma once

#include "Math/Vector3.h"

#include <cstdint>
#include <memory>

namespace Corvath
{
class CSimulation;
} // namespace Corvath

class CDamageText;
class CParticleGroup;
class CParticleSystem;
class CParticleType;
class CPostProcessing;
class IGameObject;
class IShot;
struct SShotSpec;

// The network id of no object: a gravity beam that lets go.
inline constexpr uint32_t kNoNetworkTarget = 0xFFFFFFFFu;

// What the mission being played offers the objects of its world: the appear and disappear bursts, the
// particles that objects attach to themselves, its clock, forces and settings, floating numbers, sparks,
// money, shots, sounds, the objects of the game and the network messages objects send. Without a running
// mission objects skip that work. The defaults are those of a mission without the service: nothing is
// shown, sent or made, the game is played alone and decided here.
class IRunningMission
{
public:
    virtual void SpawnExplosion(float size, const Corvath::Vector3& point) = 0;
    virtual void SpawnImplosion(float size, const Corvath::Vector3& point) = 0;
    virtual CParticleSystem& GetParticleSystem() = 0;
    // The group under which objects hang the particles that follow them.
    virtual CParticleGroup& GetObjectParticleGroup() = 0;
    // The group whose particles go from their start record to their end record in size and colour, which
    // shots' effects feed.
    virtual CParticleGroup& GetEffectParticleGroup() { return GetObjectParticleGroup(); }
    // The shared particle texture's type, or null when the game has none.
    virtual CParticleType* GetSharedParticleType() = 0;

    // Seconds of game time, and the length of the step being run.
    virtual double GetGameTime() const { return 0.0; }
    virtual float GetStepLength() const { return 0.0f; }
    // Whether the game clock runs (not paused): lock-on highlights are drawn only then.
    virtual bool IsGameClockRunning() const { return true; }
    // The core's render targets and shared shaders that highlights are drawn with; none leaves them out.
    virtual const CPostProcessing* GetGlowTargets() const { return nullptr; }
    // The core clock's time in seconds: what animated drawings burn along with.
    virtual double GetCoreTime() const { return 0.0; }
    // The camera's movement in its last step, world units.
    virtual Corvath::Vector3 GetCameraMovement() const { return {}; }
    // The camera's turn about z, radians.
    virtual float GetCameraAngle() const { return 0.0f; }
    // Masks of forces 1 to 8; see CGame::AreForcesHostile.
    virtual bool AreForcesHostile(uint32_t, uint32_t) const { return true; }

    // This computer hosts a network game (also a game played alone: every game is hosted where it starts).
    virtual bool IsHosting() const { return false; }
    // This computer decides world changes: true unless it is a client of a running network game.
    virtual bool IsAuthority() const { return true; }
    // The host's kill message (id 52) for a networked object: its network id and the flag.
    virtual void SendKillObject(uint32_t, bool) {}
    // The host's door state message (id 78): the door's instance id and whether it is open.
    virtual void SendDoorState(uint32_t, bool) {}
    // The teleport message (id 77) of a networked object: its network id, where it goes and its heading.
    virtual void SendTeleport(uint32_t, const Corvath::Vector3&, float) {}
    // The host's message (id 97) that shows the teleport bursts on the clients: the new position, the old
    // position and the burst size.
    virtual void SendTeleportEffect(const Corvath::Vector3&, const Corvath::Vector3&, float) {}
    // The gravity beam of the player in the slot took the networked target (kNoNetworkTarget: let go), held
    // at the offset from the target's position (id 66).
    virtual void SendGravityTarget(int32_t, uint32_t, const Corvath::Vector3&) {}
    // A fireball's contact on a computer that does not decide the world: the host hears of it.
    virtual void ReportFireballContact(uint32_t) {}

    // Floating numbers: the mission's damage-text setting with the configuration's enemy damage and
    // healing flags.
    virtual bool ShowsDamageNumbers() const { return false; }
    virtual bool ShowsHealingNumbers() const { return false; }
    // A new floating number that the mission moves and draws; whoever keeps the pointer may change it for
    // as long as it lives. Null without numbers.
    virtual std::shared_ptr<CDamageText> SpawnDamageText(int32_t, float, uint32_t, const Corvath::Vector3&,
                                                         const Corvath::Vector3&)
    {
        return nullptr;
    }
    // Player ships' numbers: the mission's damage-text setting, and the configuration's player damage,
    // player healing and money pickup flags (these three alone, without the setting).
    virtual bool EnablesDamageText() const { return false; }
    virtual bool ShowsPlayerDamage() const { return false; }
    virtual bool ShowsPlayerHealing() const { return false; }
    virtual bool ShowsMoneyPickups() const { return false; }
    // The configuration's item pickup text flag.
    virtual bool ShowsItemPickups() const { return false; }
    // How many power effects a player ship may hold at once.
    virtual int32_t GetMaxPowerEffects() const { return 100; }
    // The campaign's range of player top speeds; false while no campaign runs.
    virtual bool GetPlayerSpeedRange(float&, float&) const { return false; }
    // Scales the damage of collisions with map tiles.
    virtual float GetCollisionDamageFactor() const { return 1.0f; }
    // Scales the damage player ships take from hostile shots.
    virtual float GetProjectileDamageFactor() const { return 1.0f; }
    // The largest tilt of player ships' models about their x and y axes, radians.
    virtual float GetPlayerSwayX() const { return 0.5235988f; }
    virtual float GetPlayerSwayY() const { return 0.1308997f; }
    virtual void EmitHitSparks(const Corvath::Vector3&, const Corvath::Vector3&) {}
    // Coins worth the amount at the point, flying off with the speed factor.
    virtual void DropMoney(int32_t, float, float, float) {}
    // A sound at a point of the world; the mission places it relative to the camera.
    virtual void PlaySoundAt(uint32_t, const Corvath::Vector3&) {}

    // A new shot in the world, which the mission keeps until it ends; null when none can be made here.
    virtual IShot* LaunchShot(const SShotSpec&) { return nullptr; }
    // Bullets, missiles, fireballs and lasers closer than 5 to the point end at their next update.
    virtual void ExpireProjectilesNear(const Corvath::Vector3&) {}

    // The game's objects, as CGame makes and finds them; null when there is none.
    virtual IGameObject* CreateObject(uint32_t, uint32_t) { return nullptr; }
    virtual IGameObject* SpawnObject(const IGameObject*, uint32_t) { return nullptr; }
    virtual IGameObject* FindObject(uint32_t) const { return nullptr; }
    virtual Corvath::CSimulation* GetWorldSimulation() { return nullptr; }
    // The coin of denomination 0 to 3 that money drops copy; null for any other index or when there is none.
    virtual const IGameObject* FindMoneyTemplate(int32_t) const { return nullptr; }

protected:
    IRunningMission() = default;
    ~IRunningMission() = default;
};

// The mission registers itself while it runs and clears the registration (null) when it stops.
void SetRunningMission(IRunningMission* mission);
IRunningMission* GetRunningMission();
