#pragma once

#include "Math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CSimulation;
} // namespace Corvath

class CGame;
class CMission;
class ICampaignFinder;
class IObjectSets;
class IBackdropSource;
class IDrawnProjectile;
class ICameraFocus;
class IGameObject;
class IMatterObject;
class IObjectFactory;
class ITilesetSource;
class IShot;
struct SShotSpec;
struct SGameElement;
struct SVariable;

// A player of the campaign that plays the mission.
class IMissionPlayer
{
public:
    virtual ~IMissionPlayer() = default;
    virtual IMatterObject* GetShip() const = 0;
    // The ship is alive and followed by the camera.
    virtual bool IsShipAlive() const = 0;
    virtual bool IsLocal() const = 0;
    // The controller 0 to 3 this player plays with.
    virtual int32_t GetController() const = 0;
    // One step of the player's control; blocked keeps the ship from taking input.
    virtual void Update(CMission& mission, bool blocked) = 0;
    // Game time of the ship's last battery use.
    virtual double GetLastBatteryUseTime() const = 0;
    // The battery regeneration of the ship's components together.
    virtual float GetComponentBatteryRegen() const = 0;
    virtual void CountMissionResult(bool won) = 0;
    // What the camera follows of the player.
    virtual ICameraFocus* GetCameraFocus() = 0;
    virtual void EnterMission(CMission& mission) = 0;
    // Lets go of the gravity beam and the mission's timer.
    virtual void LeaveMission() = 0;
    // The player's own HUD.
    virtual void ShowHud(bool shown) = 0;
    // The profile's first colour, 0xAARRGGBB.
    virtual uint32_t GetColour1() const = 0;
    // Tints the powerup frames of the player's own HUD.
    virtual void TintHud(uint32_t colour) = 0;
};

// The game that started the mission and owns its players.
class IMissionOwner
{
public:
    virtual ~IMissionOwner() = default;
    // Null for an empty slot.
    virtual IMissionPlayer* GetPlayer(int32_t slot) const = 0;
    virtual int32_t GetPlayerCount() const = 0;
    virtual int32_t GetActivePlayerCount() const = 0;
    virtual int32_t GetDifficulty() const = 0;
    // Keeps the mission's objective states in the level's record and lets go of the record.
    virtual void TakeObjectiveStates(const CMission& mission) = 0;
};

// What the mission needs of the program around it.
class IMissionHost
{
public:
    virtual ~IMissionHost() = default;
    // The mission or its loading screen is the current state.
    virtual bool IsMissionStateCurrent() const = 0;
    virtual void ClearPostProcessing() = 0;
    // The pause action of the controller went down this frame.
    virtual bool WasPausePressed(int32_t controller) const = 0;
};

class IMissionMenu
{
public:
    virtual ~IMissionMenu() = default;
    virtual void UpdateInterface() = 0;
    virtual void UpdateElements(CMission& mission) = 0;
    virtual void ShowPlayerBackdrop(int32_t slot, bool shown) = 0;
    // The backdrop of the slot's HUD corner in the colour, its alpha held to 0xA0.
    virtual void SetPlayerBackdropColor(int32_t slot, uint32_t colour) = 0;
    // The window is wider than 4:3; the HUDs' powerup frames then stay untinted.
    virtual bool IsWidescreen() const = 0;
    virtual void Resize(int32_t width, int32_t height) = 0;
    // Stores the element's visible flag and shows or hides its control (its text, bar or box).
    virtual void SetElementVisible(SGameElement& element, bool visible) = 0;
    // Every element of the game that shows the variable's value shows its current value.
    virtual void RefreshVariableTexts(const CGame& game, const SVariable& variable) = 0;
};

class IPauseMenu
{
public:
    virtual ~IPauseMenu() = default;
    virtual void Open(IMissionPlayer* player, int32_t controller) = 0;
    virtual bool CanClose() const = 0;
    // False when the menu belongs to another player.
    virtual bool Close(IMissionPlayer* player) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Update() = 0;
    virtual void Resize(int32_t width, int32_t height) = 0;
};

// The network game the mission is part of; without one the mission is played alone and hosted here.
class IMissionNetwork
{
public:
    static constexpr uint8_t kExitMission = 54;
    static constexpr uint8_t kUnpause = 95;

    virtual ~IMissionNetwork() = default;
    virtual bool IsHost() const = 0;
    virtual bool HasClientConnections() const = 0;
    // The host's start moment on the system clock, 0 to start at game time 0.
    virtual uint64_t GetStartTimestamp() const = 0;
    virtual void Send(uint8_t message, const std::vector<uint8_t>& payload) = 0;
};

