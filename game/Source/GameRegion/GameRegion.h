#pragma once

#include "AdventureCamera/CameraSettings.h"
#include "Core/GameMath.h"
#include "Core/GameRegionInterface.h"
#include "Graphics/Font.h"
#include "Graphics/Text.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "Physics/CollisionEvent.h"
#include "Physics/EventHandler.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvath
{
class CBody;
class CSimulation;
class FsFile;
class IGraphics;
} // namespace Corvath

class IMatterObject;

// A named closed outline on a mission's map. In play it is unseen: its collision body, which produces no
// contact response, lists the bodies that touched it during the physics step, so that triggers can ask
// whether an object is in the region. Camera sections use it through the geometric tests. In the editor it
// is drawn with a translucent fill, its outline, handles on its points and edge midpoints, and its name.
// Its outline is kept clockwise.
class CGameRegion : public IGameRegion,
                    public ICameraRegion,
                    public Corvath::CEventHandler<Corvath::CCollisionEvent>
{
public:
    static constexpr uint32_t kMaxPoints = 32;
    static constexpr uint32_t kCollisionCategory = 0x2000;
    static constexpr uint32_t kCollisionMask = 0x35FF;

    enum EHandleMode : int32_t
    {
        kHandleNone = 0,
        kHandlePoint = 1, // the point at the handle index is dragged
        kHandleEdge = 2,  // the edge from the point at the handle index is dragged
    };

    // Named "Region <id>", a random colour with alpha 0x7F; no points, no body. The world may be
    // null until the mission starts; the font (referenced) may be null, and then there is no label.
    CGameRegion(uint32_t id, Corvath::CSimulation* world, Corvath::CFont* font);
    ~CGameRegion() override;
    CGameRegion(const CGameRegion&) = delete;
    CGameRegion& operator=(const CGameRegion&) = delete;

    int32_t GetID() const override { return static_cast<int32_t>(m_Id); }
    uint32_t GetId() const { return m_Id; }
    const std::string& GetName() const { return m_Name; }
    // Then UpdateLabel.
    void SetName(const std::string& name);
    uint32_t GetColour() const { return m_Colour; }
    // Then BuildFill.
    void SetColour(uint32_t colour);
    bool IsVisible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    bool IsListed() const { return m_ListDisplay; }
    void SetListed(bool listed) { m_ListDisplay = listed; }

    // Replaces the outline (at most kMaxPoints are kept) and rebuilds body, outline, handles and fill.
    void SetPoints(const std::vector<Vec2>& points);
    const std::vector<Vec2>& GetPoints() const { return m_Points; }
    // A drag of one point: the outline (with the body) and the handles follow, the order is kept.
    void MovePoint(uint32_t index, const Vec2& point);
    // The outline as it was when a rotate or scale drag began.
    const std::vector<Vec2>& GetTransformCopy() const { return m_TransformCopy; }
    void BeginTransform() { m_TransformCopy = m_Points; }
    void SetHandle(EHandleMode mode, uint32_t index);
    EHandleMode GetHandleMode() const { return m_HandleMode; }
    uint32_t GetHandleIndex() const { return m_HandleIndex; }

    // The physics world.
    Corvath::CSimulation* GetWorld() const { return m_World; }
    void SetWorld(Corvath::CSimulation* world) { m_World = world; }
    Corvath::CBody* GetBody() const { return m_Body.get(); }
    // Takes the current body out of its world and makes a new one from the points, at the origin with angle
    // 0; none for fewer than three points or an outline without area.
    void RebuildBody();
    // Puts the body into the world when it is not there yet.
    void AddToWorld();
    // The camera section that uses this region as its travel or end region, or none.
    const SCameraSettings* GetCameraSection() const { return m_CameraSection; }
    void SetCameraSection(const SCameraSettings* section) { m_CameraSection = section; }
    // With a camera section the body is in the world, without one it is not.
    void SyncBody();
    // Moves the body by (target - current), forced, without touching the points.
    void MoveBodyTo(float targetX, float targetY, float currentX, float currentY);
    // The body's centre: its position plus the offset of its centre of mass; (0, 0, 0) without a body.
    Corvath::Vector3 GetCentre() const;
    // The angle of the body's first shape; 0 without one.
    float GetRotation() const;
    // The area of the body's first shape; 0 without one.
    float GetArea() const;

    // A collision of the body: the other body joins the contact list once and the list becomes valid.
    void OnEvent(const Corvath::CCollisionEvent& event) override;
    // The bodies that touched the region since the list was last cleared, each once.
    const std::vector<Corvath::CBody*>& GetContacts() const { return m_Contacts; }
    bool HasContacts() const { return m_ContactsValid; }
    // False while the list is not valid.
    bool ContainsBody(const Corvath::CBody* body) const;
    // Whether the object's body is in the list.
    bool Contains(const IMatterObject& object) const;
    // Marks the list not valid and empties it.
    void ClearBodies();

    // The even-odd test on the points; false without points.
    bool ContainsPoint(const Vec2& point) const;
    // From the point to the nearest point of the outline.
    Vec2 OffsetToOutline(const Vec2& point) const;
    // The camera's view: the winding test and the nearest outline point.
    bool Contains(float x, float y) const override;
    void NearestOutlinePoint(float x, float y, float& outX, float& outY) const override;

    // Editing: a rectangle is started at a point, dragged from its first corner, and rotated and scaled from
    // the transform copy about the copy's centroid.
    void StartRectangle(const Vec2& point);
    void SetRectangleCorner(const Vec2& point);
    // A drag shorter than 0.1 gives the unit square about the first corner; a side shorter than 0.2 becomes
    // 0.2 about it.
    void DragRectangle(const Vec2& point);
    // Nothing while the start is within 0.1 of the centroid; whole degrees unless mode is 2.
    void Rotate(const Vec2& start, const Vec2& current, int32_t mode);
    float GetRotationDelta() const { return m_Rotation; }
    void Scale(const Vec2& current, const Vec2& start);
    // Whether the dragged point's or edge's neighbouring edges cross another edge.
    bool WouldSelfIntersect() const;
    bool IsConvex() const;

    // The editor look, rebuilt from the points; the outline also rebuilds the body, the fill first makes
    // the outline clockwise.
    void BuildOutline();
    void BuildHandles();
    void BuildFill();
    void UpdateLabel();
    size_t GetFillTriangleCount() const { return m_FillTriangles; }
    // Fill, outline and handles; the label at the centre, scaled by 0.025 x max(1, centre z - viewer z).
    void Draw(Corvath::IGraphics& graphics, bool showLabel, float viewerZ) const;
    const Corvath::CText<char>* GetLabel() const { return m_Label.Get(); }

    // The region record; Read takes the current form, ReadOld the form of mission versions 1 to 11. False
    // when a write fell short. Readers take outside input: a short record, a string without NUL or more
    // points than a region holds fail with a logged error, leaving the region as far as it was read.
    bool Write(Corvath::FsFile& file) const;
    bool Read(Corvath::FsFile& file);
    bool ReadOld(Corvath::FsFile& file);

private:
    bool ReadRecord(Corvath::FsFile& file, bool currentForm);
    void RebuildAll();
    // The body's shape and the fill both take a clockwise outline: an anticlockwise one is reversed.
    void MakeClockwise();
    void ReleaseBody();

    uint32_t m_Id;
    std::string m_Name;
    std::vector<Vec2> m_Points;
    std::vector<Vec2> m_TransformCopy;
    uint32_t m_Colour;
    bool m_Visible = false;
    bool m_ListDisplay = true;
    Corvath::CSimulation* m_World;
    const SCameraSettings* m_CameraSection = nullptr;
    EHandleMode m_HandleMode = kHandleNone;
    uint32_t m_HandleIndex = 0;
    float m_Rotation = 0.0f;
    std::unique_ptr<Corvath::CBody> m_Body;
    bool m_ContactsValid = false;
    std::vector<Corvath::CBody*> m_Contacts;
    Corvath::CountedPtr<Corvath::CFont> m_Font;
    Corvath::CountedPtr<Corvath::CText<char>> m_Label;
    Corvath::CountedPtr<Corvath::IVertexType> m_VertexType;
    Corvath::CountedPtr<Corvath::IVertexBuffer> m_Outline;
    Corvath::CountedPtr<Corvath::IVertexBuffer> m_Handles;
    Corvath::CountedPtr<Corvath::IVertexBuffer> m_Fill;
    size_t m_FillTriangles = 0;
    uint32_t m_OutlineLines = 0;
};
