#pragma once

#include "Graphics/Animation.h"
#include "Graphics/MeshVertex.h"
#include "Graphics/Resource.h"
#include "Graphics/Skeleton.h"
#include "Graphics/VertexBinding.h"
#include "Math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvath
{

class CMeshFile;
class IGraphics;
class IVertexBuffer;
class IVertexType;

struct SBoundingBox
{
    Vector3 m_Min;
    Vector3 m_Max;
};

struct SBoundingSphere
{
    Vector3 m_Centre;
    float m_Radius = 0.0f;
};

// The vertices of one group in the mesh's buffer, drawn as a triangle list.
struct SMeshDrawRange
{
    CVertexBinding m_Binding;
    int32_t m_FirstVertex = 0;
    int32_t m_TriangleCount = 0;
};

// The shared, unchanging geometry of models: groups of triangles in one static vertex buffer with a draw
// range per group, a skeleton with its named animations, and bounds. Meshes are built from mesh files and
// shared through the mesh manager; models draw and animate them.
class CMesh : public IResource
{
public:
    CMesh() = default;

    // Takes over the file's content. The vertex buffer holds every group's corners one after the other,
    // as SMeshDrawVertex. False, with the mesh left empty, when it has no triangles or the buffer cannot be
    // made or filled.
    bool Build(IGraphics& graphics, CMeshFile&& file);

    uint32_t GetGroupCount() const { return static_cast<uint32_t>(m_Groups.size()); }
    // Null when the index is not below the number of draw ranges.
    const SMeshGroup* GetGroup(uint32_t index) const;
    const std::vector<SMeshGroup>& GetGroups() const { return m_Groups; }
    uint32_t GetDrawRangeCount() const { return static_cast<uint32_t>(m_DrawRanges.size()); }
    // Null when out of range.
    const SMeshDrawRange* GetDrawRange(uint32_t index) const;
    // The triangles of every group together.
    uint32_t GetTriangleCount() const { return m_TriangleCount; }

    const CSkeleton& GetSkeleton() const { return m_Skeleton; }
    const std::vector<CAnimation>& GetAnimations() const { return m_Animations; }
    // The first animation of exactly that name, letter case included; null when there is none.
    const CAnimation* FindAnimation(std::string_view name) const;

    IVertexType* GetVertexType() const { return m_VertexType; }
    IVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer; }

    const SBoundingBox& GetBoundingBox() const { return m_BoundingBox; }
    // Around the box: its centre, and half its diagonal as radius.
    const SBoundingSphere& GetBoundingSphere() const { return m_BoundingSphere; }

protected:
    ~CMesh() override;

private:
    void Clear();
    void BuildSkeleton(const CMeshFile& file);
    void BuildAnimations(CMeshFile& file);
    bool BuildVertexBuffer(IGraphics& graphics);
    void ComputeBounds();

    SBoundingBox m_BoundingBox;
    SBoundingSphere m_BoundingSphere;
    std::vector<SMeshGroup> m_Groups;
    uint32_t m_TriangleCount = 0;
    CSkeleton m_Skeleton;
    std::vector<CAnimation> m_Animations;
    IVertexType* m_VertexType = nullptr;
    IVertexBuffer* m_VertexBuffer = nullptr;
    std::vector<SMeshDrawRange> m_DrawRanges;
};

} // namespace Corvath
