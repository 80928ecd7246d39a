#pragma once

#include "GameObject/CollisionCategories.h"
#include "GameObject/DropEntry.h"
#include "GameObject/GameObject.h"
#include "GameObject/ObjectStats.h"
#include "GameObject/ObjectTypeTags.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CBody;
class CCollisionEvent;
struct SBodyDesc;
template <typename Event> class CEventHandler;
} // namespace Corvath

class CEnemy;
class IDoor;
class CHealthBar;
class CPowerEffect;
class CParticleGroup;
class CParticleGroupCommand_Move;
class INetworkMatterObject;
struct SParticleEmitter;

// The name of the AI script that means "no AI pilot", as the editors and the mission file give it.
inline constexpr const char* kNoAIScript = "Invalid";

// A game object with a physics body: its stats and the effective stats derived from them, shield and
// battery with their bars, the flags that the editors, definitions and effects set, the forces it belongs
// to and the ships whose gravity beams hold it. Without a body the position operations answer zeros and
// change nothing.
class IMatterObject : public IGameObject
{
public:
    Corvath::Vector3 GetPosition() const override;
    void SetPosition(float x, float y, float z, bool force) override;
    void Translate(float dx, float dy, float dz, bool force) override;
    float GetOrientation() const override;
    void SetOrientation(float angle, bool force) override;
    void Rotate(float delta, bool force) override;
    std::optional<Corvath::Vector3> GetVelocity() const override;
    void SetVelocity(float x, float y, float z) override;
    std::optional<Corvath::Vector3> GetAngularVelocity() const override;
    void SetAngularVelocity(float spin) override;
    float GetScale() const override;
    // A scale of 0 or below is ignored.
    void SetScale(float scale) override;
    // The body turns dynamic when activated with the dynamic flag set, static otherwise; a networked
    // object's part enters or leaves the network layer's map of active objects.
    void SetActive(bool active) override;
    // Only a body on the play plane (z = 0) enters the simulation; a ghosted one collides with nothing.
    void AddToWorld(Corvath::CSimulation& simulation) override;
    void RemoveFromWorld(Corvath::CSimulation& simulation) override;
    // Copies only from another matter object; the body is cloned, the use-default flags are not copied.
    void CopyFrom(const IGameObject& source) override;

    virtual void DrawHealthBar(Corvath::IGraphics& graphics, float dt, bool hidden);
    // The object fights for the forces of the earliest beam that still holds it.
    virtual void AddGravityHolder(IMatterObject* ship);
    virtual void RemoveGravityHolder(IMatterObject* ship);
    virtual int32_t GetGravityHolderCount() const;
    // Null out of range.
    virtual IMatterObject* GetGravityHolder(int32_t index) const;
    virtual bool IsGravityHeld() const;
    virtual bool IsOverspeed() const;
    // A ship whose pilot plays on another computer: the place and heading its computer last reported;
    // false for every other object.
    virtual bool GetRemotePlace(Corvath::Vector3&, float&) const { return false; }
    virtual void SetStats(const SObjectStats& stats);
    virtual void SetStatsScaling(bool scaling);
    virtual void SetUseDefaultWeight(bool useDefault);
    virtual void SetUseDefaultEngine(bool useDefault);
    virtual void SetUseDefaultControl(bool useDefault);
    virtual void SetUseDefaultShield(bool useDefault);
    virtual void SetUseDefaultBattery(bool useDefault);
    // Clamped to [0, maximum shield]; show keeps the shield bar on screen for a while.
    virtual void SetShield(float value, bool show);
    virtual void SetShieldFraction(float fraction, bool show);
    virtual void ChangeShield(float amount, const Corvath::Vector3& source, bool runningTotal, bool show);
    // Nothing for 0, nothing for a loss while the shield is infinite.
    virtual void AddShield(float amount, bool show);
    virtual void AddShieldFraction(float fraction, bool show);
    virtual void SetBattery(float value, bool show);
    virtual void SetBatteryFraction(float fraction, bool show);
    virtual void AddBattery(float amount, bool show);
    virtual void AddBatteryFraction(float fraction, bool show);
    virtual void SetCollideDamage(bool damage);
    virtual void SetInfiniteShield(bool infinite);
    virtual void SetInfiniteBattery(bool infinite);
    virtual void AddPowerEffect(const CPowerEffect& effect);
    virtual void RemovePowerEffect(const CPowerEffect& effect);
    virtual void AddMoney(int32_t amount);
    virtual int32_t GetMoney() const;
    virtual void SetMoneyDropRate(float rate);
    virtual void SetMoneyDropMin(int32_t amount);
    virtual void SetMoneyDropMax(int32_t amount);
    virtual void SetSparkles(bool sparkles);
    virtual void SetSparkleColor(uint32_t colour);
    virtual void SetSparkleSize(float size);
    // Makes the sparkle particles that follow the object, when enabled and a mission is running.
    virtual void CreateSparkles();
    virtual INetworkMatterObject* GetNetworkObject();
    // The object as a door; null for every object that is not one.
    virtual IDoor* AsDoor() { return nullptr; }
    virtual void SetSpawner(IMatterObject* spawner);
    // Effective stats = base stats, scaled with the body's mass when stats scaling is set. The current
    // shield and battery stay as they are.
    virtual void RecomputeStats();

