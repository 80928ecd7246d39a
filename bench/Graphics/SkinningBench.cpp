// 200 animated models of one mesh of 667 triangles (2,001 vertices), each corner held by four of 30 bones
// in a chain, every model with its own vertex buffer and its own place in a looping animation. A frame
// advances every model (Animate: the pose of 30 bones, then software skinning into its buffer).
//
// Two peers measured in the same run do the vertex part of the same frame: the plain loop skins every
// corner straightforwardly (the full 4x4 blend of the bones' matrices, a four-component product for the
// position and another for the normal, written to memory); the copy only copies the unskinned vertices into
// each model's buffer, the least a frame of 200 dynamic models can cost. Prints the CPU time per frame of
// each and the ratios of the engine's frame to both.

#include "Graphics/Mesh.h"
#include "Graphics/MeshDrawVertex.h"
#include "Graphics/MeshFile.h"
#include "Graphics/Model.h"
#include "Graphics/VertexBuffer.h"

#include "BenchGraphics.h"
#include "MeshTestFiles.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvath::Matrix4;
using Corvath::SMeshDrawVertex;

constexpr int32_t kModelCount = 200;
constexpr uint32_t kBoneCount = 30;
constexpr int32_t kTriangleCount = 667;
constexpr float kFrameTime = 1.0f / 60.0f;
const char* const kEngine = "EngineSkinning";
const char* const kPlainLoop = "PlainSkinningLoop";
const char* const kCopy = "CopyVertices";

Matrix4 RotationAboutZ(float angle)
{
    Matrix4 matrix = Corvath::kIdentityMatrix;
    matrix[0] = std::cos(angle);
    matrix[1] = std::sin(angle);
    matrix[4] = -std::sin(angle);
    matrix[5] = std::cos(angle);
    return matrix;
}

// A strip of triangles whose corners are shared out among the bones, four to a corner.
Corvath::CMeshFile SkinnedMeshFile()
{
    Corvath::CMeshFile file;
    file.m_Bones = ChainOfBones(kBoneCount);
    for (uint32_t bone = 0; bone < kBoneCount; ++bone)
    {
        file.m_Bones[bone].m_First[13] = -0.1f * static_cast<float>(bone);
        file.m_Bones[bone].m_Second[13] = 0.1f * static_cast<float>(bone);
    }
    Corvath::SMeshGroup group;
    for (int32_t index = 0; index < kTriangleCount; ++index)
    {
        const float y = 0.01f * static_cast<float>(index);
        group.m_Triangles.push_back(TriangleAt({0, y, 0}, {1, y, 0}, {0, y + 0.01f, 0.5f}));
        for (size_t k = 0; k < 3; ++k)
        {
            const auto first = static_cast<int32_t>((3 * index + static_cast<int32_t>(k)) % kBoneCount);
            const float weights[] = {40.0f, 30.0f, 20.0f, 10.0f};
            for (size_t slot = 0; slot < Corvath::kInfluencesPerVertex; ++slot)
            {
                group.m_Triangles.back()[k].m_Influences[slot] = {
                    (first + static_cast<int32_t>(slot)) % static_cast<int32_t>(kBoneCount), weights[slot]};
            }
        }
    }
    file.m_Groups = {group};
    Corvath::SMeshFileAnimation sway{"Sway", 1.0f, {}};
    for (const float time : {0.0f, 0.5f, 1.0f})
    {
        Corvath::SMeshFileKey key{time, {}};
        for (uint32_t bone = 0; bone < kBoneCount; ++bone)
        {
            key.m_Matrices.push_back(RotationAboutZ(time * 0.05f * static_cast<float>(bone + 1)));
        }
        sway.m_Keys.push_back(key);
    }
    file.m_Animations = {sway};
    return file;
}

// The mesh and its 200 models on a recording device, which keeps vertex buffers in memory as a managed
// pool does.
class Crowd
{
public:
    Crowd()
    {
        platform::gpu::RecordingDevice* recording = nullptr;
        m_Graphics = MakeRecordingGraphics(64, 64, recording);
        if (m_Graphics == nullptr)
        {
            return;
        }
        m_Mesh = new Corvath::CMesh();
        if (!m_Mesh->Build(*m_Graphics, SkinnedMeshFile()))
        {
            return;
        }
        for (int32_t index = 0; index < kModelCount; ++index)
        {
            auto* const model = new Corvath::CModel();
            model->SetMesh(m_Mesh, true, true);
            model->PlayAnimation("Sway", static_cast<float>(index) / kModelCount, 1.0f, 1.0f, true);
            m_Models.push_back(model);
        }
        const auto* const vertices = static_cast<const SMeshDrawVertex*>(m_Mesh->GetVertexBuffer()->Lock());
        m_Unskinned.assign(vertices, vertices + 3 * kTriangleCount);
        m_Mesh->GetVertexBuffer()->Unlock();
        m_Plain.resize(m_Unskinned.size());
    }

    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    ~Crowd()
    {
        for (Corvath::CModel* const model : m_Models)
        {
            model->Release();
        }
        if (m_Mesh != nullptr)
        {
            m_Mesh->Release();
        }
    }

