#pragma once

#include "AdventureCamera/AdventureCamera.h"
#include "Core/GameElement.h"
#include "Core/GameRegionInterface.h"
#include "Core/GameTimerEntry.h"
#include "Core/GameVariable.h"
#include "Core/IdSortedList.h"

#include "Graphics/Light.h"
#include "Physics/Simulation.h"
#include "System/Event.h"
#include "System/GameClock.h"
#include "Toolbox/CountedPtr.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CFont;
class FsFile;
class SystemClock;
} // namespace Corvath

class CCore;
class CGameParticleSet;
class CMap;
class CObjectManager;
class CTriggerSet;
class IGameObject;
class IMatterObject;
class INetworkAuthority;
class IObjectFactory;
struct SGameConfig;
struct SObjective;

// What a game takes from the core when it is made.
struct SGameSetup
{
    // The core's system clock, configuration and network object.
    static SGameSetup OfCore(CCore& core);

    CCore* m_Core = nullptr;
    const Corvath::SystemClock* m_Clock = nullptr;
    // The configured host difficulty, 1 (very easy) to 5 (very hard).
    int32_t m_Difficulty = 2;
    uint32_t m_ScreenWidth = 800;
    uint32_t m_ScreenHeight = 600;
    // Null: no network game, this computer decides.
    const INetworkAuthority* m_Network = nullptr;
};

// The base of the two game modes, the mission and the campaign: the game clock, the camera, the physics
// world, the particles, the font and the lights, the game's variables, elements, timers and regions, its
// forces with the hostility between them, and the registry of its world objects by id and by activity.
class CGame
{
public:
    // The objects of a game in the sets that say how the game treats them.
    using ObjectSet = std::vector<IGameObject*>;

    static constexpr int32_t kForceCount = 8;
    static constexpr int32_t kLightCount = 8;
    static constexpr uint32_t kAmbientColour = 0xFF323232;
    static constexpr const char* kFontFile = "Data/Fonts/lithos.xfnt";
    static constexpr const char* kFontPage = "Data/Fonts/lithos.png";
    // The create, spawn and connector operations refuse objects beyond this many.
    static constexpr size_t kObjectLimit = 2000;
    static constexpr uint32_t kFirstObjectId = 0x10000000;
    // Ids from here on name player slots: id + 256 is the slot.
    static constexpr uint32_t kFirstPlayerSlotId = 0xFFFFFF00;
    static constexpr int32_t kPlayerSlots = 4;

    // The setup's clock must outlive the game.
    explicit CGame(const SGameSetup& setup);
    virtual ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // The game files.
    virtual bool New() = 0;
    virtual bool ReadFrom(Corvath::FsFile& file) = 0;
    virtual bool Load(bool allowCreate) = 0;
    virtual bool WriteTo(Corvath::FsFile& file) = 0;
    virtual bool Save() = 0;

    // Play.
    virtual bool Initialize() = 0;
    virtual bool Start() = 0;
    virtual bool SaveState() = 0;
    virtual void Quit() = 0;
    // True when the game is over.
    virtual bool Update() = 0;
    virtual void Resize(int32_t x, int32_t y, int32_t width, int32_t height) = 0;

    virtual const std::string& GetName() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual const std::string& GetAuthor() const = 0;
    virtual void SetAuthor(const std::string& author) = 0;
    virtual const std::string& GetDescription() const = 0;
    virtual void SetDescription(const std::string& description) = 0;

    // A variable with the lowest free id and the defaults; null when 10000 exist.
    virtual SVariable* CreateVariable();
    // Placed after the variables with the same or lower ids. Null is ignored.
    virtual SVariable* AddVariable(std::unique_ptr<SVariable> variable);
    // Hands the variable back to the caller; null when it is not the game's.
    virtual std::unique_ptr<SVariable> RemoveVariable(const SVariable* variable);
    virtual int32_t GetVariableCount() const;
    // Null out of range.
    virtual SVariable* GetVariable(int32_t index) const;
    virtual SVariable* FindVariable(int32_t id) const;
    // The exact name.
    virtual SVariable* FindVariableByName(const std::string& name) const;

    // The same for the on-screen elements.
    virtual SGameElement* CreateElement();
    virtual SGameElement* AddElement(std::unique_ptr<SGameElement> element);
    virtual std::unique_ptr<SGameElement> RemoveElement(const SGameElement* element);
    virtual int32_t GetElementCount() const;
    virtual SGameElement* GetElement(int32_t index) const;
    virtual SGameElement* FindElement(int32_t id) const;
    virtual SGameElement* FindElementByName(const std::string& name) const;

    // Registers the object under its id: the game takes a reference, follows its events, files it in its
    // sets and adds it to the physics world. False, changing nothing, for null and for an id already
    // registered.
    virtual bool AddObject(IGameObject* object);