    // Shield / maximum. Where this machine decides, never below 0.01; on a client 0 without a maximum.
    float GetShieldFraction() const;
    // Battery / maximum, 0 without a maximum.
    float GetBatteryFraction() const;
    // The shield as ships judge death by it: a client never reads a networked object as dead (0.05).
    float ShipLifeValue() const;
    // Plays the appear or disappear burst, of the burst size, when a mission runs and the object is not
    // ghosted.
    void SetVisible(bool visible);
    // The size of the object's bursts: its scale times its model's bounding radius, 1 without a model.
    float GetBurstSize();
    // Visible and without ghost bits.
    bool ShowsBursts() const { return m_Visible && !IsGhosted(); }
    // kNoAIScript takes the AI pilot away. Any other name gives the object a pilot, made when it has none,
    // that runs that script function from the object's present place toward the world's origin.
    void SetAIScript(const std::string& name);
    // The pilot's script function, or kNoAIScript without a pilot.
    std::string GetAIScriptName() const;
    // The shield bar shows for 2.5 s, unless the shield is infinite or the bar is hidden for this object.
    void ShowHealthBar();
    void HideHealthBar();
    bool IsHealthBarShown() const;
    // Removes the sparkle particles and stops their emitters.
    void RemoveSparkles();

    Corvath::CBody* GetBody() const { return m_Body.get(); }
    uint32_t GetCollideGroup() const { return m_CollideGroup; }
    void SetCollideGroup(uint32_t bits) { m_CollideGroup = bits; }
    uint32_t GetCollideTarget() const { return m_CollideTarget; }
    void SetCollideTarget(uint32_t bits) { m_CollideTarget = bits; }
    const SObjectStats& GetBaseStats() const { return m_BaseStats; }
    const SObjectStats& GetStats() const { return m_Stats; }
    float GetShield() const { return m_Shield; }
    float GetBattery() const { return m_Battery; }
    bool GetStatsScaling() const { return m_StatsScaling; }
    bool GetUseDefaultWeight() const { return m_UseDefaultWeight; }
    bool GetUseDefaultEngine() const { return m_UseDefaultEngine; }
    bool GetUseDefaultControl() const { return m_UseDefaultControl; }
    bool GetUseDefaultShield() const { return m_UseDefaultShield; }
    bool GetUseDefaultBattery() const { return m_UseDefaultBattery; }
    bool GetCollideDamage() const { return m_CollideDamage; }
    bool GetInfiniteShield() const { return m_InfiniteShield; }
    bool GetInfiniteBattery() const { return m_InfiniteBattery; }
    bool IsVisible() const { return m_Visible; }
    bool IsTransparent() const { return m_Transparent; }
    void SetTransparent(bool transparent) { m_Transparent = transparent; }
    bool IsDynamic() const { return m_Dynamic; }
    void SetDynamic(bool dynamic) { m_Dynamic = dynamic; }
    bool IsGravityable() const { return m_Gravityable; }
    void SetGravityable(bool gravityable) { m_Gravityable = gravityable; }
    bool GetGravityCentre() const { return m_GravityCentre; }
    void SetGravityCentre(bool centre) { m_GravityCentre = centre; }
    bool GetMultiGravity() const { return m_MultiGravity; }
    void SetMultiGravity(bool multi) { m_MultiGravity = multi; }
    bool GetAllowLock() const { return m_AllowLock; }
    void SetAllowLock(bool allow) { m_AllowLock = allow; }
    bool GetCollision() const { return m_Collision; }
    void SetCollision(bool collision) { m_Collision = collision; }
    bool GetDeathExplode() const { return m_DeathExplode; }
    void SetDeathExplode(bool explode) { m_DeathExplode = explode; }
    bool GetDropInPlace() const { return m_DropInPlace; }
    void SetDropInPlace(bool inPlace) { m_DropInPlace = inPlace; }
    float GetMaxSway() const { return m_MaxSway; }
    void SetMaxSway(float radians) { m_MaxSway = radians; }
    bool GetSparkles() const { return m_Sparkles; }
    uint32_t GetSparkleColor() const { return m_SparkleColour; }
    float GetSparkleSize() const { return m_SparkleSize; }
    CParticleGroup* GetSparkleGroup() const { return m_SparkleGroup; }
    CParticleGroupCommand_Move* GetSparkleMove() const { return m_SparkleMove; }
    SParticleEmitter* GetSparkleEmitterA() const { return m_SparkleEmitterA; }
    SParticleEmitter* GetSparkleEmitterB() const { return m_SparkleEmitterB; }
    // Bits of forces 1 to 8.
    uint32_t GetForces() const { return m_Forces; }
    void SetForces(uint32_t forces) { m_Forces = forces; }
    uint32_t GetOwnForces() const { return m_OwnForces; }
    void SetOwnForces(uint32_t forces) { m_OwnForces = forces; }
    const std::vector<SDropEntry>& GetDrops() const { return m_Drops; }
    void SetDrops(std::vector<SDropEntry> drops) { m_Drops = std::move(drops); }
    float GetMoneyDropRate() const { return m_MoneyDropRate; }
    int32_t GetMoneyDropMin() const { return m_MoneyDropMin; }
    int32_t GetMoneyDropMax() const { return m_MoneyDropMax; }
    // False on a network client, where the host decides the object's fate.
    bool IsAuthoritative() const { return m_Authoritative; }
    void SetAuthoritative(bool authoritative) { m_Authoritative = authoritative; }
    IMatterObject* GetSpawner() const { return m_Spawner; }
    bool GetHealthBarVisible() const { return m_HealthBarVisible; }
    void SetHealthBarVisible(bool visible) { m_HealthBarVisible = visible; }
    CHealthBar* GetShieldBar() const { return m_ShieldBar.get(); }
    CHealthBar* GetBatteryBar() const { return m_BatteryBar.get(); }
    // Null without a pilot.
    CEnemy* GetAIController() const { return m_AIController.get(); }
    // Game time of the last teleport that showed its bursts; long past for an object never teleported.
    double GetTeleportBurstTime() const { return m_TeleportBurstTime; }
    void SetTeleportBurstTime(double time) { m_TeleportBurstTime = time; }

protected:
    explicit IMatterObject(uint32_t typeTag = kTagMatterObject);
    ~IMatterObject() override;

