// 2,000 meshes (each its own small vertex buffer of four triangles and a vertex binding, placed by its world
// matrix) with three materials held as render option sets of texture, colour operation, cull mode,
// lighting, blending and depth writing. The materials are interleaved, mesh i taking material i mod 3, so
// that every draw changes material and the filtering shows: most options of two materials agree.
//
// Filtered is the engine's normal path: per mesh SetWorldMatrix, the option set's Apply, SetVertexBinding
// and DrawPrimitives, where the setters skip values the render-state record already holds. Unfiltered draws
// the same scene sending every option of the set, the binding and the draw straight to the device on every
// draw, as a device without the record would. Prints the device calls of one steady frame of each (counted
// on a recording device) and the time per frame of both on OpenGL with their ratio.

#include "Graphics/RenderOptionSet.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "BenchGraphics.h"
#include "CallCounts.h"
#include "HiddenGlWindow.h"
#include "TimeKeepingReporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvath::CRenderOptionSet;
using Corvath::IRenderOption;
using platform::gpu::Device;
using platform::gpu::RenderState;

constexpr int32_t kWindowSize = 512;
constexpr int32_t kMeshColumns = 50;
constexpr int32_t kMeshRows = 40;
constexpr int32_t kMeshCount = kMeshColumns * kMeshRows;
constexpr int32_t kTrianglesPerMesh = 4;
constexpr int32_t kVerticesPerMesh = 3 * kTrianglesPerMesh;
constexpr int32_t kTriangleList = 4;
constexpr int32_t kTextureSize = 16;
constexpr int32_t kMaterialCount = 3;
const char* const kFiltered = "FilteredScene";
const char* const kUnfiltered = "UnfilteredScene";

using MeshVertex = TexturedVertex;

// A square tile about the origin as four triangles meeting in its centre.
std::array<MeshVertex, kVerticesPerMesh> TileVertices(uint32_t colour)
{
    constexpr float kHalf = 0.016f;
    const MeshVertex centre{0.0f, 0.0f, 0.5f, colour, 0.5f, 0.5f};
    const std::array<MeshVertex, 4> corners = {{{-kHalf, -kHalf, 0.5f, colour, 0.0f, 1.0f},
                                                {-kHalf, kHalf, 0.5f, colour, 0.0f, 0.0f},
                                                {kHalf, kHalf, 0.5f, colour, 1.0f, 0.0f},
                                                {kHalf, -kHalf, 0.5f, colour, 1.0f, 1.0f}}};
    std::array<MeshVertex, kVerticesPerMesh> vertices{};
    for (size_t side = 0; side < corners.size(); ++side)
    {
        vertices[3 * side] = centre;
        vertices[3 * side + 1] = corners[side];
        vertices[3 * side + 2] = corners[(side + 1) % corners.size()];
    }
    return vertices;
}

platform::gpu::Matrix Translation(float x, float y)
{
    platform::gpu::Matrix matrix = platform::gpu::Matrix::Identity();
    matrix.At(3, 0) = x;
    matrix.At(3, 1) = y;
    return matrix;
}

// What one material sets; each becomes one option of its set.
struct MaterialSettings
{
    uint32_t texel;
    int32_t colorOperation;
    int32_t cullMode;
    bool lighting;
    bool blending;
    int32_t srcBlend;
    int32_t destBlend;
    bool depthWrite;
};

constexpr std::array<MaterialSettings, kMaterialCount> kMaterials = {{
    {0xFFC04040u, platform::gpu::TextureOpModulate, 3, false, false, platform::gpu::BlendOne,
     platform::gpu::BlendZero, true},
    {0x8040C040u, platform::gpu::TextureOpModulate, 1, false, true, platform::gpu::BlendSrcAlpha,
     platform::gpu::BlendInvSrcAlpha, false},
    {0xFF4040C0u, platform::gpu::TextureOpSelectArg1, 2, true, false, platform::gpu::BlendOne,
     platform::gpu::BlendZero, true},
}};

template <typename Option> void SetOption(CRenderOptionSet& set, const typename Option::ValueType& value)
{
    if (Option* const option = set.GetOption<Option>(true))
    {
        option->SetValue(value);
    }
}

struct Mesh
{
    Corvath::IVertexBuffer* buffer = nullptr;
    Corvath::CVertexBinding binding;
    platform::gpu::Matrix world;
};

