/*
 * Holds one drawable instance of a mesh, with its material, sub-models, skeleton pose and playing
 * tracks. SetMesh resets all of these and builds the sub-models; Animate then advances the tracks,
 * poses the skeleton and rewrites the vertex buffer by skinning. That buffer is either the mesh's
 * or one made for this model. SetMaterial reaches only the sub-models present at the time, so it
 * belongs after SetMesh.
 */
#include "Graphics/Model.h"

#include "Graphics/Animation.h"
#include "Graphics/Graphics.h"
#include "Graphics/Material.h"
#include "Graphics/Mesh.h"
#include "Graphics/MeshDrawVertex.h"
#include "Graphics/Skinning.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

namespace Corvath
{

namespace
{
// A new counted reference, or null for a null resource or one that is being destroyed.
template <typename Resource> Resource* Referenced(Resource* const resource)
{
    return resource != nullptr && resource->AddRef() != nullptr ? resource : nullptr;
}

template <typename Resource> void ReleaseAndClear(Resource*& resource)
{
    if (resource != nullptr)
    {
        resource->Release();
        resource = nullptr;
    }
}
} // namespace

CModel::~CModel()
{
    Clear();
}

void CModel::Clear()
{
    ReleaseAndClear(m_Mesh);
    ReleaseAndClear(m_Material);
    ReleaseAndClear(m_VertexType);
    ReleaseAndClear(m_VertexBuffer);
    m_SubModels.clear();
    m_Tracks.clear();
    m_Skeleton.Clear();
    m_Animated = false;
    m_OwnVertices = false;
}

// The new mesh is referenced before the old one is let go: setting the mesh the model already holds must
// not destroy it on the way.
void CModel::SetMesh(CMesh* const mesh, const bool animated, const bool ownVertices)
{
    CMesh* const held = Referenced(mesh);
    // This drops the material and the tracks too, so both must be set again after a change of
    // mesh. A null mesh leaves the model empty.
    Clear();
    if (held == nullptr)
    {
        return;
    }
    m_Mesh = held;
    m_Animated = animated;
    m_OwnVertices = ownVertices;
    if (animated)
    {
        // The pose lives in the model's own skeleton, apart from the one the mesh holds.
        m_Skeleton.CopyFrom(held->GetSkeleton());
    }
    if (ownVertices)
    {
        MakeOwnVertexBuffer();
    }
    else
    {
        m_VertexType = Referenced(held->GetVertexType());
        m_VertexBuffer = Referenced(held->GetVertexBuffer());
    }
    // The sub-models share one binding and differ in the range of vertices they draw.
    CVertexBinding binding;
    binding.m_VertexType = m_VertexType;
    binding.m_Streams[0] = m_VertexBuffer;
    m_SubModels.reserve(held->GetDrawRangeCount());
    for (uint32_t index = 0; index < held->GetDrawRangeCount(); ++index)
    {
        const SMeshDrawRange& range = *held->GetDrawRange(index);
        m_SubModels.emplace_back(binding, range.m_FirstVertex, range.m_TriangleCount);
    }
    UpdatePose();
    // A newly made buffer must be filled once even if the model is not animated, hence the force.
    UpdateVertices(ownVertices);
}

// Without graphics both pointers stay null, and UpdateVertices then has nothing to fill.
bool CModel::MakeOwnVertexBuffer()
{
    IGraphics* const graphics = IGraphics::Instance();
    if (graphics == nullptr)
    {
        return false;
    }
    m_VertexType = graphics->GetVertexType(MeshDrawVertexLayout());
    // Triangles share no vertices here: 100 triangles need room for 300.
    m_VertexBuffer = graphics->CreateVertexBuffer(static_cast<int32_t>(3 * m_Mesh->GetTriangleCount()),
                                                  kMeshDrawVertexSize);
    return m_VertexType != nullptr && m_VertexBuffer != nullptr;
}

void CModel::SetMaterial(CMaterial* const material)
{
    // Referenced before the old one is released, so that setting the same material again does not
    // destroy it.
    CMaterial* const held = Referenced(material);
    ReleaseAndClear(m_Material);
    m_Material = held;
    const CTechnique* const technique = held != nullptr ? held->GetFirstTechnique() : nullptr;
    for (CSubModel& subModel : m_SubModels)
    {
        subModel.SetTechnique(technique);
    }
}

SAnimationTrack* CModel::PlayAnimation(const std::string_view name, const float startTime, const float factor,
                                       const float speed, const bool loop)
{
    const CAnimation* const animation = m_Mesh != nullptr ? m_Mesh->FindAnimation(name) : nullptr;
    if (animation == nullptr)
    {
        return nullptr;
    }
    // The track stays in m_Tracks, from which Animate and Clear remove entries, so the caller must
    // not rely on the pointer across those calls.
    return &m_Tracks.emplace_back(SAnimationTrack{animation, startTime, factor, speed, loop, false});
}

SAnimationTrack* CModel::GetAnimationTrack(const int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < m_Tracks.size() ? &m_Tracks[static_cast<size_t>(index)]
                                                                      : nullptr;
}

// Answers 1 when the vertices were rewritten, otherwise 0.
int32_t CModel::Animate(const float elapsed)
{
    if (!m_Animated)
    {
        return 0;
    }
    bool playing = false;
    for (auto track = m_Tracks.begin(); track != m_Tracks.end();)
    {
        track->m_Time += track->m_Speed * elapsed;
        // A track that ended in the previous call had its last pose applied then, and is removed
        // only now.
        if (track->m_Finished)
        {
            track = m_Tracks.erase(track);
            continue;
        }
        playing = true;
        const float length = track->m_Animation->GetLength();
        if (track->m_Time < 0.0f)
        {
            // Running backwards past the start, a looping track of length 2 at time -0.5 goes on
            // at 1.5; one that does not loop stops at 0.
            track->m_Time = track->m_Loop ? track->m_Time + length : 0.0f;
            track->m_Finished = !track->m_Loop;
        }
        else if (track->m_Time >= length)
        {
            // A looping track keeps its overshoot: with length 2, time 2.5 becomes 0.5. Otherwise
            // the time stays at the end, so that the last pose is sampled there.
            track->m_Time = track->m_Loop ? track->m_Time - length : length;
            track->m_Finished = !track->m_Loop;
        }
        ++track;
    }
    // When the last track has just been removed, the pose is left alone and the model stays as
    // that track ended.
    if (!playing)
    {
        return 0;
    }
    UpdatePose();
    return UpdateVertices(false);
}

// Tracks are not blended: each later track overwrites the bone poses of the one before.
void CModel::UpdatePose()
{
    m_Skeleton.ResetPose();
    for (const SAnimationTrack& track : m_Tracks)
    {
        // Refilled for each track, so that no matrix sampled from the one before is left over.
        m_SampledPose.m_Matrices.assign(m_Skeleton.GetBoneCount(), Matrix4{});
        track.m_Animation->Sample(track.m_Time, m_SampledPose);
        m_Skeleton.ApplyPose(m_SampledPose);
    }
    m_Skeleton.UpdateTransforms();
}

int32_t CModel::UpdateVertices(const bool force)
{
    // Without animation only a forced call writes, and SetMesh forces it only for the model's own
    // buffer, so the mesh's buffer is left alone.
    if ((!m_Animated && !force) || m_VertexBuffer == nullptr)
    {
        return 0;
    }
    auto* const out = static_cast<SMeshDrawVertex*>(m_VertexBuffer->Lock());
    if (out == nullptr)
    {
        return 0;
    }
    // A vertex buffer is held only together with a mesh, since Clear drops both, so m_Mesh needs
    // no test.
    SkinGroups(m_Mesh->GetGroups(), m_Skeleton, out);
    m_VertexBuffer->Unlock();
    return 1;
}

void CModel::Draw(IGraphics& graphics, const CRenderOptionSet* const options)
{
    for (CSubModel& subModel : m_SubModels)
    {
        subModel.Draw(graphics, options);
    }
}

void CModel::DrawPass(IGraphics& graphics, const int32_t pass)
{
    for (CSubModel& subModel : m_SubModels)
    {
        subModel.DrawPass(graphics, pass);
    }
}

ISubRenderable* CModel::GetSubRenderable(const int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < m_SubModels.size()
               ? &m_SubModels[static_cast<size_t>(index)]
               : nullptr;
}

const SBoundingSphere* CModel::GetBoundingSphere() const
{
    // The sphere belongs to the mesh, so the pointer must not outlive the model's hold on it.
    return m_Mesh != nullptr ? &m_Mesh->GetBoundingSphere() : nullptr;
}

} // namespace Corvath
