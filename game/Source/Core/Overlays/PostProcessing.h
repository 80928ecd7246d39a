#pragma once

#include <cstdint>

namespace Corvath
{
class IGraphics;
class IPixelShader;
class ITexture;
class IVertexBuffer;
class IVertexShader;
class IVertexType;
} // namespace Corvath

// The frame's outline effect: world objects draw their highlights into the first render target with the
// shared glow shader pair; after the state has drawn, an edge pass turns them into outlines in the second
// target and a blur pass lays those over the frame.
class CPostProcessing
{
public:
    CPostProcessing() = default;
    ~CPostProcessing();
    CPostProcessing(const CPostProcessing&) = delete;
    CPostProcessing& operator=(const CPostProcessing&) = delete;

    // The two render targets in that size; false when either cannot be made.
    bool CreateTargets(Corvath::IGraphics& graphics, int32_t width, int32_t height);
    void ReleaseTargets();
    // The four shaders and the full-screen quad; a shader that does not load is logged and its pass skipped.
    void LoadShaders(Corvath::IGraphics& graphics);
    void Release();

    bool HasTargets() const { return m_Targets[0] != nullptr && m_Targets[1] != nullptr; }
    // Each render target cleared to transparent black; the back buffer is the target afterwards.
    void ClearTargets(Corvath::IGraphics& graphics) const;
    // The edge and blur passes over the frame drawn so far.
    void Run(Corvath::IGraphics& graphics) const;

    Corvath::ITexture* GetTarget(int index) const { return m_Targets[index]; }
    // The shared pair with which objects draw into the first render target.
    Corvath::IVertexShader* GetFullScreenShader() const { return m_FullScreen; }
    Corvath::IPixelShader* GetGlowShader() const { return m_Glow; }

private:
    void DrawPass(Corvath::IGraphics& graphics, Corvath::IPixelShader* pixelShader, Corvath::ITexture* source,
                  Corvath::ITexture* destination, float texelWidth, float texelHeight) const;
    bool HasPasses() const;

    Corvath::ITexture* m_Targets[2] = {nullptr, nullptr};
    Corvath::IVertexShader* m_FullScreen = nullptr;
    Corvath::IPixelShader* m_Glow = nullptr;
    Corvath::IPixelShader* m_Sobel = nullptr;
    Corvath::IPixelShader* m_Blur = nullptr;
    Corvath::IVertexType* m_QuadType = nullptr;
    Corvath::IVertexBuffer* m_Quad = nullptr;
};