    // The object's body from now on, owned; its user value becomes this object.
    void SetBody(std::unique_ptr<Corvath::CBody> body);
    // Takes a colliding body made from the description (MakeCollidingBody) that reports to the handler;
    // false, and the body as it was, when the description makes none.
    bool MakeBodyFrom(const Corvath::SBodyDesc& desc,
                      Corvath::CEventHandler<Corvath::CCollisionEvent>& handler);
    void SetShieldBar(std::unique_ptr<CHealthBar> bar);
    void SetBatteryBar(std::unique_ptr<CHealthBar> bar);
    void OnGhostChanged() override;
    // Puts the object's collision category and mask on its body; a ghost collides with nothing.
    virtual void ApplyCollisionFilter();
    // Makes the sparkles when enabled and missing; their group moves with the object since the last call
    // and both emitters stand where it is.
    void FollowWithSparkles();

private:
    void UpdateSparkleVisibility();

    std::unique_ptr<Corvath::CBody> m_Body;
    // The simulation the body was added to, so that destruction can take it out.
    Corvath::CSimulation* m_Simulation = nullptr;
    uint32_t m_CollideGroup = kDefaultCollideGroup;
    uint32_t m_CollideTarget = kDefaultCollideTarget;
    SObjectStats m_BaseStats;
    SObjectStats m_Stats;
    float m_Shield = 0.0f;
    float m_Battery = 0.0f;
    bool m_StatsScaling = true;
    bool m_UseDefaultWeight = true;
    bool m_UseDefaultEngine = true;
    bool m_UseDefaultControl = true;
    bool m_UseDefaultShield = true;
    bool m_UseDefaultBattery = true;
    bool m_CollideDamage = true;
    bool m_InfiniteShield = false;
    bool m_InfiniteBattery = false;
    bool m_Visible = true;
    bool m_Transparent = false;
    bool m_Dynamic = true;
    bool m_Gravityable = false;
    bool m_GravityCentre = false;
    bool m_MultiGravity = true;
    bool m_AllowLock = true;
    bool m_Collision = true;
    bool m_DeathExplode = true;
    bool m_DropInPlace = false;
    float m_MaxSway = 0.0f;
    bool m_Sparkles = false;
    uint32_t m_SparkleColour = 0;
    float m_SparkleSize = 0.0f;
    CParticleGroup* m_SparkleGroup = nullptr;
    CParticleGroupCommand_Move* m_SparkleMove = nullptr;
    SParticleEmitter* m_SparkleEmitterA = nullptr;
    SParticleEmitter* m_SparkleEmitterB = nullptr;
    // Where the object stood when its sparkles last followed it.
    Corvath::Vector3 m_LastSparklePosition;
    uint32_t m_Forces = 0;
    uint32_t m_OwnForces = 0;
    std::vector<SDropEntry> m_Drops;
    float m_MoneyDropRate = 0.0f;
    int32_t m_MoneyDropMin = 0;
    int32_t m_MoneyDropMax = 0;
    bool m_Authoritative = true;
    std::unique_ptr<CEnemy> m_AIController;
    IMatterObject* m_Spawner = nullptr;
    bool m_HealthBarVisible = true;
    double m_TeleportBurstTime = std::numeric_limits<double>::lowest();
    std::unique_ptr<CHealthBar> m_ShieldBar;
    std::unique_ptr<CHealthBar> m_BatteryBar;
    // Oldest first; not counted: a ship lets go of what its beam holds before it leaves.
    std::vector<IMatterObject*> m_GravityHolders;
};

// The object as a physical (matter) object: one whose type tag says so; null for any other and for null.
IMatterObject* AsPhysical(IGameObject* object);
