#pragma once

#include "Graphics/AnimationTrack.h"
#include "Graphics/Pose.h"
#include "Graphics/Renderable.h"
#include "Graphics/Resource.h"
#include "Graphics/Skeleton.h"
#include "Graphics/SubModel.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Corvath
{

class CMaterial;
class CMesh;
class IVertexBuffer;
class IVertexType;

// One drawable instance of a mesh with a material: a sub-model per group of the mesh, and, when animated,
// its own copy of the mesh's skeleton posed by the animation tracks it plays. The vertices are skinned on
// the processor into the model's own vertex buffer, or into the mesh's shared one, which every model of
// that mesh then shows in the pose written last.
class CModel : public IResource, public IRenderable
{
public:
    CModel() = default;

    // Drops everything the model had, material included (set the material after the mesh), then takes a
    // reference to the mesh and makes one sub-model per group. Null leaves the model empty.
    void SetMesh(CMesh* mesh, bool animated, bool ownVertices);
    // Every sub-model gets the material's first technique; null is allowed.
    void SetMaterial(CMaterial* material);
    CMesh* GetMesh() const { return m_Mesh; }
    CMaterial* GetMaterial() const { return m_Material; }
    bool IsAnimated() const { return m_Animated; }
    bool HasOwnVertices() const { return m_OwnVertices; }
    const CSkeleton& GetSkeleton() const { return m_Skeleton; }
    IVertexBuffer* GetVertexBuffer() const { return m_VertexBuffer; }

    // Appends a track of the mesh's animation of exactly that name; null, adding none, without a mesh or
    // such an animation. The pointer holds until the next PlayAnimation or Animate.
    SAnimationTrack* PlayAnimation(std::string_view name, float startTime, float factor, float speed,
                                   bool loop);
    int32_t GetAnimationTrackCount() const { return static_cast<int32_t>(m_Tracks.size()); }
    // Null when out of range.
    SAnimationTrack* GetAnimationTrack(int32_t index);

    // Advances every track by speed x elapsed, wrapping a looping track once and stopping any other at its
    // ends; a track that had finished before this call is removed. Then the last track's pose is put on the
    // skeleton and the vertices are skinned. 1 when vertices were written, 0 otherwise: on a model that is
    // not animated, when no track was still playing, or when the vertex buffer cannot be locked.
    int32_t Animate(float elapsed);

    void Draw(IGraphics& graphics, const CRenderOptionSet* options) override;
    void DrawPass(IGraphics& graphics, int32_t pass) override;
    int32_t GetSubRenderableCount() const override { return static_cast<int32_t>(m_SubModels.size()); }
    ISubRenderable* GetSubRenderable(int32_t index) override;
    // The mesh's.
    const SBoundingSphere* GetBoundingSphere() const override;

protected:
    ~CModel() override;

private:
    void Clear();
    bool MakeOwnVertexBuffer();
    void UpdatePose();
    int32_t UpdateVertices(bool force);

    CMesh* m_Mesh = nullptr;
    CMaterial* m_Material = nullptr;
    std::vector<CSubModel> m_SubModels;
    CSkeleton m_Skeleton;
    bool m_Animated = false;
    bool m_OwnVertices = false;
    IVertexType* m_VertexType = nullptr;
    IVertexBuffer* m_VertexBuffer = nullptr;
    std::vector<SAnimationTrack> m_Tracks;
    // Reused by every pose update, so that animating allocates nothing.
    CPose m_SampledPose;
};

} // namespace Corvath
