#pragma once

#include "Mission/MissionServices.h"
#include "Player/Character.h"

#include "Math/Vector3.h"
#include "Toolbox/RandGen.h"

#include <array>
#include <cstdint>
#include <string>

class CEnemy;
class IMatterObject;

// What an enemy pilot asks of its ship in one step: a motion, a heading and the weapon groups to fire.
struct SSteerRequest
{
    bool m_Move = false;
    // x and y only.
    Corvath::Vector3 m_MoveVector;
    bool m_Face = false;
    // Radians.
    float m_FaceAngle = 0.0f;
    uint32_t m_FireMask = 0;
};

// Where enemy pilots' script functions run: the core registers its script host while it lives.
class IEnemyScriptHost
{
public:
    // Calls the global function of that name with the pilot as its one argument; errors are the host's.
    virtual void CallEnemyFunction(const std::string& name, CEnemy& enemy) = 0;

protected:
    IEnemyScriptHost() = default;
    ~IEnemyScriptHost() = default;
};

// Null clears the registration; without a host no script function runs.
void SetEnemyScriptHost(IEnemyScriptHost* host);
IEnemyScriptHost* GetEnemyScriptHost();

// The standing motion an enemy pilot adds to its ship's steering every step.
enum class EMovementPattern : int32_t
{
    Halt = 0,
    Oval = 1,
    Sine = 2,
    Patrol = 3,
    Chase = 4,
    Block = 5,
    Latch = 6,
    Spin = 7,
    Directional = 8,
};

// The standing way an enemy pilot aims and fires.
enum class EAttackPattern : int32_t
{
    Halt = 0,
    Spin = 1,
    AttackCharacter = 2,
    AttackPoint = 3,
};

// The setters that take effect at most once every 2 s of game time, each on its own clock.
enum class ELimitedSetter : int32_t
{
    MovementOrigin,
    MovementTarget,
    CharacterTarget,
    PointTarget,
    MovementDirection,
    AttackDirection,
    FireGroup,
    ViewableDistance,
    ChaseProximity,
    SpreadAttack,
    WaveAmplitude,
    WaveFrequency,
    MovementSpeed,
    TurningArc,
    AxialUpdate,
    DirectionOffset,
    AttackSpeed,
    AttackOffset,
    MovementOffset,
    Count,
};

// The artificial pilot of one world object, which the object makes when it is given the name of an AI
// script function and owns from then on. Every path end and target starts at the object's place when the
// pilot is made, and the spin attack turns about the object's heading at that moment. Scripts tune it
// through setters; the limited ones read the running mission's game time (0 without a mission).
class CEnemy final : public ICharacter, public IMissionEnemy
{
public:
    // Steps of plain aim before the spread attack jitters the aim once.
    static constexpr int32_t kSpreadSteps = 120;
    // Seconds of game time a limited setter waits after its last accepted call.
    static constexpr double kSetterInterval = 2.0;
    static constexpr uint32_t kAllFireGroups = 0xFFFF;
    static constexpr double kRadiansPerDegree = 0.017453292519943295;
    // Seconds between two draws of the private generator.
    static constexpr double kRandomInterval = 0.05;
    static constexpr int32_t kScriptStates = 8;
    static constexpr int32_t kDeathmatchMode = 3;

    explicit CEnemy(IMatterObject& object);
    CEnemy(const CEnemy&) = delete;
    CEnemy& operator=(const CEnemy&) = delete;

    // Runs the named global script function from now on (an empty name runs none). The paths start again
    // from the object's present place and heading and lead toward the target; both patterns halt, and the
    // script's next call is its first one. The character target and the setters' clocks stay.
    void SetScript(std::string functionName, const Corvath::Vector3& target);

    // One game step at game time now, dt seconds long: the script function, then the attack and movement
    // patterns, make this step's request, which a ship is then steered by.
    void Update(double now, float dt);
    const SSteerRequest& GetRequest() const { return m_Request; }
    // What scripts add to this step's request.
    void RequestMove(float dx, float dy);
    void RequestFace(float angle);
    void RequestFire(uint32_t mask) { m_Request.m_FireMask |= mask; }

    // The next number of the stream every computer draws alike for this pilot's object, in [0, 1).
    float DrawSynced();
    int32_t GetDrawCounter() const { return m_DrawCounter; }
    // The movement target around the point, up to 50 off in x and y, from two synchronised draws.
    void SetRandomMovementTarget(const Corvath::Vector3& point);

