/*
 * Owns the outline effect's two render targets, its shaders and a full-screen quad, and runs the
 * two passes that put the outlines on the frame. For each frame the targets are cleared first,
 * objects then draw into target 0, and Run goes from target 0 to target 1 and from there to the
 * back buffer. Resources are held as raw pointers, with null meaning absent; Run checks them
 * through HasPasses and does nothing unless everything it needs is there. The targets can be
 * recreated on their own, for instance for another size, without reloading the shaders.
 */
#include "Core/Overlays/PostProcessing.h"

#include "Graphics/Camera.h"
#include "Graphics/Graphics.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "Graphics/VertexBuffer.h"
#include "Graphics/VertexType.h"
#include "Toolbox/Log.h"

#include "platform/gpu/PrimitiveType.h"

#include <algorithm>
#include <iterator>

namespace
{
const Corvath::LogSource kLog{0x111, "Source/Core/Overlays/PostProcessing"};

// A vertex of the full-screen quad: position, colour and two equal texture-coordinate pairs.
struct SQuadVertex
{
    float x, y, z;
    uint32_t colour;
    float u0, v0, u1, v1;
};

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// In triangle strip order: top-left, top-right, bottom-left, bottom-right. The texture's v grows
// downwards, so y 1 goes with v 0.
constexpr SQuadVertex kQuad[] = {
    {-1.0f, 1.0f, 1.0f, kWhite, 0.0f, 0.0f, 0.0f, 0.0f},
    {1.0f, 1.0f, 1.0f, kWhite, 1.0f, 0.0f, 1.0f, 0.0f},
    {-1.0f, -1.0f, 1.0f, kWhite, 0.0f, 1.0f, 0.0f, 1.0f},
    {1.0f, -1.0f, 1.0f, kWhite, 1.0f, 1.0f, 1.0f, 1.0f},
};

const Corvath::SVertexDeclaration& QuadDeclaration()
{
    // The second number of each element is its byte offset in SQuadVertex: 12 after three floats,
    // 16 after the colour, 24 after the first coordinate pair. A change to the struct has to be
    // made here too.
    static const Corvath::SVertexDeclaration declaration{
        {{0, 0, Corvath::kVertexFloat3, Corvath::kVertexPosition, 0},
         {0, 12, Corvath::kVertexColor, Corvath::kVertexColorUsage, 0},
         {0, 16, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 0},
         {0, 24, Corvath::kVertexFloat2, Corvath::kVertexTexCoord, 1}}};
    return declaration;
}

constexpr int32_t kCullNone = 1;
constexpr int32_t kFilterLinear = 2;
constexpr int32_t kBlendSourceAlpha = 5;
constexpr int32_t kBlendInverseSourceAlpha = 6;

// Takes the pointer by reference so that the member itself becomes null. That makes a repeated
// release harmless, such as the destructor's after an explicit Release.
template <typename Resource> void ReleaseAndClear(Resource*& resource)
{
    if (resource != nullptr)
    {
        resource->Release();
        resource = nullptr;
    }
}

// Passes the shader through, null included, so that it can wrap the assignment. Each failure is
// logged from the same line here, and the file name tells them apart.
template <typename Shader> Shader* Logged(Shader* shader, const char* fileName)
{
    if (shader == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to load shader %s", fileName);
    }
    return shader;
}

// Row by column, so the order of the arguments matters.
platform::gpu::Matrix Multiply(const platform::gpu::Matrix& a, const platform::gpu::Matrix& b)
{
    platform::gpu::Matrix product{};
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += a.At(row, k) * b.At(k, column);
            }
            product.At(row, column) = sum;
        }
    }
    return product;
}
} // namespace

CPostProcessing::~CPostProcessing()
{
    Release();
}

bool CPostProcessing::CreateTargets(Corvath::IGraphics& graphics, const int32_t width, const int32_t height)
{
    // The old pair goes first, so this can be called again for a new size.
    ReleaseTargets();
    for (Corvath::ITexture*& target : m_Targets)
    {
        target = graphics.CreateTexture(width, height, 1, true, false);
    }
    if (!HasTargets())
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Failed to create the %dx%d render targets", width, height);
        // Keeps both or neither: CGlowTarget::IsReady looks at the first target alone and would
        // accept a lone one whose contents no pass would ever show.
        ReleaseTargets();
        return false;
    }
    return true;
}

void CPostProcessing::ReleaseTargets()
{
    for (Corvath::ITexture*& target : m_Targets)
    {
        ReleaseAndClear(target);
    }
}

