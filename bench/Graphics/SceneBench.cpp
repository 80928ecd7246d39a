// 2,000 meshes (each its own small vertex buffer of four triangles and a vertex binding, placed by its world
// matrix) with three materials held as render option sets of texture, colour operation, cull mode,
// lighting, blending and depth writing. The materials are interleaved, mesh i taking material i mod 3, so
// that every draw changes material and the filtering shows: most options of two materials agree.
//
// Filtered is the engine's normal path: per mesh SetWorldMatrix, the option set's Apply, SetVertexBinding
// and DrawPrimitives, where the setters skip values the render-state record already holds. Unfiltered draws
// the same scene sending every option of the set, the binding and the draw straight to the device on every
// draw, as a device without the record would. Plain GL draws the same scene written by hand. Prints the
// device calls of one steady frame of each engine path (counted on a recording device), the GL calls of a
// steady frame of all three and of the filtered path with every filter switched off, and the time per frame
// of all three on OpenGL, with their ratios.

#include "Graphics/RenderOptionSet.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"

#include "platform/gpu/StateFiltering.h"

#include "BenchGlWindow.h"
#include "BenchGraphics.h"
#include "CallCounts.h"
#include "GlCallCounter.h"
#include "PlainGl.h"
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

// The window is square and the grid is 50 by 40, so a cell is 0.04 by 0.05 in clip space, where
// the window spans 2.
constexpr int32_t kWindowSize = 512;
constexpr int32_t kMeshColumns = 50;
constexpr int32_t kMeshRows = 40;
// Both scenes make this many meshes, 50 * 40 = 2000, and Scene::IsReady compares against it, so a
// change to the grid carries through by itself.
constexpr int32_t kMeshCount = kMeshColumns * kMeshRows;
constexpr int32_t kTrianglesPerMesh = 4;
constexpr int32_t kVerticesPerMesh = 3 * kTrianglesPerMesh;
// CDXGraphics::DrawPrimitives takes the primitive type as a plain number, while the direct path in
// DrawUnfiltered names it through the device's own enumeration.
constexpr int32_t kTriangleList = 4;
constexpr int32_t kTextureSize = 16;
// Sizes kMaterials, and both scenes pick a mesh's material by its index modulo that array's size.
constexpr int32_t kMaterialCount = 3;
// These three names serve twice: the benchmarks are registered under them, and PrintFrameTimes
// looks their times up by them. Using the constants in both places keeps the two in step.
const char* const kFiltered = "FilteredScene";
const char* const kUnfiltered = "UnfilteredScene";
const char* const kPlainGl = "PlainGlScene";

using MeshVertex = TexturedVertex;

// A square tile about the origin as four triangles meeting in its centre.
std::array<MeshVertex, kVerticesPerMesh> TileVertices(uint32_t colour)
{
    // A tile is 0.032 wide, about 8 pixels of the 512, and smaller than the 0.04 by 0.05 cell, so
    // neighbouring tiles never overlap and the drawing order does not affect the picture.
    constexpr float kHalf = 0.016f;
    const MeshVertex centre{0.0f, 0.0f, 0.5f, colour, 0.5f, 0.5f};
    // The corners run clockwise with y pointing up, starting at the lower left. Changing their
    // order would flip the winding and so change which cull mode drops the tile.
    const std::array<MeshVertex, 4> corners = {{{-kHalf, -kHalf, 0.5f, colour, 0.0f, 1.0f},
                                                {-kHalf, kHalf, 0.5f, colour, 0.0f, 0.0f},
                                                {kHalf, kHalf, 0.5f, colour, 1.0f, 0.0f},
                                                {kHalf, -kHalf, 0.5f, colour, 1.0f, 1.0f}}};
    std::array<MeshVertex, kVerticesPerMesh> vertices{};
    for (size_t side = 0; side < corners.size(); ++side)
    {
        vertices[3 * side] = centre;
        vertices[3 * side + 1] = corners[side];
        // The modulo closes the fan: side 3 joins corner 3 to corner 0. Vertices are repeated
        // instead of indexed, which gives 3 * 4 = 12 per tile.
        vertices[3 * side + 2] = corners[(side + 1) % corners.size()];
    }
    return vertices;
}

