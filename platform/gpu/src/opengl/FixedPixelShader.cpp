#include "FixedFunctionShaders.h"
#include "GlslText.h"

#include "platform/gpu/ShaderInterface.h"

#include <optional>

namespace platform::gpu
{

namespace
{
bool Samples(const FixedStageKey& stage)
{
    return stage.texture != StageTexture::None;
}

void DeclareInputs(const FixedPixelKey& key, std::string& source)
{
    const char* const interpolation = key.flatShading ? "flat in vec4 " : "in vec4 ";
    source += LayoutLocation(kDiffuseVaryingLocation);
    source += interpolation;
    source += "qt_Diffuse;\n";
    source += LayoutLocation(kSpecularVaryingLocation);
    source += interpolation;
    source += "qt_Specular;\n";
    uint32_t declaredTexCoords = 0;
    for (uint32_t stage = 0; stage < key.stageCount; ++stage)
    {
        const uint32_t index = key.stages[stage].texCoordIndex;
        if (Samples(key.stages[stage]) && (declaredTexCoords & (1u << index)) == 0)
        {
            declaredTexCoords |= 1u << index;
            source += LayoutLocation(TexCoordVaryingLocation(index));
            source += "in vec4 qt_TexCoord";
            source += std::to_string(index);
            source += ";\n";
        }
    }
}

void DeclareUniforms(const FixedPixelKey& key, std::string& source)
{
    for (uint32_t stage = 0; stage < key.stageCount; ++stage)
    {
        if (Samples(key.stages[stage]))
        {
            source += "layout(binding = ";
            source += std::to_string(stage);
            source += key.stages[stage].texture == StageTexture::Volume ? ") uniform sampler3D qt_Texture"
                                                                        : ") uniform sampler2D qt_Texture";
            source += std::to_string(stage);
            source += ";\n";
        }
    }
    source += "uniform vec4 ";
    source += fixed_uniform::kTextureFactor;
    source += ";\nuniform vec4 ";
    source += fixed_uniform::kStageConstants;
    source += "[";
    source += std::to_string(kMaxTextureStages);
    source += "];\n";
    source += "layout(location = 0) out vec4 qt_Color;\n";
}

// A stage without a texture reads opaque white, so that modulating with it leaves the colour alone.
void SampleTexture(const FixedStageKey& key, uint32_t stage, std::string& source)
{
    const std::string number = std::to_string(stage);
    source += "    vec4 texel";
    source += number;
    if (!Samples(key))
    {
        source += " = vec4(1.0);\n";
        return;
    }
    source += " = texture(qt_Texture";
    source += number;
    source += ", qt_TexCoord";
    source += std::to_string(key.texCoordIndex);
    source += key.texture == StageTexture::Volume ? ".xyz);\n" : ".xy);\n";
}

std::string ArgumentExpression(uint8_t argument, uint32_t stage)
{
    std::string expression;
    switch (argument & TextureArgSelectMask)
    {
    case TextureArgDiffuse:
        expression = "qt_Diffuse";
        break;
    case TextureArgCurrent:
        expression = "current";
        break;
    case TextureArgTexture:
        expression = "texel";
        expression += std::to_string(stage);
        break;
    case TextureArgTFactor:
        expression = fixed_uniform::kTextureFactor;
        break;
    case TextureArgSpecular:
        expression = "qt_Specular";
        break;
    case TextureArgConstant:
        expression = fixed_uniform::kStageConstants;
        expression += "[";
        expression += std::to_string(stage);
        expression += "]";
        break;
    default:
        expression = "vec4(0.0)";
        break;
    }
    if ((argument & TextureArgAlphaReplicate) != 0)
    {
        expression += ".aaaa";
    }
    if ((argument & TextureArgComplement) != 0)
    {
        std::string complement = "(vec4(1.0) - ";
        complement += expression;
        complement += ")";
        expression = std::move(complement);
    }
    return expression;
}

// The operations emulated so far; the others leave the current value as it is.
std::optional<std::string> OperationExpression(uint8_t operation, const std::string& first,
                                               const std::string& second)
{
    switch (operation)
    {
    case TextureOpSelectArg1:
        return first;
    case TextureOpSelectArg2:
        return second;
    case TextureOpModulate:
    {
        std::string product = first;
        product += " * ";
        product += second;
        return product;
    }
    default:
        return std::nullopt;
    }
}

void CombineStage(const FixedStageKey& key, uint32_t stage, std::string& source)
{
    const std::optional<std::string> color = OperationExpression(
        key.colorOp, ArgumentExpression(key.colorArg1, stage), ArgumentExpression(key.colorArg2, stage));
    const std::optional<std::string> alpha = OperationExpression(
        key.alphaOp, ArgumentExpression(key.alphaArg1, stage), ArgumentExpression(key.alphaArg2, stage));
    // Both halves read the previous stage's result, so the new value is built whole before it replaces it.
    source += "    current = clamp(vec4((";
    source += color.value_or("current");
    source += ").rgb, (";
    source += alpha.value_or("current");
    source += ").a), 0.0, 1.0);\n";
}
} // namespace

std::string FixedPixelShaderSource(const FixedPixelKey& key)
{
    std::string source = "#version 450\n";
    DeclareInputs(key, source);
    DeclareUniforms(key, source);
    source += "void main()\n{\n    vec4 current = qt_Diffuse;\n";
    for (uint32_t stage = 0; stage < key.stageCount; ++stage)
    {
        SampleTexture(key.stages[stage], stage, source);
        CombineStage(key.stages[stage], stage, source);
    }
    source += "    qt_Color = current;\n}\n";
    return source;
}

} // namespace platform::gpu
