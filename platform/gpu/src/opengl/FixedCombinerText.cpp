/*
 * Writes the GLSL text for one fixed-function texture stage. StageCombinerSource opens a block,
 * samples the texture into texel, has CombineHalf compute colour and alpha separately, and then
 * stores both in current for the next stage. The surrounding shader must already declare current,
 * qt_Diffuse, qt_Specular and the uniforms and inputs named here. Because the stage's variables
 * live in a block of their own, their names can repeat from stage to stage.
 */
#include "FixedCombinerText.h"

#include "FixedFunctionShaders.h"

#include "platform/gpu/TextureStageState.h"

#include <string_view>

namespace platform::gpu
{

namespace
{
// One half of a stage: the colour works on .rgb, the alpha on .a of the same arguments.
struct Half
{
    // The name is both the result variable and the prefix of the argument variables, so the two
    // halves do not clash inside the block.
    const char* name;    // "color" or "alpha"
    const char* channel; // ".rgb" or ".a"
    uint8_t operation;
    uint8_t arguments[3]; // arguments 0, 1 and 2
};

std::string SourceExpression(uint8_t argument, uint32_t stage)
{
    // The mask strips the modifier flags, which ArgumentExpression applies afterwards.
    switch (argument & TextureArgSelectMask)
    {
    case TextureArgDiffuse:
        return "qt_Diffuse";
    case TextureArgCurrent:
        return "current";
    case TextureArgTexture:
        return "texel";
    case TextureArgTFactor:
        return fixed_uniform::kTextureFactor;
    case TextureArgSpecular:
        return "qt_Specular";
    case TextureArgConstant:
        return std::string(fixed_uniform::kStageConstants) + "[" + std::to_string(stage) + "]";
    default:
        // The temporary register, which nothing here writes, holds zero.
        return "vec4(0.0)";
    }
}

std::string ArgumentExpression(uint8_t argument, uint32_t stage)
{
    // Modifiers wrap the source text: a texture argument with both flags becomes (vec4(1.0) -
    // texel.aaaa).
    std::string expression = SourceExpression(argument, stage);
    if ((argument & TextureArgAlphaReplicate) != 0)
    {
        expression += ".aaaa";
    }
    if ((argument & TextureArgComplement) != 0)
    {
        expression = std::string("(vec4(1.0) - ") + expression + ")";
    }
    return expression;
}

bool ReadsArgument0(uint8_t operation)
{
    return operation == TextureOpMultiplyAdd || operation == TextureOpLerp;
}

bool ReadsArgument2(uint8_t operation)
{
    // True for operations that OperationExpression does not support as well, but CombineHalf
    // declares no arguments for those.
    return operation != TextureOpSelectArg1;
}

// Names the stage's argument n of the half, as declared by DeclareArguments: colorArg1, alphaArg2, ...
std::string ArgumentName(const Half& half, int number)
{
    return std::string(half.name) + "Arg" + std::to_string(number);
}

void DeclareArguments(const Half& half, uint32_t stage, std::string& source)
{
    for (int number = 0; number < 3; ++number)
    {
        // Argument 1 is declared even for SelectArg2, which does not use it. An operation that
        // newly reads argument 0 must be added to ReadsArgument0, or the shader text would name an
        // undeclared variable.
        const bool used = number == 1 || (number == 0 && ReadsArgument0(half.operation)) ||
                          (number == 2 && ReadsArgument2(half.operation));
        if (used)
        {
            source += "        vec4 ";
            source += ArgumentName(half, number);
            source += " = ";
            source += ArgumentExpression(half.arguments[number], stage);
            source += ";\n";
        }
    }
}

std::string Mix(const std::string& from, const std::string& to, const std::string& weight)
{
    return std::string("mix(") + from + ", " + to + ", " + weight + ")";
}

// Direct3D's formula for the operation on the half's channels; empty for an operation that keeps the
// current value.
std::string OperationExpression(const Half& half)
{
    // Not const, so that returning one of them moves it.
    std::string a0 = ArgumentName(half, 0) + half.channel;
    // These are just pieces of text; building a name here does not declare the variable.
    std::string a1 = ArgumentName(half, 1) + half.channel;
    std::string a2 = ArgumentName(half, 2) + half.channel;
    // The colour half needs this scalar for operations that mix argument 1's alpha into its
    // colour.
    const std::string alpha1 = ArgumentName(half, 1) + ".a";
    switch (half.operation)
    {
    case TextureOpSelectArg1:
        return a1;
    case TextureOpSelectArg2:
        return a2;
    case TextureOpModulate:
        return a1 + " * " + a2;
    case TextureOpModulate2x:
        return std::string("2.0 * ") + a1 + " * " + a2;
    case TextureOpModulate4x:
        return std::string("4.0 * ") + a1 + " * " + a2;
    case TextureOpAdd:
        return a1 + " + " + a2;
    case TextureOpAddSigned:
        return a1 + " + " + a2 + " - 0.5";
    case TextureOpAddSigned2x:
        return std::string("2.0 * (") + a1 + " + " + a2 + " - 0.5)";
    case TextureOpSubtract:
        return a1 + " - " + a2;
    case TextureOpAddSmooth:
        return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    case TextureOpBlendDiffuseAlpha:
        // The weight belongs to argument 1: at a diffuse alpha of 0.25 the result is a quarter of
        // argument 1 and three quarters of argument 2.
        return Mix(a2, a1, "qt_Diffuse.a");
    case TextureOpBlendTextureAlpha:
        return Mix(a2, a1, "texel.a");
    case TextureOpBlendFactorAlpha:
        return Mix(a2, a1, std::string(fixed_uniform::kTextureFactor) + ".a");
    // Argument 1 is added unscaled, as its colour is taken to be multiplied by its alpha already.
    case TextureOpBlendTextureAlphaPm:
        return a1 + " + " + a2 + " * (1.0 - texel.a)";
    case TextureOpBlendCurrentAlpha:
        return Mix(a2, a1, "current.a");
    case TextureOpModulateAlphaAddColor:
        return a1 + " + " + alpha1 + " * " + a2;
    case TextureOpModulateColorAddAlpha:
        return a1 + " * " + a2 + " + " + alpha1;
    case TextureOpModulateInvAlphaAddColor:
        return a1 + " + (1.0 - " + alpha1 + ") * " + a2;
    case TextureOpModulateInvColorAddAlpha:
        return std::string("(1.0 - ") + a1 + ") * " + a2 + " + " + alpha1;
    case TextureOpDotProduct3:
    {
        const std::string first = ArgumentName(half, 1);
        const std::string second = ArgumentName(half, 2);
        // Moves the components from 0..1 to a signed range around zero. Two arguments of (0.5,
        // 0.5, 1.0) give 4 * 0.25 = 1.
        const std::string product =
            std::string("4.0 * dot(") + first + ".rgb - 0.5, " + second + ".rgb - 0.5)";
        // The product is a scalar, so the colour half spreads it over a vec3 while the alpha half
        // takes it as it is.
        return std::string_view(half.channel) == ".a" ? product : std::string("vec3(") + product + ")";
    }
    case TextureOpMultiplyAdd:
        return a0 + " + " + a1 + " * " + a2;
    case TextureOpLerp:
        return Mix(a2, a1, a0);
    default:
        // Premodulation and bump mapping perturb other stages' inputs, which is not emulated: the stage
        // passes the current value on.
        return {};
    }
}

void CombineHalf(const Half& half, const char* type, uint32_t stage, std::string& source)
{
    std::string expression = OperationExpression(half);
    // An empty expression means the half passes the current value on, so no argument variables are
    // written for it.
    if (expression.empty())
    {
        expression = std::string("current") + half.channel;
    }
    else
    {
        // The declarations go into the text before the statement that uses them, as GLSL requires.
        DeclareArguments(half, stage, source);
    }
    source += "        ";
    source += type;
    source += " ";
    source += half.name;
    source += " = ";
    source += expression;
    source += ";\n";
}

void SampleTexture(const FixedStageKey& key, uint32_t stage, std::string& source)
{
    source += "        vec4 texel = ";
    // Without a texture the texel is opaque white, so modulating with it leaves the other argument
    // unchanged.
    if (key.texture == StageTexture::None)
    {
        source += "vec4(1.0);\n";
        return;
    }
    source += "texture(qt_Texture";
    source += std::to_string(stage);
    source += ", qt_TexCoord";
    // The coordinate set comes from the key and may differ from the stage: stage 1 can sample
    // qt_Texture1 with qt_TexCoord0.
    source += std::to_string(key.texCoordIndex);
    // A volume texture needs three coordinates; other textures are sampled with two.
    source += key.texture == StageTexture::Volume ? ".xyz);\n" : ".xy);\n";
}
} // namespace

std::string StageCombinerSource(const FixedStageKey& key, uint32_t stage)
{
    const Half color{"color", ".rgb", key.colorOp, {key.colorArg0, key.colorArg1, key.colorArg2}};
    // The dot product of the colour half fills the alpha as well.
    const bool dotProduct = key.colorOp == TextureOpDotProduct3;
    // For a dot product the alpha half takes over the colour operation and its arguments, and the
    // key's own alpha settings are ignored. Its name stays alpha, so its arguments are declared
    // again as alphaArg1 and alphaArg2.
    const Half alpha{"alpha",
                     ".a",
                     dotProduct ? key.colorOp : key.alphaOp,
                     {dotProduct ? key.colorArg0 : key.alphaArg0, dotProduct ? key.colorArg1 : key.alphaArg1,
                      dotProduct ? key.colorArg2 : key.alphaArg2}};
    std::string source = "    // stage ";
    source += std::to_string(stage);
    source += "\n    {\n";
    // Sampling comes first because the arguments and blend weights of both halves may refer to
    // texel.
    SampleTexture(key, stage, source);
    CombineHalf(color, "vec3", stage, source);
    CombineHalf(alpha, "float", stage, source);
    // Both halves read the previous stage's result, so the new value replaces it only once both are made.
    source += "        current = clamp(vec4(color, alpha), 0.0, 1.0);\n    }\n";
    // The clamp written above limits what the next stage receives: doubling 0.8 * 0.8 gives 1.28,
    // which is passed on as 1.0.
    return source;
}

} // namespace platform::gpu