    // Free flags of the scripts, 0 to 7; false and ignored for any other index.
    bool GetScriptState(int64_t index) const;
    void SetScriptState(int64_t index, bool value);
    void SetAttackEnabled(bool enabled) { m_AttackEnabled = enabled; }
    bool IsAttackEnabled() const { return m_AttackEnabled; }
    // Stored for scripts; nothing else reads it.
    void SetDeathmatch() { m_Mode = kDeathmatchMode; }
    int32_t GetMode() const { return m_Mode; }
    // The private generator's last draw, renewed every 0.05 s of steps.
    double GetRandomValue() const { return m_RandomValue; }
    bool IsStarted() const { return m_Started; }
    double GetStartTime() const { return m_StartTime; }

    // ICharacter: number 0, "Enemy 0", never human.
    int32_t GetNumber() const override { return 0; }
    const std::string& GetCharacterName() const override { return m_Name; }
    IMatterObject* GetControlledObject() const override { return &m_Object; }
    bool IsHuman() const override { return false; }

    // IMissionEnemy.
    bool IsTargeting(const IMissionPlayer& player) const override;
    void DropCharacterTarget() override { SetCharacterTarget(nullptr); }

    // Limited setters (see ELimitedSetter); negative distances, amplitudes and frequencies become 0.
    void SetMovementOrigin(const Corvath::Vector3& point);
    void SetCharacterTarget(ICharacter* target);
    void SetPointTarget(const Corvath::Vector3& point);
    void SetMovementDirection(bool reverse);
    void SetAttackDirection(bool reverse);
    void SetSpreadAttack(bool spread);
    void SetAxialUpdate(bool axial);
    // Whole groups; a negative count becomes 0.
    void SetFireGroup(double groups);
    void SetViewableDistance(float distance);
    void SetChaseProximity(float distance);
    void SetWaveAmplitude(float amplitude);
    void SetWaveFrequency(float frequency);
    void SetTurningArc(float degrees);
    void SetDirectionOffset(float degrees);
    // Seconds between two attack fire requests.
    void SetAttackSpeed(float seconds);
    // The offset vectors become two fresh draws of the pilot's own generator, each in [-size/2, size/2).
    void SetAttackOffset(float size);
    void SetMovementOffset(float size);
    // Always applied; the movement target and speed still stamp their clocks.
    void SetMovementTarget(const Corvath::Vector3& point);
    void SetMovementSpeed(float speed);
    void SetTurningSpeed(float speed);
    void SetWaveCorrectionTime(float seconds) { m_WaveCorrectionTime = seconds; }
    void SetScriptTime(float seconds) { m_ScriptTime = seconds; }

    // Pattern commands, never limited. The character ones replace the character target.
    void SetMovementPattern(EMovementPattern pattern) { m_MovementPattern = pattern; }
    void SetAttackPattern(EAttackPattern pattern) { m_AttackPattern = pattern; }
    void ChaseMovement(ICharacter* target);
    void BlockMovement(ICharacter* target);
    void LatchMovement(ICharacter* target);
    void AttackCharacter(ICharacter* target);
    // The point target's x and y; its z stays.
    void AttackPoint(float x, float y);

