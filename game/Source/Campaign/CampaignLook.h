#pragma once

#include "Graphics/Model.h"
#include "Graphics/OldMaterial.h"
#include "Graphics/Text.h"
#include "Toolbox/CountedPtr.h"

#include <cstdint>
#include <string>

namespace Corvath
{
class CCamera;
class CSpline;
class IGraphics;
class IPixelShader;
class ITexture;
class IVertexShader;
} // namespace Corvath

class CCampaign;
struct SCampaignPath;

// "<0x", the colour in upper-case hexadecimal, ">" and the name: the controlling player's label.
std::string NameLabelText(uint32_t colour, const std::string& name);

// The pixel shader constants of the burning path line, by name.
struct SPathShaderConstant
{
    const char* m_Name;
    float m_Value;
};
inline constexpr SPathShaderConstant kPathShaderConstants[] = {
    {"xScale", 1.0f},       {"yScale", 0.6f},     {"yFade", 0.6f},
    {"wobbleScale", 0.03f}, {"burnSpeed", 0.57f}, {"randomnessRate", 0.24f},
};

// How the campaign map is drawn: its level-node models, the path line's material and shaders, the cursor's
// marker for the editor and the name label over the cursor. The device's resources are made at the first
// frame; any that does not load is left out of the drawing.
class CCampaignLook
{
public:
    static constexpr const char* kLargeNodeMesh = "Data/LevelNode.xmsh";
    static constexpr const char* kSmallNodeMesh = "Data/LevelNodeSmall.xmsh";
    static constexpr const char* kNodeMaterial = "Data/LevelNode.xmat";
    static constexpr const char* kMarkerModel = "Data/Models/Campaign/marker.ms3d";
    static constexpr const char* kPathShader = "Data/path.psh";
    static constexpr float kShipScale = 0.5f;
    static constexpr float kMarkerScale = 1.5f;
    static constexpr float kLabelDrop = -1.5f;
    static constexpr float kLabelWidth = 100.0f;
    static constexpr float kLabelSize = 1.5f;

    explicit CCampaignLook(CCampaign& campaign);
    ~CCampaignLook();
    CCampaignLook(const CCampaignLook&) = delete;
    CCampaignLook& operator=(const CCampaignLook&) = delete;

    void SetNameLabel(const std::string& text);
    // One frame; an editor's camera shows the hidden levels and paths, ghosted objects and the marker.
    void Draw(Corvath::IGraphics& graphics, Corvath::CCamera* editorCamera);
    // Null before the first frame or when the shader does not load.
    const Corvath::IPixelShader* GetPathShader() const { return m_PixelShader; }

private:
    struct SFrame
    {
        Corvath::IGraphics& m_Graphics;
        Corvath::CCamera& m_Camera;
        bool m_Editor;
        float m_FrameTime;
    };

    void MakeDeviceResources(Corvath::IGraphics& graphics);
    void ReleaseDeviceResources();
    void DrawObjects(const SFrame& frame);
    void DrawPaths(const SFrame& frame);
    void DrawPathLine(Corvath::IGraphics& graphics, const SCampaignPath& path);
    void DrawLevelNodes(const SFrame& frame);
    void DrawCursor(const SFrame& frame);
    Corvath::CModel* GetMarkerModel();

    CCampaign& m_Campaign;
    Corvath::CountedPtr<Corvath::CModel> m_LargeNode;
    Corvath::CountedPtr<Corvath::CModel> m_SmallNode;
    Corvath::CountedPtr<Corvath::CModel> m_Marker;
    bool m_DeviceReady = false;
    Corvath::ITexture* m_Noise = nullptr;
    Corvath::ITexture* m_Laser = nullptr;
    Corvath::IVertexShader* m_VertexShader = nullptr;
    Corvath::IPixelShader* m_PixelShader = nullptr;
    Corvath::CSpline* m_Spline = nullptr;
    Corvath::COldMaterial m_PathMaterial;
    Corvath::CountedPtr<Corvath::CText<char>> m_NameLabel;
    std::string m_NameLabelText;
};