platform::gpu::Matrix Translation(float x, float y)
{
    platform::gpu::Matrix matrix = platform::gpu::Matrix::Identity();
    // The offset goes into the fourth row, as Direct3D's row-vector convention expects.
    // PlainGlScene uploads the same matrices, so its upload has to respect this layout.
    matrix.At(3, 0) = x;
    matrix.At(3, 1) = y;
    return matrix;
}

// What one material sets; each becomes one option of its set.
struct MaterialSettings
{
    // A 32-bit colour with alpha in the top byte; CheckerTexel alternates it with opaque white.
    uint32_t texel;
    int32_t colorOperation;
    // Direct3D's numbering: 1 culls nothing, 2 culls clockwise faces and 3 culls counter-clockwise
    // ones. PlainGlScene::UseMaterial translates it for GL.
    int32_t cullMode;
    // Becomes an option in the engine's scene; PlainGlScene does not read it.
    bool lighting;
    bool blending;
    int32_t srcBlend;
    int32_t destBlend;
    bool depthWrite;
};

// Going by these rows, the step from material 0 to 1 changes six of the eight options, 1 to 2
// changes all eight, and 2 to 0 changes four: texture, colour operation, cull mode and lighting.
// Editing a row shifts how much the filtering can skip, and with it the printed ratios.
constexpr std::array<MaterialSettings, kMaterialCount> kMaterials = {{
    {0xFFC04040u, platform::gpu::TextureOpModulate, 3, false, false, platform::gpu::BlendOne,
     platform::gpu::BlendZero, true},
    {0x8040C040u, platform::gpu::TextureOpModulate, 1, false, true, platform::gpu::BlendSrcAlpha,
     platform::gpu::BlendInvSrcAlpha, false},
    {0xFF4040C0u, platform::gpu::TextureOpSelectArg1, 2, true, false, platform::gpu::BlendOne,
     platform::gpu::BlendZero, true},
}};

// The texture of a material: its texel checkered with white.
uint32_t CheckerTexel(uint32_t texel, int32_t x, int32_t y)
{
    // Texel (0, 0) has the material's colour, (1, 0) and (0, 1) are white. Both the engine's
    // textures and the plain GL ones are filled through this function, so the two scenes sample
    // the same image.
    return ((x + y) % 2 == 0) ? texel : 0xFFFFFFFFu;
}

uint32_t MeshColour(int32_t index)
{
    // Alpha stays at 0xFF and the index spreads over the lower bytes: mesh 1 gets 0xFF000061. The
    // largest product, 1999 * 97 = 193903, fits the 24-bit mask, so no two meshes share a colour.
    return 0xFF000000u | (static_cast<uint32_t>(index * 97) & 0xFFFFFFu);
}

// Meshes fill the grid's cells row by row.
platform::gpu::Matrix MeshWorld(int32_t index)
{
    const float cellX = 2.0f / kMeshColumns;
    const float cellY = 2.0f / kMeshRows;
    // The remainder gives the column, the integer quotient the row, and the added half moves from
    // the cell's corner to its centre. Mesh 0 lands at (-0.98, -0.975), mesh 51 in column 1 of row
    // 1 at (-0.94, -0.925), and mesh 1999 at (0.98, 0.975).
    return Translation(-1.0f + (static_cast<float>(index % kMeshColumns) + 0.5f) * cellX,
                       -1.0f + (static_cast<float>(index / kMeshColumns) + 0.5f) * cellY);
}

// The parameter type comes from the option itself, so it is not deduced from the argument and
// callers must name Option. If no option comes back, the value is dropped without an error.
template <typename Option> void SetOption(CRenderOptionSet& set, const typename Option::ValueType& value)
{
    if (Option* const option = set.GetOption<Option>(true))
    {
        option->SetValue(value);
    }
}

