#pragma once

#include <bit>
#include <cstdint>

namespace platform::gpu
{

// Render states with Direct3D's numbers. Values are 32-bit numbers from the value sets below; float states
// carry the float's bits (FloatBits).
enum class RenderState : uint32_t
{
    ZEnable = 7,                  // ZBuffer; default ZBufferOn
    FillMode = 8,                 // Fill; default FillSolid
    ShadeMode = 9,                // Shade; default ShadeGouraud
    ZWriteEnable = 14,            // bool; default true
    AlphaTestEnable = 15,         // bool; default false
    SrcBlend = 19,                // Blend; default BlendOne
    DestBlend = 20,               // Blend; default BlendZero
    CullMode = 22,                // Cull; default CullCounterClockwise
    ZFunc = 23,                   // Compare; default CompareLessEqual
    AlphaRef = 24,                // 0 to 255; default 0
    AlphaFunc = 25,               // Compare; default CompareAlways
    DitherEnable = 26,            // bool; default false
    AlphaBlendEnable = 27,        // bool; default false
    FogEnable = 28,               // bool; default false
    SpecularEnable = 29,          // bool; default false
    FogColor = 34,                // Color; default 0
    FogTableMode = 35,            // Fog; default FogNone
    FogStart = 36,                // float; default 0
    FogEnd = 37,                  // float; default 1
    FogDensity = 38,              // float; default 1
    StencilEnable = 52,           // bool; default false
    StencilFail = 53,             // StencilOp; default StencilOpKeep
    StencilZFail = 54,            // StencilOp; default StencilOpKeep
    StencilPass = 55,             // StencilOp; default StencilOpKeep
    StencilFunc = 56,             // Compare; default CompareAlways
    StencilRef = 57,              // default 0
    StencilMask = 58,             // default 0xFFFFFFFF
    StencilWriteMask = 59,        // default 0xFFFFFFFF
    TextureFactor = 60,           // Color; default 0xFFFFFFFF
    Clipping = 136,               // bool; default true
    Lighting = 137,               // bool; default true
    Ambient = 139,                // Color; default 0
    ColorVertex = 141,            // bool; default true
    NormalizeNormals = 143,       // bool; default false
    DiffuseMaterialSource = 145,  // MaterialSource; default MaterialSourceColor1
    SpecularMaterialSource = 146, // MaterialSource; default MaterialSourceColor2
    AmbientMaterialSource = 147,  // MaterialSource; default MaterialSourceMaterial
    EmissiveMaterialSource = 148, // MaterialSource; default MaterialSourceMaterial
    ClipPlaneEnable = 152,        // bit n enables clip plane n; default 0
    PointSize = 154,              // float; default 1
    PointSizeMin = 155,           // float; default 1
    PointSizeMax = 166,           // float; default 64
    ColorWriteEnable = 168,       // ColorWrite bits; default all four
    BlendOp = 171,                // BlendOperation; default BlendOpAdd
    ScissorTestEnable = 174,      // bool; default false
    AntialiasedLineEnable = 176,  // bool; default false
    BlendFactor = 193,            // Color; default 0xFFFFFFFF
};

enum ZBuffer : uint32_t
{
    ZBufferOff = 0,
    ZBufferOn = 1,
};

enum Fill : uint32_t
{
    FillPoint = 1,
    FillWireframe = 2,
    FillSolid = 3,
};

enum Shade : uint32_t
{
    ShadeFlat = 1,
    ShadeGouraud = 2,
};

// Which faces are culled, by their winding on screen; clockwise faces are the front faces.
enum Cull : uint32_t
{
    CullNone = 1,
    CullClockwise = 2,
    CullCounterClockwise = 3,
};

enum Compare : uint32_t
{
    CompareNever = 1,
    CompareLess = 2,
    CompareEqual = 3,
    CompareLessEqual = 4,
    CompareGreater = 5,
    CompareNotEqual = 6,
    CompareGreaterEqual = 7,
    CompareAlways = 8,
};

enum Blend : uint32_t
{
    BlendZero = 1,
    BlendOne = 2,
    BlendSrcColor = 3,
    BlendInvSrcColor = 4,
    BlendSrcAlpha = 5,
    BlendInvSrcAlpha = 6,
    BlendDestAlpha = 7,
    BlendInvDestAlpha = 8,
    BlendDestColor = 9,
    BlendInvDestColor = 10,
    BlendSrcAlphaSat = 11,
    BlendBlendFactor = 14,
    BlendInvBlendFactor = 15,
};

enum BlendOperation : uint32_t
{
    BlendOpAdd = 1,
    BlendOpSubtract = 2,
    BlendOpRevSubtract = 3,
    BlendOpMin = 4,
    BlendOpMax = 5,
};

enum StencilOp : uint32_t
{
    StencilOpKeep = 1,
    StencilOpZero = 2,
    StencilOpReplace = 3,
    StencilOpIncrSat = 4,
    StencilOpDecrSat = 5,
    StencilOpInvert = 6,
    StencilOpIncr = 7,
    StencilOpDecr = 8,
};

enum Fog : uint32_t
{
    FogNone = 0,
    FogExp = 1,
    FogExp2 = 2,
    FogLinear = 3,
};

enum MaterialSource : uint32_t
{
    MaterialSourceMaterial = 0,
    MaterialSourceColor1 = 1,
    MaterialSourceColor2 = 2,
};

enum ColorWrite : uint32_t
{
    ColorWriteRed = 1,
    ColorWriteGreen = 2,
    ColorWriteBlue = 4,
    ColorWriteAlpha = 8,
    ColorWriteAll = 15,
};

constexpr uint32_t FloatBits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

constexpr float FloatFromBits(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

} // namespace platform::gpu