    bool IsReady() const { return m_Models.size() == kModelCount; }

    void Animate()
    {
        for (Corvath::CModel* const model : m_Models)
        {
            model->Animate(kFrameTime);
        }
    }

    void SkinWithPlainLoop()
    {
        for (const Corvath::CModel* const model : m_Models)
        {
            const Corvath::CSkeleton& skeleton = model->GetSkeleton();
            SMeshDrawVertex* out = m_Plain.data();
            for (const Corvath::SMeshTriangle& triangle : m_Mesh->GetGroups()[0].m_Triangles)
            {
                for (const Corvath::SMeshVertex& corner : triangle)
                {
                    *out++ = PlainSkin(corner, skeleton);
                }
            }
            benchmark::DoNotOptimize(m_Plain.data());
        }
    }

    void CopyVertices()
    {
        for (Corvath::CModel* const model : m_Models)
        {
            void* const memory = model->GetVertexBuffer()->Lock();
            std::memcpy(memory, m_Unskinned.data(), m_Unskinned.size() * sizeof(SMeshDrawVertex));
            model->GetVertexBuffer()->Unlock();
        }
    }

private:
    static SMeshDrawVertex PlainSkin(const Corvath::SMeshVertex& corner, const Corvath::CSkeleton& skeleton)
    {
        float m[16] = {};
        int found = 0;
        for (const Corvath::SBoneInfluence& influence : corner.m_Influences)
        {
            const Corvath::CBone* const bone = skeleton.GetBone(static_cast<uint32_t>(influence.m_Bone));
            if (bone == nullptr)
            {
                break;
            }
            for (int element = 0; element < 16; ++element)
            {
                m[element] += influence.m_Weight * 0.01f * bone->m_Final[static_cast<size_t>(element)];
            }
            ++found;
        }
        if (found == 0)
        {
            return {corner.m_Position, corner.m_Normal, corner.m_TexCoord.u, corner.m_TexCoord.v};
        }
        const float p[4] = {corner.m_Position.x, corner.m_Position.y, corner.m_Position.z, 1.0f};
        const float n[4] = {corner.m_Normal.x, corner.m_Normal.y, corner.m_Normal.z, 0.0f};
        float moved[4] = {};
        float turned[4] = {};
        for (int column = 0; column < 4; ++column)
        {
            for (int row = 0; row < 4; ++row)
            {
                moved[column] += p[row] * m[4 * row + column];
                turned[column] += n[row] * m[4 * row + column];
            }
        }
        Corvath::Vector3 normal{turned[0], turned[1], turned[2]};
        normal.Normalize();
        return {{moved[0], moved[1], moved[2]}, normal, corner.m_TexCoord.u, corner.m_TexCoord.v};
    }

    std::unique_ptr<Corvath::CDXGraphics> m_Graphics;
    Corvath::CMesh* m_Mesh = nullptr;
    std::vector<Corvath::CModel*> m_Models;
    std::vector<SMeshDrawVertex> m_Unskinned;
    std::vector<SMeshDrawVertex> m_Plain;
};

template <void (Crowd::*Frame)()> void TimeFrames(benchmark::State& state)
{
    Crowd crowd;
    if (!crowd.IsReady())
    {
        state.SkipWithError("the mesh or its models could not be made");
        return;
    }
    // The plain loop reads the bones' matrices as the engine left them.
    crowd.Animate();
    for (auto _ : state)
    {
        (crowd.*Frame)();
    }
}

void PrintRatios(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    const auto engine = times.find(kEngine);
    const auto plain = times.find(kPlainLoop);
    const auto copy = times.find(kCopy);
    if (engine == times.end() || plain == times.end() || copy == times.end() || plain->second.cpu <= 0 ||
        copy->second.cpu <= 0)
    {
        return;
    }
    std::printf(
        "\n%d models of %d vertices and %u bones, CPU time per frame: engine %.3f ms, plain loop %.3f "
        "ms, copy %.3f ms\n",
        kModelCount, 3 * kTriangleCount, kBoneCount, engine->second.cpu, plain->second.cpu, copy->second.cpu);
    std::printf("engine / plain loop: %.2f, engine / copy: %.2f\n", engine->second.cpu / plain->second.cpu,
                engine->second.cpu / copy->second.cpu);
}

} // namespace

BENCHMARK(TimeFrames<&Crowd::Animate>)->Name(kEngine)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TimeFrames<&Crowd::SkinWithPlainLoop>)
    ->Name(kPlainLoop)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(TimeFrames<&Crowd::CopyVertices>)->Name(kCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintRatios);
}
