/*
 * Builds the complete GLSL pixel shader for a key. A running colour called current starts as the
 * interpolated diffuse, passes through the texture stages, then takes specular, fog and the alpha
 * test before it is written. That order matters: fog must cover the highlight too, and the alpha
 * test needs the alpha left by the last stage. Inputs and samplers are declared only for stages
 * that have a texture, so the stage text must not refer to others.
 */
#include "FixedCombinerText.h"
#include "FixedFunctionShaders.h"
#include "GlslText.h"

#include "ShaderInterface.h"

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
    // The flat qualifier has to agree with the vertex shader's outputs; both keys take it from the
    // same shade mode.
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
        // Two stages may share one coordinate set, and declaring it twice would be an error. If
        // stages 0 and 1 both use index 0, the mask is 1 after the first and the second is
        // skipped.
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
            // The binding equals the stage number, so the stage's texture must be bound to that
            // same unit.
            source += "layout(binding = ";
            source += std::to_string(stage);
            source += key.stages[stage].texture == StageTexture::Volume ? ") uniform sampler3D qt_Texture"
                                                                        : ") uniform sampler2D qt_Texture";
            source += std::to_string(stage);
            source += ";\n";
        }
    }
    DeclareUniform("vec4", fixed_uniform::kTextureFactor, source);
    source += "uniform vec4 ";
    source += fixed_uniform::kStageConstants;
    source += "[";
    source += std::to_string(kMaxTextureStages);
    source += "];\n";
    DeclareUniform("vec4", fixed_uniform::kFogColor, source);
    DeclareUniform("vec3", fixed_uniform::kFogParameters, source);
    DeclareUniform("float", fixed_uniform::kAlphaReference, source);
    source += "layout(location = 0) out vec4 qt_Color;\n";
}

void AddSpecular(std::string& source)
{
    // Adding can exceed 1, so the sum is capped before fog blends it. Alpha is left alone.
    source += "    current.rgb = min(current.rgb + qt_Specular.rgb, 1.0);\n";
}

// How much of the pixel's own colour stays, from 1 (no fog) to 0 (all fog).
std::string FogFactorExpression(uint8_t mode)
{
    // In the linear case, with fog from 50 to 100, the parameters hold 100 and 0.02, so a depth of
    // 75 gives 0.5. Results outside 0 to 1 are clamped by the caller.
    switch (mode)
    {
    case FogExp:
        return "exp(-qt_FogParameters.z * fogDepth)";
    case FogExp2:
        return "exp(-(qt_FogParameters.z * fogDepth) * (qt_FogParameters.z * fogDepth))";
    default:
        return "(qt_FogParameters.x - fogDepth) * qt_FogParameters.y";
    }
}

void ApplyFog(const FixedPixelKey& key, std::string& source)
{
    // OpenGL stores the reciprocal of clip-space w in gl_FragCoord.w, so inverting it recovers the
    // eye distance.
    source += key.fogDepth == FogDepth::EyeW ? "    float fogDepth = 1.0 / gl_FragCoord.w;\n"
                                             : "    float fogDepth = gl_FragCoord.z;\n";
    source += "    float fog = clamp(";
    source += FogFactorExpression(key.fogMode);
    // Only the colour is mixed, so fog cannot change the outcome of the alpha test.
    source += ", 0.0, 1.0);\n"
              "    current.rgb = mix(qt_FogColor.rgb, current.rgb, fog);\n";
}

// Null means that no pixel passes, as for CompareNever. CompareAlways does not get here from a
// made key, because that stores it as 0.
const char* ComparisonOperator(uint8_t compare)
{
    switch (compare)
    {
    case CompareLess:
        return "<";
    case CompareEqual:
        return "==";
    case CompareLessEqual:
        return "<=";
    case CompareGreater:
        return ">";
    case CompareNotEqual:
        return "!=";
    case CompareGreaterEqual:
        return ">=";
    default:
        return nullptr;
    }
}

// Direct3D compares the alpha as the 8-bit value it would write against the reference.
void TestAlpha(uint8_t compare, std::string& source)
{
    const char* const comparison = ComparisonOperator(compare);
    if (comparison == nullptr)
    {
        source += "    discard;\n";
        return;
    }
    // Adding 0.5 before the floor rounds to the nearest step: an alpha of 0.5 becomes 127.5 + 0.5,
    // so 128, and equals a reference of 128.
    source += "    float alphaByte = floor(current.a * 255.0 + 0.5);\n    if (!(alphaByte ";
    source += comparison;
    source += " ";
    source += fixed_uniform::kAlphaReference;
    source += "))\n    {\n        discard;\n    }\n";
}
} // namespace

std::string FixedPixelShaderSource(const FixedPixelKey& key)
{
    std::string source = "#version 450\n";
    DeclareInputs(key, source);
    DeclareUniforms(key, source);
    // With no active stage the diffuse colour goes straight on to the later steps.
    source += "void main()\n{\n    vec4 current = qt_Diffuse;\n";
    for (uint32_t stage = 0; stage < key.stageCount; ++stage)
    {
        source += StageCombinerSource(key.stages[stage], stage);
    }
    if (key.addSpecular)
    {
        AddSpecular(source);
    }
    if (key.fogMode != FogNone)
    {
        ApplyFog(key, source);
    }
    if (key.alphaTest != 0)
    {
        TestAlpha(key.alphaTest, source);
    }
    source += "    qt_Color = current;\n}\n";
    return source;
}

} // namespace platform::gpu
