#pragma once

#include "Math/Vector3.h"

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

// The artificial pilot of one world object, which the object makes when it is given the name of an AI
// script function and owns from then on. Every path end and target starts at the object's place when the
// pilot is made, and the spin attack turns about the object's heading at that moment.
class CEnemy
{
public:
    // Steps of plain aim before the spread attack jitters the aim once.
    static constexpr int32_t kSpreadSteps = 120;

    explicit CEnemy(IMatterObject& object);
    CEnemy(const CEnemy&) = delete;
    CEnemy& operator=(const CEnemy&) = delete;

    // Runs the named global script function from now on (an empty name runs none). The paths start again
    // from the object's present place and heading and lead toward the target; both patterns halt, and the
    // script's next call is its first one.
    void SetScript(std::string functionName, const Corvath::Vector3& target);

    IMatterObject& GetControlledObject() const { return m_Object; }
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
    float GetHomeAngle() const { return m_HomeAngle; }
    // True from SetScript until the end of the script's next call.
    bool IsFirstCall() const { return m_FirstCall; }
    // Seconds the script has run since it was set.
    float GetScriptTime() const { return m_ScriptTime; }
    // Progress along the oval and sine paths.
    float GetWavePhase() const { return m_WavePhase; }
    int32_t GetSpreadCountdown() const { return m_SpreadCountdown; }

private:
    IMatterObject& m_Object;
    std::string m_FunctionName;
    EMovementPattern m_MovementPattern = EMovementPattern::Halt;
    EAttackPattern m_AttackPattern = EAttackPattern::Halt;
    Corvath::Vector3 m_OriginLocation;
    Corvath::Vector3 m_TargetLocation;
    float m_OriginDirection = 0.0f;
    Corvath::Vector3 m_MovementOrigin;
    Corvath::Vector3 m_MovementTarget;
    Corvath::Vector3 m_PointTarget;
    float m_HomeAngle = 0.0f;
    bool m_FirstCall = false;
    float m_ScriptTime = 0.0f;
    float m_WavePhase = 0.0f;
    int32_t m_SpreadCountdown = kSpreadSteps;
};