// The scene's textures, option sets and meshes on one graphics object, released with the scene.
class Scene
{
public:
    explicit Scene(Corvath::CDXGraphics& graphics) : m_Graphics(graphics)
    {
        m_VertexType = graphics.GetVertexType(Corvath::PositionColorTexCoordLayout());
        for (size_t material = 0; material < kMaterials.size(); ++material)
        {
            MakeMaterial(material);
        }
        for (int32_t index = 0; index < kMeshCount && m_VertexType != nullptr; ++index)
        {
            MakeMesh(index);
        }
    }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ~Scene()
    {
        for (const Mesh& mesh : m_Meshes)
        {
            mesh.buffer->Release();
        }
        m_Materials.clear();
        for (Corvath::ITexture* const texture : m_Textures)
        {
            texture->Release();
        }
        if (m_VertexType != nullptr)
        {
            m_VertexType->Release();
        }
    }

    bool IsReady() const
    {
        return m_VertexType != nullptr && m_Meshes.size() == kMeshCount &&
               m_Textures.size() == kMaterials.size();
    }

    void DrawFiltered()
    {
        m_Graphics.BeginScene();
        for (size_t index = 0; index < m_Meshes.size(); ++index)
        {
            const Mesh& mesh = m_Meshes[index];
            m_Graphics.SetWorldMatrix(mesh.world);
            m_Materials[index % kMaterials.size()]->Apply();
            m_Graphics.SetVertexBinding(mesh.binding);
            m_Graphics.DrawPrimitives(kTriangleList, 0, kTrianglesPerMesh);
        }
        m_Graphics.EndScene();
        m_Graphics.Present();
    }

    // Bypasses the render-state record, so the graphics object must not draw this scene filtered afterwards.
    void DrawUnfiltered()
    {
        Device& device = *m_Graphics.GetDevice();
        const std::shared_ptr<platform::gpu::VertexDeclaration> declaration = m_VertexType->GetHandle();
        m_Graphics.BeginScene();
        for (size_t index = 0; index < m_Meshes.size(); ++index)
        {
            const Mesh& mesh = m_Meshes[index];
            device.SetTransform(platform::gpu::TransformState::World, mesh.world);
            for (const IRenderOption* const option : m_Materials[index % kMaterials.size()]->GetOptions())
            {
                SendToDevice(*option, device);
            }
            device.SetVertexDeclaration(declaration);
            device.SetStreamSource(0, mesh.buffer->GetHandle(), 0, sizeof(MeshVertex));
            device.DrawPrimitive(platform::gpu::PrimitiveType::TriangleList, 0, kTrianglesPerMesh);
        }
        m_Graphics.EndScene();
        m_Graphics.Present();
    }

private:
    template <typename Option> static uint32_t ValueOf(const IRenderOption& option)
    {
        return static_cast<uint32_t>(static_cast<const Option&>(option).GetValue());
    }

    // The device call each of the scene's option kinds stands for.
    static void SendToDevice(const IRenderOption& option, Device& device)
    {
        namespace Id = Corvath::RenderOptionId;
        switch (option.GetId())
        {
        case Id::kTexture:
        {
            const Corvath::ITexture* const texture =
                static_cast<const Corvath::CROTexture&>(option).GetTexture();
            device.SetTexture(0, texture != nullptr ? texture->GetHandle() : nullptr);
            break;
        }
        case Id::kTextureColorOp:
            device.SetTextureStageState(0, platform::gpu::TextureStageState::ColorOp,
                                        ValueOf<Corvath::CROTextureColorOp>(option));
            break;
        case Id::kCullMode:
            device.SetRenderState(RenderState::CullMode, ValueOf<Corvath::CROCullMode>(option));
            break;
        case Id::kLightingEnable:
            device.SetRenderState(RenderState::Lighting, ValueOf<Corvath::CROLightingEnable>(option));
            break;
        case Id::kAlphaBlendEnable:
            device.SetRenderState(RenderState::AlphaBlendEnable,
                                  ValueOf<Corvath::CROAlphaBlendEnable>(option));
            break;
        case Id::kSrcBlend:
            device.SetRenderState(RenderState::SrcBlend, ValueOf<Corvath::CROSrcBlend>(option));
            break;
        case Id::kDestBlend:
            device.SetRenderState(RenderState::DestBlend, ValueOf<Corvath::CRODestBlend>(option));
            break;
        case Id::kDepthWriteEnable:
            device.SetRenderState(RenderState::ZWriteEnable, ValueOf<Corvath::CRODepthWriteEnable>(option));
            break;
        default:
            break;
        }
    }