    virtual int32_t GetObjectiveCount() const = 0;
    virtual SObjective* GetObjective(int32_t index) const = 0;
    virtual SObjective* FindObjective(int32_t id) const = 0;
    virtual SObjective* FindObjectiveByName(const std::string& name) const = 0;

    virtual int32_t GetPlayerCount() const = 0;
    virtual int32_t GetActivePlayerCount() const = 0;
    // The ship of the player in slot 0 to 3 of the game's players (a mission's are its campaign's); null
    // without a player or a ship.
    virtual IMatterObject* GetPlayerShip(int32_t slot) const = 0;

    virtual bool IsCampaign() const = 0;

    // A timer of the game clock under the lowest free id; null when 10000 exist.
    SGameTimerEntry* CreateTimer();
    SGameTimerEntry* AddTimer(std::unique_ptr<SGameTimerEntry> timer);
    std::unique_ptr<SGameTimerEntry> RemoveTimer(const SGameTimerEntry* timer);
    SGameTimerEntry* GetTimerAt(int32_t index) const { return m_Timers.At(index); }
    SGameTimerEntry* FindTimer(int32_t id) const { return m_Timers.Find(id); }
    int32_t GetTimerCount() const { return m_Timers.Count(); }

    // A region with the lowest free id, made by the region maker in the game's physics world (a
    // CGameRegion with the game's font unless another maker is set); null when 10000 exist or the maker
    // was cleared.
    IGameRegion* CreateRegion();
    IGameRegion* AddRegion(std::unique_ptr<IGameRegion> region);
    std::unique_ptr<IGameRegion> RemoveRegion(const IGameRegion* region);
    IGameRegion* GetRegionAt(int32_t index) const { return m_Regions.At(index); }
    IGameRegion* FindRegion(int32_t id) const { return m_Regions.Find(id); }
    int32_t GetRegionCount() const { return m_Regions.Count(); }
    void SetRegionMaker(GameRegionMaker maker) { m_MakeRegion = std::move(maker); }

    // The object with the id, or for ids from kFirstPlayerSlotId on the ship of that player slot; null when
    // there is none.
    IGameObject* GetObject(uint32_t id) const;
    IGameObject* GetObjectAt(int32_t index) const;
    int32_t GetObjectCount() const { return static_cast<int32_t>(m_Objects.size()); }
    // Only the registered object itself is removed: it leaves the sets and the physics world, the game stops
    // following it and releases its reference. False when it is not registered.
    bool RemoveObject(IGameObject* object);
    // A clone of the template under the id, or with id 0 under the next free one, registered; null when
    // there is no template, the game is full, the clone cannot be registered, or with id 0 for a networked
    // template on a computer that does not decide.
    IGameObject* SpawnObject(const IGameObject* templateObject, uint32_t id);
    // The object of a definition under the id, or with id 0 under the next one (only where this computer
    // decides), registered; null when the game is full, without an object factory, or when the object
    // cannot be registered.
    IGameObject* CreateObject(uint32_t definitionId, uint32_t id);
    // A spring, hinge or basic hinge connector by its type tag under the next id, registered; null when the
    // game is full or the tag names no connector kind (the id is used all the same).
    IGameObject* CreateConnector(uint32_t typeTag);
    // Removes the objects that do not exist at the game's difficulty or its number of players.
    void RemoveUnsuitableObjects();
    // The closest active object to the point that is not an item and lies in the play plane, optionally only
    // those hostile to self and those within 7.5 degrees of self's heading, and optionally the living
    // players' ships; self is never found, and ties keep the one met first. Null when none is nearer than
    // (1000, 1000, 1000).
    IGameObject* FindClosestObject(float x, float y, float z, IMatterObject* self, bool includePlayers,
                                   bool ignoreForces, bool inFrontOnly) const;
    // Made by the object manager; none until one is set. Not owned.
    void SetObjectFactory(IObjectFactory* factory) { m_ObjectFactory = factory; }

    // Objects wait in the pending-removal set, with a reference of the set's own, until the next object
    // update removes them. An object is queued once.
    bool IsPendingRemoval(const IGameObject* object) const;
    void QueueRemoval(IGameObject* object);
    // Removes every queued object and empties the set.
    void RemovePendingObjects();

    const ObjectSet& GetGhostedObjects() const { return m_Ghosted; }
    const ObjectSet& GetInactiveAutoObjects() const { return m_InactiveAuto; }
    const ObjectSet& GetInactiveManualObjects() const { return m_InactiveManual; }
    const ObjectSet& GetActiveAutoObjects() const { return m_ActiveAuto; }
    const ObjectSet& GetActiveManualObjects() const { return m_ActiveManual; }
    const ObjectSet& GetPendingRemovalObjects() const { return m_PendingRemoval; }
    const ObjectSet& GetSupportObjects() const { return m_Support; }