// The sound listener: sounds are placed relative to the camera.
struct SSoundListener
{
    Corvath::Vector3 m_Velocity;
    Corvath::Vector3 m_Facing{0.0f, 0.0f, -1.0f};
    Corvath::Vector3 m_Up{0.0f, 1.0f, 0.0f};
    float m_ReferenceDistance = 1.0f;
    float m_MaxDistance = 1.0f;
    float m_Rolloff = 1.0f;
};

class IMissionSounds
{
public:
    virtual ~IMissionSounds() = default;
    virtual void PlayAtListener(uint32_t soundId) = 0;
    // The position relative to the camera.
    virtual void PlayAt(uint32_t soundId, const Corvath::Vector3& position) = 0;
    virtual void SetListener(const SSoundListener& listener) = 0;
};

class IMessageConsole
{
public:
    virtual ~IMessageConsole() = default;
    // A duration of 0 or below takes the console's default.
    virtual void Show(const std::string& text, float duration) = 0;
    virtual void Update(float dt) = 0;
};

// A shot in flight.
class IMissionProjectile
{
public:
    virtual ~IMissionProjectile() = default;
    virtual int32_t GetWeaponType() const = 0;
    virtual float GetStrength() const = 0;
    virtual Corvath::Vector3 GetPosition() const = 0;
    // False when the shot is over.
    virtual bool Update(float dt) = 0;
    // Its age becomes its life, so that its next update ends it.
    virtual void EndAtNextUpdate() = 0;
    // A beam shown on a client, whose end the host decides: its age stays within half its life.
    virtual void LimitAgeToHalfLife() = 0;
    // A beam shown on a client is held when its owner is held by a gravity beam.
    virtual void TakeOwnersHold() = 0;
    // Its body, while the mission keeps it.
    virtual void AddToWorld(Corvath::CSimulation& simulation) = 0;
    virtual void RemoveFromWorld(Corvath::CSimulation& simulation) = 0;
    // What the drawing reads of it; null for one that shows nothing of its own.
    virtual IDrawnProjectile* GetDrawn() { return nullptr; }
};

// Makes the projectiles of the shots that ships and turrets fire.
class IShotMaker
{
public:
    virtual ~IShotMaker() = default;
    // The projectile for the mission to keep, with its shot side in shot; null when none can be made.
    virtual std::unique_ptr<IMissionProjectile> MakeShot(const SShotSpec& spec, IShot*& shot) = 0;
};

// Makes the item objects the mission drops as money, by denomination index 0 to 3 (values 1, 3, 10, 30).
class IMoneyMaker
{
public:
    virtual ~IMoneyMaker() = default;
    // A new object with one reference for the caller; null when it cannot be made.
    virtual IGameObject* MakeMoneyTemplate(int32_t index) = 0;
};

// The artificial pilot of a world ship, as far as the mission deals with it.
class IMissionEnemy
{
public:
    virtual ~IMissionEnemy() = default;
    // The pilot's character target is this player.
    virtual bool IsTargeting(const IMissionPlayer& player) const = 0;
    // Lets go of the character target, unless the target was set less than 2 s of game time ago.
    virtual void DropCharacterTarget() = 0;
};

// Finds the pilot flying a world ship.
class IEnemyPilots
{
public:
    virtual ~IEnemyPilots() = default;
    // Null when nothing pilots the object.
    virtual IMissionEnemy* FindPilot(IMatterObject& object) const = 0;
};

// The mission's neighbours; each may be null, and the mission then goes without it (no network: played
// alone and hosted here).
struct SMissionServices
{
    IMissionOwner* m_Owner = nullptr;
    IMissionHost* m_Host = nullptr;
    IMissionMenu* m_MissionMenu = nullptr;
    IPauseMenu* m_PauseMenu = nullptr;
    IMissionNetwork* m_Network = nullptr;
    IMissionSounds* m_Sounds = nullptr;
    IMessageConsole* m_Console = nullptr;
    IMoneyMaker* m_Money = nullptr;
    // Where the mission's map finds its tilesets and backdrop descriptions; null takes the core's.
    ITilesetSource* m_Tilesets = nullptr;
    const IBackdropSource* m_Backdrops = nullptr;
    // Makes the world objects of definition ids: the object manager.
    IObjectFactory* m_Objects = nullptr;
    // The object sets the mission file names, and the campaigns it may belong to.
    IObjectSets* m_ObjectSets = nullptr;
    const ICampaignFinder* m_Campaigns = nullptr;
    IEnemyPilots* m_Pilots = nullptr;
    IShotMaker* m_Shots = nullptr;
};
