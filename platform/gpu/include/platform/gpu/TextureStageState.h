#pragma once

#include <cstdint>

namespace platform::gpu
{

// Texture-stage states of the fixed-function colour combiner, with Direct3D's numbers.
enum class TextureStageState : uint32_t
{
    ColorOp = 1,         // TextureOp; default TextureOpModulate on stage 0, TextureOpDisable on the others
    ColorArg1 = 2,       // TextureArg; default TextureArgTexture
    ColorArg2 = 3,       // TextureArg; default TextureArgCurrent
    AlphaOp = 4,         // TextureOp; default TextureOpSelectArg1 on stage 0, TextureOpDisable on the others
    AlphaArg1 = 5,       // TextureArg; default TextureArgTexture
    AlphaArg2 = 6,       // TextureArg; default TextureArgCurrent
    BumpEnvMat00 = 7,    // float; default 0
    BumpEnvMat01 = 8,    // float; default 0
    BumpEnvMat10 = 9,    // float; default 0
    BumpEnvMat11 = 10,   // float; default 0
    TexCoordIndex = 11,  // which texture coordinate of the vertex the stage reads; default the stage's number
    BumpEnvLScale = 22,  // float; default 0
    BumpEnvLOffset = 23, // float; default 0
    TextureTransformFlags = 24, // default 0 (no texture transform)
    ColorArg0 = 26,             // TextureArg; default TextureArgCurrent
    AlphaArg0 = 27,             // TextureArg; default TextureArgCurrent
    Constant = 32,              // Color; default 0
};

enum TextureOp : uint32_t
{
    TextureOpDisable = 1,
    TextureOpSelectArg1 = 2,
    TextureOpSelectArg2 = 3,
    TextureOpModulate = 4,
    TextureOpModulate2x = 5,
    TextureOpModulate4x = 6,
    TextureOpAdd = 7,
    TextureOpAddSigned = 8,
    TextureOpAddSigned2x = 9,
    TextureOpSubtract = 10,
    TextureOpAddSmooth = 11,
    TextureOpBlendDiffuseAlpha = 12,
    TextureOpBlendTextureAlpha = 13,
    TextureOpBlendFactorAlpha = 14,
    TextureOpBlendTextureAlphaPm = 15,
    TextureOpBlendCurrentAlpha = 16,
    TextureOpPremodulate = 17,
    TextureOpModulateAlphaAddColor = 18,
    TextureOpModulateColorAddAlpha = 19,
    TextureOpModulateInvAlphaAddColor = 20,
    TextureOpModulateInvColorAddAlpha = 21,
    TextureOpBumpEnvMap = 22,
    TextureOpBumpEnvMapLuminance = 23,
    TextureOpDotProduct3 = 24,
    TextureOpMultiplyAdd = 25,
    TextureOpLerp = 26,
};

// A combiner argument: a source in the low four bits, optionally with the modifier bits.
enum TextureArg : uint32_t
{
    TextureArgDiffuse = 0,
    TextureArgCurrent = 1,
    TextureArgTexture = 2,
    TextureArgTFactor = 3,
    TextureArgSpecular = 4,
    TextureArgConstant = 6,
    TextureArgSelectMask = 0x0F,
    TextureArgComplement = 0x10,     // 1 − the source
    TextureArgAlphaReplicate = 0x20, // the source's alpha in all four channels
};

} // namespace platform::gpu
