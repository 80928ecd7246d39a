#pragma once

#include "Mission/MissionServices.h"
#include "Player/Character.h"

#include "Math/Vector3.h"
#include "Toolbox/RandGen.h"

#include <array>
#include <cstdint>
#include <string>

class IMatterObject;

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

    explicit CEnemy(IMatterObject& object);
    CEnemy(const CEnemy&) = delete;
    CEnemy& operator=(const CEnemy&) = delete;

    // Runs the named global script function from now on (an empty name runs none). The paths start again
    // from the object's present place and heading and lead toward the target; both patterns halt, and the
    // script's next call is its first one. The character target and the setters' clocks stay.
    void SetScript(std::string functionName, const Corvath::Vector3& target);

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
    ICharacter* GetCharacterTarget() const { return m_CharacterTarget; }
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

    IMatterObject& m_Object;
    const std::string m_Name;
    std::string m_FunctionName;
    EMovementPattern m_MovementPattern = EMovementPattern::Halt;
    EAttackPattern m_AttackPattern = EAttackPattern::Halt;
    Corvath::Vector3 m_OriginLocation;
    Corvath::Vector3 m_TargetLocation;
    float m_OriginDirection = 0.0f;
    // Not owned: whoever takes a character out of the game first drops it from every pilot.
    ICharacter* m_CharacterTarget = nullptr;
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
    std::array<float, static_cast<size_t>(ELimitedSetter::Count)> m_LastSetTimes;
};