// The buffer is a plain pointer, so copying a Mesh takes no further reference on it; Scene's
// destructor releases it once per entry of m_Meshes.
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
    // Failures are not reported here. A missing vertex type, texture or buffer leaves the matching
    // member null or list short, and IsReady turns that into false, so call it before drawing.
    explicit Scene(Corvath::CDXGraphics& graphics) : m_Graphics(graphics)
    {
        m_VertexType = graphics.GetVertexType(Corvath::PositionColorTexCoordLayout());
        for (size_t material = 0; material < kMaterials.size(); ++material)
        {
            MakeMaterial(material);
        }
        // Without a vertex type no binding could be filled in, so the loop makes no meshes at all.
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
        // The option sets refer to the textures through their texture options, so they are
        // destroyed before the scene gives up its own texture references.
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
        // The sets need no count of their own, since MakeMaterial adds one set for each texture it
        // adds. Both draw methods index m_Materials modulo the full material count, so a short
        // list would be read past its end.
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
            // Meshes 0, 3, 6 and so on take material 0, so the set applied here always differs
            // from the previous mesh's.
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
        // Fetched once ahead of the loop, since all the meshes share one vertex type. This
        // dereferences m_VertexType, which is another reason to require IsReady first.
        const std::shared_ptr<platform::gpu::VertexDeclaration> declaration = m_VertexType->GetHandle();
        m_Graphics.BeginScene();
        for (size_t index = 0; index < m_Meshes.size(); ++index)
        {
            const Mesh& mesh = m_Meshes[index];
            device.SetTransform(platform::gpu::TransformState::World, mesh.world);
            // A set with all eight options makes twelve device calls per mesh: the world matrix,
            // eight options, the declaration, the stream and the draw. Over 2,000 meshes that is
            // 24,000 calls, besides those of starting, ending and presenting the frame.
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
    // The downcast is unchecked, so the caller must name the class that belongs to the option's
    // id, as the switch in SendToDevice does. Booleans arrive at the device as 0 or 1.
    template <typename Option> static uint32_t ValueOf(const IRenderOption& option)
    {
        return static_cast<uint32_t>(static_cast<const Option&>(option).GetValue());
    }

    // The device call each of the scene's option kinds stands for.
    static void SendToDevice(const IRenderOption& option, Device& device)
    {
        namespace Id = Corvath::RenderOptionId;
        // An option kind without a case is skipped silently. Whoever adds an option in
        // MakeMaterial must add its case here too, or the unfiltered frame will send less than the
        // filtered one asks for.
        switch (option.GetId())
        {
        case Id::kTexture:
        {
            const Corvath::ITexture* const texture =
                static_cast<const Corvath::CROTexture&>(option).GetTexture();
            // An option holding no texture still makes a call, which clears stage 0 instead of
            // leaving the last material's texture bound.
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
        // Stored as soon as it exists, so the destructor releases it whatever happens in the
        // remaining steps.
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
        // Sets are appended in the order of kMaterials, so once IsReady holds, position i here is
        // material i.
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
            // Rows are stepped by the pitch, which counts bytes and may exceed the 16 * 4 = 64
            // bytes of texels in a row. That is why the sum is done on bytes before the cast to
            // texels.
            auto* const row = reinterpret_cast<uint32_t*>(static_cast<std::byte*>(locked->m_Bits) +
                                                          static_cast<ptrdiff_t>(y) * locked->m_Pitch);
            for (int32_t x = 0; x < kTextureSize; ++x)
            {
                row[x] = CheckerTexel(texel, x, y);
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
            // The buffer is not in m_Meshes yet, so the destructor would not find it and it has to
            // be released here.
            buffer->Release();
            return;
        }
        const auto vertices = TileVertices(MeshColour(index));
        // The array's size is exactly the 12 vertices the buffer was created for. The bytes are
        // copied as they are, so MeshVertex must match the layout the vertex type was made from.
        std::memcpy(memory, vertices.data(), sizeof vertices);
        buffer->Unlock();
        Mesh mesh;
        mesh.buffer = buffer;
        mesh.binding.m_VertexType = m_VertexType;
        // Stream 0 is also the one DrawUnfiltered sets by hand, so both paths feed the same buffer
        // to the same slot.
        mesh.binding.m_Streams[0] = buffer;
        mesh.world = MeshWorld(index);
        m_Meshes.push_back(mesh);
    }

    // Held by reference, so the graphics object must outlive the scene, whose destructor still
    // releases objects made from it.
    Corvath::CDXGraphics& m_Graphics;
    Corvath::IVertexType* m_VertexType = nullptr;
    std::vector<Corvath::ITexture*> m_Textures;
    std::vector<std::unique_ptr<CRenderOptionSet>> m_Materials;
    std::vector<Mesh> m_Meshes;
};

// The same scene written by hand in GL on its own window: a program for each colour operation, the
// scene's textures and vertex buffers, and per mesh the world matrix, the material's states where they differ
// from the last mesh's, the vertex buffer and the draw.
class PlainGlScene
{
public:
    explicit PlainGlScene(SDL_Window* window) : m_Context(window)
    {
        // Without a context no GL function may be called, so everything stays at zero and the
        // destructor makes the same check before deleting.
        if (!m_Context.IsOpen())
        {
            return;
        }
        m_ModulateProgram = BuildGlProgram(kPlainVertexSource, kPlainModulateSource);
        m_TextureProgram = BuildGlProgram(kPlainVertexSource, kPlainTextureSource);
        m_VertexArray = MakeTexturedVertexArray();
        for (const MaterialSettings& settings : kMaterials)
        {
            std::vector<uint32_t> texels;
            for (int32_t y = 0; y < kTextureSize; ++y)
            {
                for (int32_t x = 0; x < kTextureSize; ++x)
                {
                    texels.push_back(CheckerTexel(settings.texel, x, y));
                }
            }
            m_Textures.push_back(MakeGlTexture(kTextureSize, texels));
        }
        for (int32_t index = 0; index < kMeshCount; ++index)
        {
            const auto vertices = TileVertices(MeshColour(index));
            GLuint buffer = 0;
            glCreateBuffers(1, &buffer);
            // Immutable storage with no flags: the vertices cannot be mapped or rewritten later,
            // which suits meshes that never change.
            glNamedBufferStorage(buffer, sizeof vertices, vertices.data(), 0);
            m_Buffers.push_back(buffer);
            m_Worlds.push_back(MeshWorld(index));
        }
        glViewport(0, 0, kWindowSize, kWindowSize);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // Direct3D treats clockwise faces as fronts while GL defaults to counter-clockwise, so
        // this is what makes the cull mode translation in UseMaterial hold.
        glFrontFace(GL_CW);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Stays bound for good. DrawFrame swaps the buffer attached to it for each mesh instead of
        // binding another array.
        glBindVertexArray(m_VertexArray);
    }

    PlainGlScene(const PlainGlScene&) = delete;
    PlainGlScene& operator=(const PlainGlScene&) = delete;

    ~PlainGlScene()
    {
        if (!m_Context.IsOpen())
        {
            return;
        }
        glDeleteBuffers(static_cast<GLsizei>(m_Buffers.size()), m_Buffers.data());
        glDeleteTextures(static_cast<GLsizei>(m_Textures.size()), m_Textures.data());
        glDeleteVertexArrays(1, &m_VertexArray);
        glDeleteProgram(m_ModulateProgram);
        glDeleteProgram(m_TextureProgram);
    }

    // Also false when the first frame raises a GL error, so that the loop times real drawing.
    bool IsReady()
    {
        if (!m_Context.IsOpen() || m_ModulateProgram == 0 || m_TextureProgram == 0)
        {
            return false;
        }
        // This frame also gets the one-time work done, such as setting the blend factors, so the
        // frames timed or counted afterwards are steady ones. GL keeps an error flag until it is
        // read, so an error still pending from the constructor is caught as well.
        DrawFrame();
        return glGetError() == GL_NO_ERROR;
    }

    void DrawFrame()
    {
        // Clearing depth obeys the depth mask. The last mesh, 1999, uses material 1, which turns
        // depth writing off, so without this line the next frame's depth clear would do nothing.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_Current = {};
        for (size_t index = 0; index < m_Buffers.size(); ++index)
        {
            UseMaterial(index % kMaterials.size());
            // GL_TRUE makes GL read the sixteen floats row by row, which is how the engine's
            // matrices are laid out. The matrix goes to the program UseMaterial has just chosen,
            // so the order of these two calls matters.
            glProgramUniformMatrix4fv(m_Current.program, 0, 1, GL_TRUE, m_Worlds[index].elements.data());
            glVertexArrayVertexBuffer(m_VertexArray, 0, m_Buffers[index], 0, sizeof(MeshVertex));
            glDrawArrays(GL_TRIANGLES, 0, kVerticesPerMesh);
        }
        m_Context.Swap();
    }

private:
    // The GL states the scene's materials change; culling 0 for none, else the face culled.
    struct GlMaterial
    {
        // The name 0 is never a real program or texture, so a default GlMaterial differs from all
        // of the scene's materials in both fields.
        GLuint program = 0;
        GLuint texture = 0;
        GLenum culledFace = 0;
        bool blending = false;
        bool depthWrite = true;
    };

    // Compares the wanted states with m_Current and calls GL for the differences. The lighting
    // flag and the blend factors of the settings are not consulted.
    void UseMaterial(size_t index)
    {
        const MaterialSettings& settings = kMaterials[index];
        // Any operation other than this one gets the modulating program, so a material with a
        // third kind of operation would need a program of its own.
        const bool textureOnly = settings.colorOperation == platform::gpu::TextureOpSelectArg1;
        // Direct3D's cull modes 2 and 3 cull clockwise and counter-clockwise faces; fronts are clockwise.
        const GlMaterial wanted{textureOnly ? m_TextureProgram : m_ModulateProgram, m_Textures[index],
                                settings.cullMode == 2   ? GLenum{GL_FRONT}
                                : settings.cullMode == 3 ? GLenum{GL_BACK}
                                                         : GLenum{0},
                                settings.blending, settings.depthWrite};
        if (wanted.program != m_Current.program)
        {
            glUseProgram(wanted.program);
        }
        if (wanted.texture != m_Current.texture)
        {
            glBindTextureUnit(0, wanted.texture);
        }
        // Compares whether culling is on, not which face is culled: going from material 2 to 0
        // swaps the face but makes no enable call.
        if ((wanted.culledFace != 0) != (m_Current.culledFace != 0))
        {
            wanted.culledFace != 0 ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        // Checked against m_CulledFace because GL remembers the face while culling is off. In a
        // steady run of three meshes, material 0 sets GL_BACK, material 1 disables culling and
        // leaves the face alone, and material 2 sets GL_FRONT.
        if (wanted.culledFace != 0 && wanted.culledFace != m_CulledFace)
        {
            glCullFace(wanted.culledFace);
            m_CulledFace = wanted.culledFace;
        }
        if (wanted.blending != m_Current.blending)
        {
            wanted.blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        // The factors are set once in the scene's life, which works because a single material
        // blends. A second blending material with other factors would need them compared like the
        // other states.
        if (wanted.blending && !m_BlendFactorsSet)
        {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            m_BlendFactorsSet = true;
        }
        if (wanted.depthWrite != m_Current.depthWrite)
        {
            glDepthMask(wanted.depthWrite ? GL_TRUE : GL_FALSE);
        }
        m_Current = wanted;
    }

    PlainGlContext m_Context;
    GLuint m_ModulateProgram = 0;
    GLuint m_TextureProgram = 0;
    GLuint m_VertexArray = 0;
    std::vector<GLuint> m_Textures;
    std::vector<GLuint> m_Buffers;
    std::vector<platform::gpu::Matrix> m_Worlds;
    GlMaterial m_Current;
    // GL_BACK is GL's initial cull face, so the first mesh needs no call. Unlike m_Current, this
    // and the flag below carry over from frame to frame.
    GLenum m_CulledFace = GL_BACK;
    bool m_BlendFactorsSet = false;
};

void PlainGlSceneLoop(benchmark::State& state)
{
    const BenchGlWindow window(kWindowSize, kWindowSize);
    if (!window.IsOpen())
    {
        state.SkipWithError("no OpenGL window");
        return;
    }
    // Declared after the window, so the scene and its context are destroyed before the window they
    // draw to.
    PlainGlScene scene(window.Get());
    if (!scene.IsReady())
    {
        state.SkipWithError("no OpenGL 4.5 context, no program or a GL error");
        return;
    }
    for (auto _ : state)
    {
        scene.DrawFrame();
    }
}

// The GL calls of a steady plain frame.
GlCallTally PrintPlainFrameGlCalls()
{
    const BenchGlWindow window(kWindowSize, kWindowSize);
    if (!window.IsOpen())
    {
        return {};
    }
    PlainGlScene scene(window.Get());
    if (!scene.IsReady())
    {
        std::printf("plain GL: no OpenGL 4.5 context, no program or a GL error\n");
        return {};
    }
    // IsReady has already drawn one frame, so the one counted here is free of first-time calls.
    const GlCallTally calls = CountGlCalls([&] { scene.DrawFrame(); });
    PrintGlCalls("plain GL, steady frame", calls, kMeshCount);
    return calls;
}

// The draw method is a template argument, so each path gets its own instantiation and the lambda
// needs no capture.
template <void (Scene::*Draw)()> void SceneOnGl(benchmark::State& state)
{
    TimeFramesOnGl<Scene>(state, kWindowSize, [](Scene& scene) { (scene.*Draw)(); });
}

// A steady frame of each path on a recording device (what the GL device is asked to do), then on OpenGL
// (what it asks of GL).
template <void (Scene::*Draw)()> GlCallTally PrintFrameCalls(const char* label, const char* glLabel)
{
    const auto drawFrame = [](Scene& scene) { (scene.*Draw)(); };
    // The recording device's counts are printed and dropped; the GL tally alone is returned, for
    // the ratios in PrintFrameTimes.
    PrintSteadyFrameCalls<Scene>(label, kWindowSize, drawFrame);
    return PrintSteadyFrameGlCalls<Scene>(glLabel, kWindowSize, kMeshCount, drawFrame);
}

void PrintRatio(const char* label, double numerator, double denominator)
{
    // A zero on either side means something was not measured, so the line is left out instead of
    // printing a division by zero or a meaningless 0.00.
    if (numerator > 0 && denominator > 0)
    {
        std::printf("%s: %.2f\n", label, numerator / denominator);
    }
}

void PrintFrameTimes(const std::map<std::string, TimeKeepingReporter::Times>& times)
{
    std::printf("\n%d meshes, %d materials interleaved\n", kMeshCount, kMaterialCount);
    const GlCallTally unfiltered = PrintFrameCalls<&Scene::DrawUnfiltered>(
        "before filtering (every option sent)", "before filtering, on GL");
    const GlCallTally filtered =
        PrintFrameCalls<&Scene::DrawFiltered>("after filtering (the engine's setters)", "engine on GL");
    // The switch is global and not tied to a scene, so the filtered tally above must be taken
    // before it. It is turned back on after this one measurement, whose tally enters no ratio.
    platform::gpu::SetStateFiltering(false);
    PrintSteadyFrameGlCalls<Scene>("engine on GL, every filter off", kWindowSize, kMeshCount,
                                   [](Scene& scene) { scene.DrawFiltered(); });
    platform::gpu::SetStateFiltering(true);
    const GlCallTally plain = PrintPlainFrameGlCalls();
    PrintRatio("engine / plain GL calls per frame", static_cast<double>(filtered.total),
               static_cast<double>(plain.total));
    PrintRatio("unfiltered / plain GL calls per frame", static_cast<double>(unfiltered.total),
               static_cast<double>(plain.total));
    const auto time = [&times](const char* name)
    {
        const auto found = times.find(name);
        // A benchmark that did not run, for example because a command-line filter left it out,
        // yields empty times, and PrintRatio then drops its lines.
        return found != times.end() ? found->second : TimeKeepingReporter::Times{};
    };
    // Above 1 means the filtering saves time. In the engine to plain GL ratios below, above 1
    // means the engine costs more than the handwritten scene.
    PrintRatio("unfiltered / filtered per frame, CPU", time(kUnfiltered).cpu, time(kFiltered).cpu);
    PrintRatio("unfiltered / filtered per frame, real", time(kUnfiltered).real, time(kFiltered).real);
    PrintRatio("engine / plain GL per frame, CPU", time(kFiltered).cpu, time(kPlainGl).cpu);
    PrintRatio("engine / plain GL per frame, real", time(kFiltered).real, time(kPlainGl).real);
}

} // namespace

// The three share one time unit and a minimum of one second of running, so their times can be
// divided by each other directly.
BENCHMARK(PlainGlSceneLoop)->Name(kPlainGl)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(SceneOnGl<&Scene::DrawUnfiltered>)->Name(kUnfiltered)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(SceneOnGl<&Scene::DrawFiltered>)->Name(kFiltered)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    // The benchmarks run first, and PrintFrameTimes then receives their times by name and makes
    // its own call counts, outside the timed loops.
    return RunBenchmarksThenPrint(argc, argv, PrintFrameTimes);
}
