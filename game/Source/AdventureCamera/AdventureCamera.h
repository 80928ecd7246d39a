#pragma once

#include "AdventureCamera/CameraFocus.h"
#include "AdventureCamera/CameraSettings.h"

#include "Graphics/Camera.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Corvath
{
class CBody;
class CSimulation;
class NetPacket;
} // namespace Corvath

// The game camera of missions and campaigns. It looks straight down on the play field and moves by itself:
// along the sections of a camera path (auto sections at a rails speed, free sections as far as the focus
// has come), keeping its focus in view by shifting sideways and zooming out, pulled towards its target by a
// damped spring and turning to each section's angle. In point mode a caller sets the target directly.
// A small collision body over the target lets regions tell when the camera is over them.
class CAdventureCamera : public Corvath::CCamera
{
public:
    static constexpr size_t kStateRecordSize = 238;
    static constexpr float kBodyRadius = 1.0f;

    CAdventureCamera();
    // The owner takes the body out of its world first, or clears the world.
    ~CAdventureCamera() override;
    CAdventureCamera(const CAdventureCamera&) = delete;
    CAdventureCamera& operator=(const CAdventureCamera&) = delete;

    // The body joins a world once; RemoveFromWorld is given the world it joined.
    void AddToWorld(Corvath::CSimulation& world);
    void RemoveFromWorld(Corvath::CSimulation& world);
    const Corvath::CBody* GetBody() const { return m_Body.get(); }

    // Ignores null.
    void AddFocus(ICameraFocus* focus);
    // The first equal entry.
    void RemoveFocus(ICameraFocus* focus);
    int32_t GetFocusCount() const { return static_cast<int32_t>(m_Focus.size()); }
    void ClearFocus() { m_Focus.clear(); }
    void AddSecondaryFocus(ICameraFocus* focus);
    void ClearSecondaryFocus() { m_SecondaryFocus.clear(); }

    // Follows the path from its first section. A path without nodes leaves the camera without a section.
    void FollowPath(const SCameraPath* path, bool snapPosition, bool snapAngle);
    // One section between two explicit nodes, without a path.
    void MoveBetween(const SCameraSettings* toNode, const SCameraSettings* fromNode);
    // Point mode: the target eye and up become the ones given (null keeps each).
    void SetPointTarget(const Corvath::Vector3* position, const Corvath::Vector3* up);
    void HoldPosition();
    void ReleaseHold() { m_Hold = false; }

    bool IsAtPathEnd(const SCameraPath* path) const;
    bool IsSectionDone() const;

    void Update(float dt);
    // Jumps to the target at once.
    void Snap();
    void ComputeTarget(float dt);

    const float* GetRailDelta() const { return m_RailDelta; }
    float GetAngleDelta() const { return m_AngleDelta; }
    const Corvath::Vector3& GetTargetEye() const { return m_TargetEye; }
    const Corvath::Vector3& GetTargetLook() const { return m_TargetLook; }
    const Corvath::Vector3& GetSectionPoint() const { return m_SectionPoint; }
    float GetAngle() const { return m_Angle; }
    float GetTargetAngle() const { return m_TargetAngle; }
    float GetDistance() const { return m_Distance; }
    float GetFraction() const { return m_Fraction; }
    bool IsPointMode() const { return m_PointMode; }
    bool IsHeld() const { return m_Hold; }
    const SCameraPath* GetFollowedPath() const { return m_Path; }
    const SCameraPath* GetFinishedPath() const { return m_FinishedPath; }
    int32_t GetSectionIndex() const { return m_SectionIndex; }
    const SCameraSettings* GetFromNode() const { return m_FromNode; }
    const SCameraSettings* GetToNode() const { return m_ToNode; }

    // Where the paths named by state records are looked up (the mission being played); without one a
    // record leaves the camera without paths. Not owned.
    void SetPathSource(const ICameraPathSource* paths) { m_PathSource = paths; }
    // The 238-byte little-endian state record, written at the packet's cursor.
    virtual void WriteState(Corvath::NetPacket& packet) const;
    // Reads a record at the cursor and moves the cursor past it. A record that does not fit in the packet
    // is refused (false) and changes nothing. A followed path is taken only with a section index inside
    // it; otherwise the camera is left without a path.
    virtual bool ReadState(Corvath::NetPacket& packet);

private:
    void ResetPathState();
    void ResetSectionValues();
    void SetSection(const SCameraSettings* fromNode, const SCameraSettings* toNode);
    void JumpToTarget();
    void MotionStep(float dt);
    void RebuildView();
    void PlaceBody();

    bool m_PointMode = true;
    float m_FieldOfViewTangent = 0.41421357f;
    float m_Aspect = 1.3333334f;
    Corvath::Vector3 m_SectionPoint;
    Corvath::Vector3 m_TargetEye;
    Corvath::Vector3 m_TargetLook;
    Corvath::Vector3 m_TargetUp{0.0f, 1.0f, 0.0f};
    Corvath::Vector3 m_PreviousEye;
    Corvath::Vector3 m_PreviousLook;
    Corvath::Vector3 m_PreviousUp{0.0f, 1.0f, 0.0f};
    float m_Angle = 0.0f;
    float m_TargetAngle = 0.0f;
    float m_PreviousAngle = 0.0f;
    float m_AngularVelocity = 0.0f;
    Corvath::Vector3 m_Offset;
    Corvath::Vector3 m_OffsetVelocity;
    Corvath::Vector3 m_DesiredAxialVelocity;
    Corvath::Vector3 m_AxialVelocity;
    Corvath::Vector3 m_LagVelocity;
    bool m_Hold = false;
    Corvath::Vector3 m_HeldPosition;
    bool m_Loop = false;

    const SCameraPath* m_Path = nullptr;
    int32_t m_SectionIndex = 0;
    const SCameraPath* m_FinishedPath = nullptr;
    const SCameraSettings* m_FromNode = nullptr;
    const SCameraSettings* m_ToNode = nullptr;
    SCameraSettings m_From;
    SCameraSettings m_To;

    float m_Distance = 0.0f;
    float m_Fraction = 0.0f;
    float m_RailDelta[2] = {0.0f, 0.0f};
    float m_AngleDelta = 0.0f;

    std::vector<ICameraFocus*> m_Focus;
    std::vector<ICameraFocus*> m_SecondaryFocus;

    std::unique_ptr<Corvath::CBody> m_Body;
    const ICameraPathSource* m_PathSource = nullptr;
};
