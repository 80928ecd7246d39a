#pragma once

#include "GameObject/GameObjectEvents.h"

#include "Math/Vector3.h"
#include "System/EventGenerator.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace Corvath
{
class CModel;
class CSimulation;
class IGraphics;
} // namespace Corvath

// Where an object is in its life. Anything but alive means the object no longer takes part in play.
enum class ELifeState : int32_t
{
    Removed = 0,
    Alive = 1,
    Destroyed = 2,
    Expired = 3,
};

// Everything that lives in a game's world: its kind, ids and name, its life state, its activation, the
// ghost, difficulty and players masks and the lock-on colour. Objects are counted: the creator holds the
// first reference, and the last release deletes the object. They raise 'gobj' events to the callbacks
// registered per sub-code (GameObjectEvents.h). Main thread only, apart from the reference count.
class IGameObject : protected Corvath::CEventGenerator<GameObjectCallback>
{
public:
    IGameObject(const IGameObject&) = delete;
    IGameObject& operator=(const IGameObject&) = delete;

    // The object with one more reference, or null once the count has reached 0.
    IGameObject* AddRef();
    // Drops one reference; true when this was the last one and the object is deleted.
    bool Release();
    uint32_t RefCount() const { return m_RefCount.load(); }

    // Calls back on every event of that sub-code, newest registration first.
    void AddEventCallback(uint32_t subCode, GameObjectCallback callback, void* user);
    // Removes the oldest registration of that callback for the sub-code.
    void RemoveEventCallback(uint32_t subCode, GameObjectCallback callback);

    // A new object like this one, holding its first reference, or null for kinds that are not copied.
    virtual IGameObject* Clone() const = 0;
    virtual void SetID(uint32_t id);
    virtual Corvath::Vector3 GetPosition() const = 0;
    // A static body inside a simulation moves only when force is set.
    virtual void SetPosition(float x, float y, float z, bool force) = 0;
    virtual void Translate(float dx, float dy, float dz, bool force) = 0;
    // Radians in [0, 2 pi).
    virtual float GetOrientation() const = 0;
    virtual void SetOrientation(float angle, bool force) = 0;
    virtual void Rotate(float delta, bool force) = 0;
    // None for an object without motion.
    virtual std::optional<Corvath::Vector3> GetVelocity() const = 0;
    virtual void SetVelocity(float x, float y, float z) = 0;
    // z is the spin.
    virtual std::optional<Corvath::Vector3> GetAngularVelocity() const = 0;
    virtual void SetAngularVelocity(float spin) = 0;
    virtual float GetScale() const = 0;
    virtual void SetScale(float scale) = 0;
    // The owner drops a removed object at its next object update.
    virtual void Remove();
    virtual void Destroy();
    virtual void Expire();
    // Raises kObjectActivated or kObjectDeactivated when the state changes.
    virtual void SetActive(bool active);
    virtual void SetAutoActivation(bool automatic);
    virtual void SetStartDistance(float distance);
    virtual void SetEndDistance(float distance);
    // A non-zero mask ghosts the object: kObjectGhosted when the mask leaves 0, kObjectUnghosted when it
    // returns to it. AddGhost on an unghosted object raises kObjectGhosted even when n names no bit.
    virtual void SetGhost(uint32_t mask);
    virtual void AddGhost(int32_t n);
    virtual void SubtractGhost(int32_t n);
    // Bit n - 1 for difficulty level n.
    virtual void SetDifficulty(uint32_t mask);
    virtual void AddDifficulty(int32_t n);
    virtual void SubtractDifficulty(int32_t n);
    // Bit n - 1 for n players.
    virtual void SetPlayers(uint32_t mask);
    virtual void AddPlayers(int32_t n);
    virtual void SubtractPlayers(int32_t n);
    virtual uint32_t GetLockColor() const;
    // A second, different colour on the same drawing makes it white: locked by more than one player.
    virtual void SetLockColor(uint32_t colour);
    virtual void ClearLockColor();
    virtual Corvath::CModel* GetModel() = 0;
    virtual void Draw(Corvath::IGraphics& graphics, float dt, bool force) = 0;
    virtual void AddToWorld(Corvath::CSimulation& simulation);
    virtual void RemoveFromWorld(Corvath::CSimulation& simulation);
    virtual void Update();
    // Takes definition id, name, life state, activation settings and ghost mask; the instance id, the type
    // tag and the difficulty and players masks stay this object's own.
    virtual void CopyFrom(const IGameObject& source);

    uint32_t GetTypeTag() const { return m_TypeTag; }
    bool IsMatterObject() const;
    bool IsSupportObject() const;
    uint32_t GetDefinitionId() const { return m_DefinitionId; }
    void SetDefinitionId(uint32_t id) { m_DefinitionId = id; }
    uint32_t GetID() const { return m_InstanceId; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    ELifeState GetLifeState() const { return m_LifeState; }
    bool IsAlive() const { return m_LifeState == ELifeState::Alive; }
    // Back to life, as a player's ship is at each mission's start.
    void Revive() { m_LifeState = ELifeState::Alive; }
    bool IsActive() const { return m_Active; }
    bool GetAutoActivation() const { return m_AutoActivation; }
    float GetStartDistance() const { return m_StartDistance; }
    float GetEndDistance() const { return m_EndDistance; }
    uint32_t GetGhostMask() const { return m_GhostMask; }
    bool IsGhosted() const { return m_GhostMask != 0; }
    uint32_t GetDifficultyMask() const { return m_DifficultyMask; }
    uint32_t GetPlayersMask() const { return m_PlayersMask; }
    bool GetListDisplay() const { return m_ListDisplay; }
    void SetListDisplay(bool shown) { m_ListDisplay = shown; }

protected:
    explicit IGameObject(uint32_t typeTag);
    virtual ~IGameObject();

    // What a class does once the ghost mask has changed; the mask is already the new one.
    virtual void OnGhostChanged() {}

private:
    void RaiseObjectEvent(uint32_t subCode);
    void ChangeGhostMask(uint32_t mask);

    std::atomic<uint32_t> m_RefCount{1};
    const uint32_t m_TypeTag;
    uint32_t m_DefinitionId = 0;
    uint32_t m_InstanceId = 0;
    std::string m_Name = "Object";
    ELifeState m_LifeState = ELifeState::Alive;
    bool m_Active = false;
    bool m_AutoActivation = true;
    float m_StartDistance = 3.0f;
    float m_EndDistance = 7.0f;
    uint32_t m_GhostMask = 0;
    uint32_t m_DifficultyMask = 0xFFFFFFFF;
    uint32_t m_PlayersMask = 0xFFFFFFFF;
    uint32_t m_LockColour = 0;
    bool m_ListDisplay = true;
};