    const std::string& GetFunctionName() const { return m_FunctionName; }
    EMovementPattern GetMovementPattern() const { return m_MovementPattern; }
    EAttackPattern GetAttackPattern() const { return m_AttackPattern; }
    // Where the object was, and where the script was sent, when the script was set.
    const Corvath::Vector3& GetOriginLocation() const { return m_OriginLocation; }
    const Corvath::Vector3& GetTargetLocation() const { return m_TargetLocation; }
    // The object's heading when the script was set, radians.
    float GetOriginDirection() const { return m_OriginDirection; }
    // The two ends of the oval, sine and patrol paths.
    const Corvath::Vector3& GetMovementOrigin() const { return m_MovementOrigin; }
    const Corvath::Vector3& GetMovementTarget() const { return m_MovementTarget; }
    // The point the point attack fires at.
    const Corvath::Vector3& GetPointTarget() const { return m_PointTarget; }
    // Null once the target is deleted.
    ICharacter* GetCharacterTarget() const { return m_CharacterTarget.Get(); }
    float GetHomeAngle() const { return m_HomeAngle; }
    // True from SetScript until the end of the script's next call.
    bool IsFirstCall() const { return m_FirstCall; }
    // Seconds the script has run since it was set.
    float GetScriptTime() const { return m_ScriptTime; }
    // Progress along the oval and sine paths.
    float GetWavePhase() const { return m_WavePhase; }
    int32_t GetSpreadCountdown() const { return m_SpreadCountdown; }
    bool GetMovementDirection() const { return m_MovementDirection; }
    bool GetAttackDirection() const { return m_AttackDirection; }
    bool GetSpreadAttack() const { return m_SpreadAttack; }
    bool GetAxialUpdate() const { return m_AxialUpdate; }
    uint32_t GetFireGroup() const { return m_FireGroup; }
    float GetViewableDistance() const { return m_ViewableDistance; }
    float GetChaseProximity() const { return m_ChaseProximity; }
    float GetWaveAmplitude() const { return m_WaveAmplitude; }
    float GetWaveFrequency() const { return m_WaveFrequency; }
    float GetWaveCorrectionTime() const { return m_WaveCorrectionTime; }
    float GetMovementSpeed() const { return m_MovementSpeed; }
    float GetTurningSpeed() const { return m_TurningSpeed; }
    // Radians.
    float GetTurningArc() const { return m_TurningArc; }
    float GetDirectionOffset() const { return m_DirectionOffset; }
    float GetAttackSpeed() const { return m_AttackSpeed; }
    float GetAttackOffset() const { return m_AttackOffset; }
    float GetMovementOffset() const { return m_MovementOffset; }
    const Corvath::Vector3& GetAttackOffsetVector() const { return m_AttackOffsetVector; }
    const Corvath::Vector3& GetMovementOffsetVector() const { return m_MovementOffsetVector; }
    // Game time of the setter's last accepted call; -2 before the first.
    float GetLastSetTime(ELimitedSetter setter) const;

private:
    // True, stamping the setter's clock, when its last accepted call is at least 2 s of game time old.
    bool Accept(ELimitedSetter setter);
    void Stamp(ELimitedSetter setter);
    Corvath::Vector3 DrawOffset(float size);
    // Forgets a target that is gone, controls nothing or whose object is no longer alive.
    void DropLostTarget();
    void RunAttack(double now);
    void AttackSpin();
    void AttackAt(float dx, float dy, float distance, double now);
    void FireCheck(double now);
    void RunMovement();
    void AddMove(float x, float y);
    // The oval and sine paths' ends in the running direction.
    void PathEnds(Corvath::Vector3& start, Corvath::Vector3& end) const;
    void MoveOval();
    void MoveSine();
    void MovePatrol();
    void MoveChase();
    void MoveBlock();
    void MoveLatch();

    IMatterObject& m_Object;
    const std::string m_Name;
    std::string m_FunctionName;
    EMovementPattern m_MovementPattern = EMovementPattern::Halt;
    EAttackPattern m_AttackPattern = EAttackPattern::Halt;
    Corvath::Vector3 m_OriginLocation;
    Corvath::Vector3 m_TargetLocation;
    float m_OriginDirection = 0.0f;
    // Not kept alive: a target that is deleted reads as none.
    CCharacterRef m_CharacterTarget;
    Corvath::Vector3 m_MovementOrigin;
    Corvath::Vector3 m_MovementTarget;
    Corvath::Vector3 m_PointTarget;
    float m_HomeAngle = 0.0f;
    bool m_FirstCall = false;
    float m_ScriptTime = 0.0f;
    float m_WavePhase = 0.0f;
    int32_t m_SpreadCountdown = kSpreadSteps;
    bool m_MovementDirection = false;
    bool m_AttackDirection = false;
    bool m_SpreadAttack = false;
    bool m_AxialUpdate = false;
    uint32_t m_FireGroup = kAllFireGroups;
    float m_ViewableDistance = 60.0f;
    float m_ChaseProximity = 10.0f;
    float m_WaveAmplitude = 5.0f;
    float m_WaveFrequency = 1.0f;
    float m_WaveCorrectionTime = 5.0f;
    float m_MovementSpeed = 1.0f;
    float m_TurningSpeed = 1.0f;
    float m_TurningArc = 6.28318f;
    float m_DirectionOffset = 0.0f;
    float m_AttackSpeed = 0.0f;
    float m_AttackOffset = 0.0f;
    float m_MovementOffset = 0.0f;
    Corvath::Vector3 m_AttackOffsetVector;
    Corvath::Vector3 m_MovementOffsetVector;
    // Private to this pilot and not kept in step between computers.
    RandGen m_Generator;
    double m_RandomValue = 0.0;
    double m_RandomTimer = 0.0;
    bool m_Started = false;
    double m_StartTime = 0.0;
    SSteerRequest m_Request;
    std::array<bool, kScriptStates> m_ScriptStates{};
    bool m_AttackEnabled = true;
    int32_t m_Mode = 0;
    float m_LastAttackTime = 0.0f;
    int32_t m_DrawCounter = 0;
    std::array<float, static_cast<size_t>(ELimitedSetter::Count)> m_LastSetTimes;
};