// Assigns over the members without releasing what they hold, so call it on a fresh object or after
// Release.
void CPostProcessing::LoadShaders(Corvath::IGraphics& graphics)
{
    m_FullScreen = Logged(graphics.CreateVertexShader("Data/explosion.vs", "main"), "Data/explosion.vs");
    m_Glow = Logged(graphics.CreatePixelShader("Data/glow.psh", "main"), "Data/glow.psh");
    m_Sobel = Logged(graphics.CreatePixelShader("Data/sobel.psh", "main"), "Data/sobel.psh");
    m_Blur = Logged(graphics.CreatePixelShader("Data/blur.psh", "main"), "Data/blur.psh");
    m_QuadType = graphics.GetVertexType(QuadDeclaration());
    m_Quad = graphics.CreateVertexBuffer(static_cast<int32_t>(std::size(kQuad)), sizeof(SQuadVertex));
    if (m_Quad == nullptr)
    {
        // Without the quad HasPasses stays false and Run draws nothing.
        return;
    }
    if (void* const memory = m_Quad->Lock())
    {
        std::copy(std::begin(kQuad), std::end(kQuad), static_cast<SQuadVertex*>(memory));
        m_Quad->Unlock();
    }
}

void CPostProcessing::Release()
{
    ReleaseAndClear(m_FullScreen);
    ReleaseAndClear(m_Glow);
    ReleaseAndClear(m_Sobel);
    ReleaseAndClear(m_Blur);
    ReleaseTargets();
    ReleaseAndClear(m_Quad);
    ReleaseAndClear(m_QuadType);
}

void CPostProcessing::ClearTargets(Corvath::IGraphics& graphics) const
{
    for (Corvath::ITexture* const target : m_Targets)
    {
        // A missing target has to be skipped, because setting null selects the back buffer and the
        // clear would wipe that instead.
        if (target != nullptr)
        {
            graphics.SetRenderTarget(0, target);
            graphics.Clear(0x00000000u);
        }
    }
    graphics.SetRenderTarget(0, nullptr);
}

bool CPostProcessing::HasPasses() const
{
    // One missing shader of these stops both passes, as the blur has nothing to show without the
    // edges. The glow shader is not asked for here, since only the objects' own drawing uses it.
    return HasTargets() && m_FullScreen != nullptr && m_Sobel != nullptr && m_Blur != nullptr &&
           m_QuadType != nullptr && m_Quad != nullptr;
}

void CPostProcessing::Run(Corvath::IGraphics& graphics) const
{
    if (!HasPasses())
    {
        return;
    }
    graphics.SetDepthEnable(false);
    graphics.SetDepthWriteEnable(false);
    graphics.SetCullMode(kCullNone);
    graphics.SetLightingEnable(false);
    // Blending is on for both passes. The second needs it to lay the outlines over the frame; the
    // first blends into target 1, which therefore has to be cleared beforehand.
    graphics.SetAlphaBlendEnable(true);
    graphics.SetSrcBlend(kBlendSourceAlpha);
    graphics.SetDestBlend(kBlendInverseSourceAlpha);
    // Both matrices must be set before the product below is formed, which reads the world matrix
    // back.
    graphics.SetWorldMatrix(platform::gpu::Matrix::Identity());
    graphics.SetViewMatrix(platform::gpu::Matrix::Identity());
    graphics.SetVertexType(m_QuadType);
    graphics.SetStreamSource(0, m_Quad);
    // World and view are identity now: the product is the projection.
    const platform::gpu::Matrix wvp = Multiply(graphics.GetWorldMatrix(), graphics.GetCamera().Projection());
    m_FullScreen->SetMatrixConstantByName("wvp", wvp);
    graphics.SetVertexShader(m_FullScreen);

    const auto width = static_cast<float>(graphics.GetWidth());
    const auto height = static_cast<float>(graphics.GetHeight());
    // The edge pass steps two pixels and the blur one: at a width of 1280 that is 0.0015625 and
    // 0.00078125 in texture coordinates.
    DrawPass(graphics, m_Sobel, m_Targets[0], m_Targets[1], 2.0f / width, 2.0f / height);
    DrawPass(graphics, m_Blur, m_Targets[1], nullptr, 1.0f / width, 1.0f / height);

    // Unbinding the texture leaves target 1 free to be drawn into next frame. The depth, culling,
    // lighting and blending states and the world and view matrices stay as set above, so later
    // drawing has to set its own.
    graphics.SetVertexShader(nullptr);
    graphics.SetPixelShader(nullptr);
    graphics.SetTexture(0, nullptr);
}

// Relies on Run having bound the quad, its vertex type and the vertex shader. A null destination
// is the back buffer.
void CPostProcessing::DrawPass(Corvath::IGraphics& graphics, Corvath::IPixelShader* const pixelShader,
                               Corvath::ITexture* const source, Corvath::ITexture* const destination,
                               const float texelWidth, const float texelHeight) const
{
    pixelShader->SetFloatConstantByName("tx", texelWidth);
    pixelShader->SetFloatConstantByName("ty", texelHeight);
    graphics.SetPixelShader(pixelShader);
    // The destination changes before the source is bound: in the blur pass the source is the
    // target just drawn into, and it must not be both at once.
    graphics.SetRenderTarget(0, destination);
    graphics.SetTexture(0, source);
    graphics.SetTextureMinFilter(0, kFilterLinear);
    graphics.SetTextureMagFilter(0, kFilterLinear);
    graphics.SetTextureMipFilter(0, kFilterLinear);
    // Two strip triangles use the quad's four vertices.
    graphics.DrawPrimitives(static_cast<int32_t>(platform::gpu::PrimitiveType::TriangleStrip), 0, 2);
}
