/*
 * Turns a parsed mesh file into a skeleton, one vertex buffer for all groups, a draw range per
 * group, animations and bounds. Build runs these steps in order on an emptied mesh. It moves the
 * groups out of the file first, so the vertex and bounds steps read m_Groups instead. Draw range
 * and group share an index and describe the same triangles.
 */
#include "Graphics/Mesh.h"

#include "Graphics/Graphics.h"
#include "Graphics/MeshDrawVertex.h"
#include "Graphics/MeshFile.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include <algorithm>
#include <limits>

namespace Corvath
{

namespace
{
SMeshDrawVertex DrawVertex(const SMeshVertex& corner)
{
    return SMeshDrawVertex{corner.m_Position, corner.m_Normal, corner.m_TexCoord.u, corner.m_TexCoord.v};
}

Vector3 Midpoint(const Vector3& a, const Vector3& b)
{
    return Vector3{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}
} // namespace

CMesh::~CMesh()
{
    Clear();
}

void CMesh::Clear()
{
    // Animations go before the skeleton, whose address they were given.
    m_Animations.clear();
    m_Skeleton.Clear();
    if (m_VertexType != nullptr)
    {
        m_VertexType->Release();
        // Set to null so that a repeated Clear, such as the destructor's after a failed build,
        // does not release it twice.
        m_VertexType = nullptr;
    }
    if (m_VertexBuffer != nullptr)
    {
        m_VertexBuffer->Release();
        m_VertexBuffer = nullptr;
    }
    m_Groups.clear();
    m_DrawRanges.clear();
    m_TriangleCount = 0;
    m_BoundingBox = {};
    m_BoundingSphere = {};
}

bool CMesh::Build(IGraphics& graphics, CMeshFile&& file)
{
    Clear();
    BuildSkeleton(file);
    m_Groups = std::move(file.m_Groups);
    if (!BuildVertexBuffer(graphics))
    {
        // By now the skeleton and groups are filled and one of the two graphics objects may exist,
        // so everything is undone to leave an empty mesh.
        Clear();
        return false;
    }
    BuildAnimations(file);
    ComputeBounds();
    return true;
}

// The reader has checked that each bone's index is its position and that the parents form no loop.
void CMesh::BuildSkeleton(const CMeshFile& file)
{
    m_Skeleton.Allocate(static_cast<uint32_t>(file.m_Bones.size()));
    // The loop below indexes the file's bones by the skeleton's count, so the two must agree. If
    // they differ, no bone data is copied, yet the rest of the build goes on.
    if (m_Skeleton.GetBoneCount() != file.m_Bones.size())
    {
        return;
    }
    for (uint32_t index = 0; index < m_Skeleton.GetBoneCount(); ++index)
    {
        const SMeshFileBone& source = file.m_Bones[index];
        CBone& bone = *m_Skeleton.GetBone(index);
        bone.m_Name = source.m_Name;
        bone.m_Vector = source.m_Vector;
        bone.m_First = source.m_First;
        bone.m_Second = source.m_Second;
    }
    // Linked in a second pass, so it does not matter whether a parent stands before or after its
    // child in the file. A bone whose parent lookup gives null stays unattached.
    for (const SMeshFileBone& source : file.m_Bones)
    {
        CBone* const bone = m_Skeleton.GetBone(source.m_Index);
        CBone* const parent = m_Skeleton.GetBone(source.m_Parent);
        if (bone != nullptr && parent != nullptr)
        {
            bone->AttachTo(parent);
        }
    }
}

bool CMesh::BuildVertexBuffer(IGraphics& graphics)
{
    // Summed in 64 bits, so the total can be checked against the limit before it is narrowed.
    uint64_t triangles = 0;
    for (const SMeshGroup& group : m_Groups)
    {
        triangles += group.m_Triangles.size();
    }
    const uint64_t vertices = triangles * 3;
    // The buffer's size in bytes must fit an int32_t: with 32-byte vertices, for example, the
    // limit would be 67108863 vertices. A mesh without triangles fails too.
    if (triangles == 0 ||
        vertices > static_cast<uint64_t>(std::numeric_limits<int32_t>::max() / kMeshDrawVertexSize))
    {
        return false;
    }
    m_TriangleCount = static_cast<uint32_t>(triangles);
    m_VertexType = graphics.GetVertexType(MeshDrawVertexLayout());
    m_VertexBuffer = graphics.CreateVertexBuffer(static_cast<int32_t>(vertices), kMeshDrawVertexSize);
    // Both are requested before either is tested; Build's Clear releases the one that was
    // obtained.
    if (m_VertexType == nullptr || m_VertexBuffer == nullptr)
    {
        return false;
    }
    auto* const out = static_cast<SMeshDrawVertex*>(m_VertexBuffer->Lock());
    if (out == nullptr)
    {
        return false;
    }
    // Runs on across the groups, so each range starts where the one before it ends: groups of 2
    // and 3 triangles start at vertices 0 and 6, and 15 are written in all.
    int32_t written = 0;
    for (const SMeshGroup& group : m_Groups)
    {
        SMeshDrawRange range;
        range.m_Binding.m_VertexType = m_VertexType;
        range.m_Binding.m_Streams[0] = m_VertexBuffer;
        range.m_FirstVertex = written;
        range.m_TriangleCount = static_cast<int32_t>(group.m_Triangles.size());
        // An empty group gets a range too, with 0 triangles, which keeps the indexes of ranges and
        // groups aligned.
        m_DrawRanges.push_back(range);
        for (const SMeshTriangle& triangle : group.m_Triangles)
        {
            for (const SMeshVertex& corner : triangle)
            {
                // Corners are written out unshared, three to a triangle, so the ranges need no
                // indices.
                out[written++] = DrawVertex(corner);
            }
        }
    }
    m_VertexBuffer->Unlock();
    return true;
}

// Keys are taken in time order, the later of two keys at one time winning, as adding them one by one
// would; sorting first spares the poses an insertion in the middle for every key of an unsorted file.
void CMesh::BuildAnimations(CMeshFile& file)
{
    m_Animations.reserve(file.m_Animations.size());
    for (SMeshFileAnimation& source : file.m_Animations)
    {
        CAnimation& animation = m_Animations.emplace_back(&m_Skeleton, source.m_Name, source.m_Length);
        // Pointers are sorted, so the keys and their matrices stay in place until a pose takes
        // them.
        std::vector<SMeshFileKey*> keys;
        keys.reserve(source.m_Keys.size());
        for (SMeshFileKey& key : source.m_Keys)
        {
            keys.push_back(&key);
        }
        // The sort must be stable: for keys at times 2, 1, 1 the third is applied after the
        // second, and its matrices replace the second's in the pose they share.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SMeshFileKey* a, const SMeshFileKey* b) { return a->m_Time < b->m_Time; });
        for (SMeshFileKey* const key : keys)
        {
            if (CPose* const pose = animation.GetOrAddPose(key->m_Time))
            {
                pose->m_Matrices = std::move(key->m_Matrices);
            }
        }
    }
}

void CMesh::ComputeBounds()
{
    bool first = true;
    for (const SMeshGroup& group : m_Groups)
    {
        for (const SMeshTriangle& triangle : group.m_Triangles)
        {
            for (const SMeshVertex& corner : triangle)
            {
                const Vector3& p = corner.m_Position;
                if (first)
                {
                    // The first corner seeds both ends of the box; growing it from zeros would
                    // pull in the origin even for a mesh far from it.
                    m_BoundingBox = {p, p};
                    first = false;
                    continue;
                }
                m_BoundingBox.m_Min = {std::min(m_BoundingBox.m_Min.x, p.x),
                                       std::min(m_BoundingBox.m_Min.y, p.y),
                                       std::min(m_BoundingBox.m_Min.z, p.z)};
                m_BoundingBox.m_Max = {std::max(m_BoundingBox.m_Max.x, p.x),
                                       std::max(m_BoundingBox.m_Max.y, p.y),
                                       std::max(m_BoundingBox.m_Max.z, p.z)};
            }
        }
    }
    // The sphere is drawn round the box, so it holds every vertex but may be larger than needed: a
    // box from 0,0,0 to 2,2,1 gives centre 1,1,0.5 and radius 1.5.
    m_BoundingSphere.m_Centre = Midpoint(m_BoundingBox.m_Min, m_BoundingBox.m_Max);
    m_BoundingSphere.m_Radius = Vector3::Distance(m_BoundingBox.m_Min, m_BoundingBox.m_Max) * 0.5f;
}

const SMeshGroup* CMesh::GetGroup(const uint32_t index) const
{
    // Both lists are tested, so a group is given out only when it has a draw range.
    return index < m_DrawRanges.size() && index < m_Groups.size() ? &m_Groups[index] : nullptr;
}

const SMeshDrawRange* CMesh::GetDrawRange(const uint32_t index) const
{
    return index < m_DrawRanges.size() ? &m_DrawRanges[index] : nullptr;
}

const CAnimation* CMesh::FindAnimation(const std::string_view name) const
{
    // The first match in file order wins when names repeat. The pointer is good only until the
    // next Build or Clear.
    const auto found =
        std::find_if(m_Animations.begin(), m_Animations.end(),
                     [name](const CAnimation& animation) { return animation.GetName() == name; });
    return found != m_Animations.end() ? &*found : nullptr;
}

} // namespace Corvath
