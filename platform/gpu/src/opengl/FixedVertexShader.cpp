/*
 * Builds the complete GLSL vertex shader for a key. The position comes first, either converted
 * back from screen pixels or transformed through the matrices, and is then shifted to Direct3D's
 * pixel centres; colours follow, lit or passed through, and texture coordinates last. Lighting and
 * clip planes work from a world position that only the longer transform path produces. The
 * declarations and the statements in main test the same key fields, so a change to one condition
 * must be made in both.
 */
#include "FixedFunctionShaders.h"
#include "FixedLightingText.h"
#include "GlslText.h"

#include "ShaderInterface.h"

namespace platform::gpu
{

namespace
{
void DeclareInputs(const FixedVertexKey& key, std::string& source)
{
    source += LayoutLocation(AttributeLocation(VertexUsagePosition, 0));
    source += "in vec4 a_Position;\n";
    // Unlit vertices make no use of a normal, so the input is left out even when the declaration
    // carries one.
    if (key.lighting && key.hasNormal)
    {
        source += LayoutLocation(AttributeLocation(VertexUsageNormal, 0));
        source += "in vec3 a_Normal;\n";
    }
    if (key.hasDiffuse)
    {
        source += LayoutLocation(AttributeLocation(VertexUsageColor, 0));
        source += "in vec4 a_Diffuse;\n";
    }
    // The colour inputs do not depend on lighting: they may feed the material colours when it is
    // on and are passed through when it is off.
    if (key.hasSpecular)
    {
        source += LayoutLocation(AttributeLocation(VertexUsageColor, 1));
        source += "in vec4 a_Specular;\n";
    }
    for (uint32_t index = 0; index < kMaxTextureStages; ++index)
    {
        if ((key.texCoordMask & (1u << index)) != 0)
        {
            source += LayoutLocation(AttributeLocation(VertexUsageTexCoord, static_cast<uint8_t>(index)));
            source += "in vec4 a_TexCoord";
            source += std::to_string(index);
            source += ";\n";
        }
    }
}

// These are declared for any key, though a given shader uses only some of them. The linker may
// drop the rest, so a missing uniform location is normal.
void DeclareUniforms(std::string& source)
{
    source += "uniform mat4 ";
    source += fixed_uniform::kWorldViewProjection;
    source += ";\nuniform mat4 ";
    source += fixed_uniform::kWorld;
    source += ";\nuniform mat4 ";
    source += fixed_uniform::kView;
    source += ";\nuniform mat4 ";
    source += fixed_uniform::kProjection;
    source += ";\nuniform vec4 ";
    source += fixed_uniform::kClipPlanes;
    source += "[";
    source += std::to_string(kMaxClipPlanes);
    source += "];\nuniform vec4 ";
    source += fixed_uniform::kViewport;
    source += ";\nuniform vec2 ";
    source += fixed_uniform::kDepthRange;
    source += ";\nuniform vec2 ";
    source += fixed_uniform::kPixelShift;
    source += ";\n";
}

// Only what is written: the driver handles every declared output of a vertex.
void DeclareOutputs(const FixedVertexKey& key, std::string& source)
{
    // Redeclaring the built-in block limits it to the members listed, so gl_ClipDistance has to be
    // added whenever a plane is on.
    source += "out gl_PerVertex { vec4 gl_Position;";
    if (key.clipPlaneMask != 0)
    {
        source += " float gl_ClipDistance[";
        source += std::to_string(kMaxClipPlanes);
        source += "];";
    }
    source += " };\n";
    // The qualifier and the locations must match the inputs of the pixel shader, or the two will
    // not link up.
    const char* const interpolation = key.flatShading ? "flat out vec4 " : "out vec4 ";
    source += LayoutLocation(kDiffuseVaryingLocation);
    source += interpolation;
    source += "qt_Diffuse;\n";
    source += LayoutLocation(kSpecularVaryingLocation);
    source += interpolation;
    source += "qt_Specular;\n";
    for (uint32_t index = 0; index < kMaxTextureStages; ++index)
    {
        if ((key.texCoordMask & (1u << index)) != 0)
        {
            source += LayoutLocation(TexCoordVaryingLocation(index));
            source += "out vec4 qt_TexCoord";
            source += std::to_string(index);
            source += ";\n";
        }
    }
}

// Screen positions in pixels of the render target; the depth as the depth buffer takes it.
void TransformPretransformed(std::string& source)
{
    // The fourth component holds 1 / w, with 0 treated as w = 1. Multiplying by w undoes the GPU's
    // later division while keeping perspective-correct interpolation. In an 800 × 600 viewport at
    // the origin, pixel (400, 150) becomes (0, 0.5); y is flipped because screen rows run
    // downwards. An empty depth range gives depth 0 instead of a division by zero.
    source += "    float w = a_Position.w != 0.0 ? 1.0 / a_Position.w : 1.0;\n"
              "    vec2 pixel = a_Position.xy - qt_Viewport.xy;\n"
              "    float depthSpan = qt_DepthRange.y - qt_DepthRange.x;\n"
              "    float depth = depthSpan != 0.0 ? (a_Position.z - qt_DepthRange.x) / depthSpan : 0.0;\n"
              "    vec3 ndc = vec3(pixel.x / qt_Viewport.z * 2.0 - 1.0, 1.0 - pixel.y / qt_Viewport.w * 2.0, "
              "depth);\n"
              "    gl_Position = vec4(ndc * w, w);\n";
}

bool NeedsWorldPosition(const FixedVertexKey& key)
{
    // Without either of these a single combined matrix is enough, which saves the separate
    // multiplications.
    return key.lighting || key.clipPlaneMask != 0;
}

void TransformToClipSpace(const FixedVertexKey& key, std::string& source)
{
    if (!NeedsWorldPosition(key))
    {
        source += "    gl_Position = vec4(a_Position.xyz, 1.0) * qt_WorldViewProjection;\n";
        return;
    }
    // The position's own w is ignored and taken as 1. Vectors stand on the left of the matrices,
    // so world applies first and projection last.
    source += "    vec4 worldPosition = vec4(a_Position.xyz, 1.0) * qt_World;\n"
              "    gl_Position = worldPosition * qt_View * qt_Projection;\n";
    for (uint32_t plane = 0; plane < kMaxClipPlanes; ++plane)
    {
        // The planes are tested in world space, and a negative distance is clipped. A mask of 5
        // writes distances 0 and 2.
        if ((key.clipPlaneMask & (1u << plane)) != 0)
        {
            const std::string index = std::to_string(plane);
            source += "    gl_ClipDistance[";
            source += index;
            source += "] = dot(worldPosition, qt_ClipPlanes[";
            source += index;
            source += "]);\n";
        }
    }
}

void MoveToDirect3DPixelCentres(std::string& source)
{
    // The GPU divides by w afterwards, so scaling the shift by w keeps it the same size on screen
    // at any depth.
    source += "    gl_Position.xy += qt_PixelShift * gl_Position.w;\n";
}

// Unlit vertices keep their colours; white and black stand in for missing ones.
void PassColors(const FixedVertexKey& key, std::string& source)
{
    // White leaves a texture unchanged when the two are multiplied, and black adds nothing as
    // specular.
    source += key.hasDiffuse ? "    qt_Diffuse = a_Diffuse;\n" : "    qt_Diffuse = vec4(1.0);\n";
    source += key.hasSpecular ? "    qt_Specular = a_Specular;\n" : "    qt_Specular = vec4(0.0);\n";
}

void PassTexCoords(const FixedVertexKey& key, std::string& source)
{
    for (uint32_t index = 0; index < kMaxTextureStages; ++index)
    {
        // The same mask bit declares the input and the output, so neither name can be undeclared
        // here.
        if ((key.texCoordMask & (1u << index)) != 0)
        {
            const std::string number = std::to_string(index);
            source += "    qt_TexCoord";
            source += number;
            source += " = a_TexCoord";
            source += number;
            source += ";\n";
        }
    }
}
} // namespace

std::string FixedVertexShaderSource(const FixedVertexKey& key)
{
    std::string source = "#version 450\n";
    DeclareInputs(key, source);
    DeclareUniforms(source);
    DeclareOutputs(key, source);
    if (key.lighting)
    {
        // The helper functions have to stand before main, which calls them.
        source += LightingDeclarations(key);
    }
    source += "void main()\n{\n";
    if (key.pretransformed)
    {
        TransformPretransformed(source);
    }
    else
    {
        TransformToClipSpace(key, source);
    }
    // Applies to both transform paths, so it must come after gl_Position is set.
    MoveToDirect3DPixelCentres(source);
    if (key.lighting)
    {
        // The lighting text reads worldPosition, which the pretransformed path does not define. A
        // made key rules that pair out by turning lighting off for pretransformed vertices; one
        // filled by hand must do the same.
        source += LightingBody(key);
    }
    else
    {
        PassColors(key, source);
    }
    PassTexCoords(key, source);
    source += "}\n";
    return source;
}

} // namespace platform::gpu