    void MakeMaterial(size_t index)
    {
        const MaterialSettings& settings = kMaterials[index];
        Corvath::ITexture* const texture =
            m_Graphics.CreateTexture(kTextureSize, kTextureSize, 1, false, false);
        if (texture == nullptr)
        {
            return;
        }
        m_Textures.push_back(texture);
        Fill(*texture, settings.texel);
        auto set = std::make_unique<CRenderOptionSet>();
        if (auto* const option = set->GetOption<Corvath::CROTexture>(true))
        {
            option->SetTexture(texture);
        }
        SetOption<Corvath::CROTextureColorOp>(*set, settings.colorOperation);
        SetOption<Corvath::CROCullMode>(*set, settings.cullMode);
        SetOption<Corvath::CROLightingEnable>(*set, settings.lighting);
        SetOption<Corvath::CROAlphaBlendEnable>(*set, settings.blending);
        SetOption<Corvath::CROSrcBlend>(*set, settings.srcBlend);
        SetOption<Corvath::CRODestBlend>(*set, settings.destBlend);
        SetOption<Corvath::CRODepthWriteEnable>(*set, settings.depthWrite);
        m_Materials.push_back(std::move(set));
    }

    static void Fill(Corvath::ITexture& texture, uint32_t texel)
    {
        const Corvath::SLockedRect* const locked = texture.Lock();
        if (locked == nullptr)
        {
            return;
        }
        for (int32_t y = 0; y < kTextureSize; ++y)
        {
            auto* const row = reinterpret_cast<uint32_t*>(static_cast<std::byte*>(locked->m_Bits) +
                                                          static_cast<ptrdiff_t>(y) * locked->m_Pitch);
            for (int32_t x = 0; x < kTextureSize; ++x)
            {
                row[x] = ((x + y) % 2 == 0) ? texel : 0xFFFFFFFFu;
            }
        }
        texture.Unlock();
    }

    void MakeMesh(int32_t index)
    {
        Corvath::IVertexBuffer* const buffer =
            m_Graphics.CreateVertexBuffer(kVerticesPerMesh, sizeof(MeshVertex));
        if (buffer == nullptr)
        {
            return;
        }
        void* const memory = buffer->Lock();
        if (memory == nullptr)
        {
            buffer->Release();
            return;
        }
        const auto vertices = TileVertices(0xFF000000u | (static_cast<uint32_t>(index * 97) & 0xFFFFFFu));
        std::memcpy(memory, vertices.data(), sizeof vertices);
        buffer->Unlock();
        Mesh mesh;
        mesh.buffer = buffer;
        mesh.binding.m_VertexType = m_VertexType;
        mesh.binding.m_Streams[0] = buffer;
        const float cellX = 2.0f / kMeshColumns;
        const float cellY = 2.0f / kMeshRows;
        mesh.world = Translation(-1.0f + (static_cast<float>(index % kMeshColumns) + 0.5f) * cellX,
                                 -1.0f + (static_cast<float>(index / kMeshColumns) + 0.5f) * cellY);
        m_Meshes.push_back(mesh);
    }

    Corvath::CDXGraphics& m_Graphics;
    Corvath::IVertexType* m_VertexType = nullptr;
    std::vector<Corvath::ITexture*> m_Textures;
    std::vector<std::unique_ptr<CRenderOptionSet>> m_Materials;
    std::vector<Mesh> m_Meshes;
};

template <void (Scene::*Draw)()> void SceneOnGl(benchmark::State& state)
{
    TimeFramesOnGl<Scene>(state, kWindowSize, [](Scene& scene) { (scene.*Draw)(); });
}

// A steady frame of each path on a recording device.
template <void (Scene::*Draw)()> void PrintFrameCalls(const char* label)
{
    PrintSteadyFrameCalls<Scene>(label, kWindowSize, [](Scene& scene) { (scene.*Draw)(); });
}

void PrintFrameTimes(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    std::printf("\n%d meshes, %d materials interleaved\n", kMeshCount, kMaterialCount);
    PrintFrameCalls<&Scene::DrawUnfiltered>("before filtering (every option sent)");
    PrintFrameCalls<&Scene::DrawFiltered>("after filtering (the engine's setters)");
    const auto filtered = times.find(kFiltered);
    const auto unfiltered = times.find(kUnfiltered);
    if (filtered == times.end() || unfiltered == times.end() || filtered->second.cpu <= 0 ||
        filtered->second.real <= 0)
    {
        return;
    }
    std::printf("unfiltered / filtered per frame: CPU %.2f, real %.2f\n",
                unfiltered->second.cpu / filtered->second.cpu,
                unfiltered->second.real / filtered->second.real);
}

} // namespace

BENCHMARK(SceneOnGl<&Scene::DrawUnfiltered>)->Name(kUnfiltered)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(SceneOnGl<&Scene::DrawFiltered>)->Name(kFiltered)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return RunBenchmarksThenPrint(argc, argv, PrintFrameTimes);
}