    // Each mask holds forces 1 to 8 in bits 0 to 7; a mask without any of them stands for all eight. True
    // when some force of a is hostile to some force of b.
    bool AreForcesHostile(uint32_t a, uint32_t b) const;
    // Force i, 0 to 7, is hostile to force j; false out of range.
    bool IsForceHostile(int32_t i, int32_t j) const;
    // Ignored out of range.
    void SetForceHostile(int32_t i, int32_t j, bool hostile);
    // Empty out of range.
    std::string GetForceName(int32_t i) const;
    void SetForceName(const std::string& name, int32_t i);

    // Light 0, the directional light: its diffuse and specular colour and its direction.
    platform::gpu::ColorValue GetDirectionalLightColor() const;
    void SetDirectionalLightColor(float r, float g, float b, float a);
    platform::gpu::Vector3 GetDirectionalLightPosition() const;
    void SetDirectionalLightPosition(float x, float y, float z);
    const std::array<Corvath::CLight, kLightCount>& GetLights() const { return m_Lights; }
    uint32_t GetAmbientColour() const { return m_AmbientColour; }
    void SetAmbientColour(uint32_t argb) { m_AmbientColour = argb; }

    CCore* GetCore() const { return m_Core; }
    Corvath::CGameClock& GetClock() { return m_Clock; }
    CAdventureCamera& GetCamera() { return m_Camera; }
    Corvath::CSimulation& GetSimulation() { return m_Simulation; }
    CGameParticleSet& GetParticleSet() { return *m_Particles; }
    // Null when the graphics factory could not load it.
    Corvath::CFont* GetFont() const { return m_Font.Get(); }
    int32_t GetDifficulty() const { return m_Difficulty; }
    void SetDifficulty(int32_t difficulty) { m_Difficulty = difficulty; }
    bool IsPerspective() const { return m_Perspective; }
    void SetPerspective(bool perspective) { m_Perspective = perspective; }
    // True unless this computer is a client of a running network game.
    bool IsNetworkAuthority() const;

    // Not made yet: the object manager and the map are made by the derived games; until then these are
    // null. The trigger set is the game's own.
    CObjectManager* GetObjectManager() const { return m_ObjectManager; }
    CMap* GetMap() const { return m_Map; }
    CTriggerSet* GetTriggerSet() const { return m_TriggerSet; }

protected:
    CCore* const m_Core;
    Corvath::CGameClock m_Clock;
    CAdventureCamera m_Camera;
    bool m_Perspective = true;
    Corvath::CSimulation m_Simulation;
    CObjectManager* m_ObjectManager = nullptr;
    const INetworkAuthority* const m_Network;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    int32_t m_Difficulty;
    std::unique_ptr<CGameParticleSet> m_Particles;
    CMap* m_Map = nullptr;
    CTriggerSet* m_TriggerSet = nullptr;

    CIdSortedList<SVariable> m_Variables;
    CIdSortedList<SGameElement> m_Elements;
    CIdSortedList<SGameTimerEntry> m_Timers;
    CIdSortedList<IGameRegion> m_Regions;
    GameRegionMaker m_MakeRegion;

    uint32_t m_AmbientColour = kAmbientColour;
    std::array<Corvath::CLight, kLightCount> m_Lights;

    std::array<std::string, kForceCount> m_ForceNames;
    std::array<std::array<bool, kForceCount>, kForceCount> m_Hostile{};

private:
    static void OnObjectEvent(IGameObject* object, Corvath::SEvent event, void* data, void* user);

    bool IsRegistered(const IGameObject* object) const;
    // The next object id; 0 when the ids have run out.
    uint32_t TakeNextObjectId();
    // Registers an object just made for the game and lets go of its creation reference; null when it
    // cannot be registered.
    IGameObject* AdoptNewObject(IGameObject* object, uint32_t id);
    void FollowEvents(IGameObject* object);
    void StopFollowingEvents(IGameObject* object);
    // The set the object belongs in by its flags.
    ObjectSet& SetFor(const IGameObject& object);
    // Out of whichever set holds it, but the pending-removal set.
    void TakeFromSets(const IGameObject* object);
    void Refile(IGameObject* object);

    IObjectFactory* m_ObjectFactory = nullptr;
    ObjectSet m_Objects;
    std::map<uint32_t, IGameObject*> m_ObjectIds;
    ObjectSet m_Ghosted;
    ObjectSet m_InactiveAuto;
    ObjectSet m_InactiveManual;
    ObjectSet m_ActiveAuto;
    ObjectSet m_ActiveManual;
    ObjectSet m_PendingRemoval;
    ObjectSet m_Support;
    uint32_t m_NextObjectId = kFirstObjectId;
};
