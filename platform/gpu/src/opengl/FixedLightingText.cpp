/*
 * Writes the GLSL that lights a vertex in view space. The declarations supply uniforms and helper
 * functions, ordered so that each helper precedes its callers; the body then finds the position,
 * normal and material colours, calls the light function for the enabled lights and combines the
 * sums into two clamped colours. Which lights run and where colours come from is fixed in the text
 * by the key, while their values arrive through uniforms. The names in the raw text must match
 * those in fixed_uniform, since many are written out by hand.
 */
#include "FixedLightingText.h"

#include "FixedFunctionShaders.h"
#include "GlslText.h"

#include "platform/gpu/Light.h"

namespace platform::gpu
{

namespace
{
// The array spans all slots, not just the enabled lights, so a slot number from the key indexes it
// directly.
void DeclareLightArray(const char* type, const char* name, std::string& source)
{
    source += "uniform ";
    source += type;
    source += " ";
    source += name;
    source += "[";
    source += std::to_string(kMaxLights);
    source += "];\n";
}

void DeclareUniforms(std::string& source)
{
    DeclareUniform("mat3", fixed_uniform::kNormalMatrix, source);
    DeclareUniform("vec4", fixed_uniform::kGlobalAmbient, source);
    DeclareUniform("vec4", fixed_uniform::kMaterialDiffuse, source);
    DeclareUniform("vec4", fixed_uniform::kMaterialAmbient, source);
    DeclareUniform("vec4", fixed_uniform::kMaterialSpecular, source);
    DeclareUniform("vec4", fixed_uniform::kMaterialEmissive, source);
    DeclareUniform("float", fixed_uniform::kMaterialPower, source);
    DeclareLightArray("vec4", fixed_uniform::kLightDiffuse, source);
    DeclareLightArray("vec4", fixed_uniform::kLightSpecular, source);
    DeclareLightArray("vec4", fixed_uniform::kLightAmbient, source);
    DeclareLightArray("vec4", fixed_uniform::kLightPosition, source);
    DeclareLightArray("vec4", fixed_uniform::kLightDirection, source);
    DeclareLightArray("vec4", fixed_uniform::kLightAttenuation, source);
    DeclareLightArray("vec4", fixed_uniform::kLightCone, source);
}

// A zero vector stays zero rather than turning into NaNs.
constexpr const char* kDirectionFunction = R"(vec3 qt_DirectionOf(vec3 v)
{
    float size = length(v);
    return size > 0.0 ? v / size : vec3(0.0);
}
)";

// Full light inside the inner cone, none outside the outer one, and the falloff curve between.
constexpr const char* kConeFunction = R"(float qt_ConeFactor(int light, vec3 toLight)
{
    float cosine = dot(qt_DirectionOf(qt_LightDirection[light].xyz), -toLight);
    vec3 cone = qt_LightCone[light].xyz;
    if (cosine > cone.x)
    {
        return 1.0;
    }
    if (cosine <= cone.y)
    {
        return 0.0;
    }
    return pow((cosine - cone.y) / (cone.x - cone.y), cone.z);
}
)";

// Adds one light's ambient, diffuse and specular parts for a vertex at `position` in view space. Point
// and spot lights reach no further than their range; an attenuation that sums to zero leaves the light
// unattenuated rather than infinite.
std::string LightFunction(bool specular)
{
    // Ambient is added before the facing test, so surfaces turned away from the light still
    // receive it. Attenuation (1, 0, 0.25) at distance 2 gives 1 / (1 + 0 + 1), so half strength.
    // A spot light multiplies that by its cone factor: with cosines 0.9 and 0.7, a falloff of 1
    // and a vertex at 0.8, another half.
    std::string source = R"(void qt_AddLight(int light, int type, vec3 position, vec3 normal,
                 inout vec3 ambient, inout vec3 diffuse, inout vec3 specular)
{
    vec3 toLight;
    float strength = 1.0;
    if (type == )";
    // The enum value is pasted in as a number, so the test agrees with the type that AddLights
    // writes into the call.
    source += std::to_string(LightDirectional);
    source += R"()
    {
        toLight = -qt_DirectionOf(qt_LightDirection[light].xyz);
    }
    else
    {
        vec3 offset = qt_LightPosition[light].xyz - position;
        float distance = length(offset);
        vec4 attenuation = qt_LightAttenuation[light];
        if (distance > attenuation.w)
        {
            return;
        }
        toLight = qt_DirectionOf(offset);
        float denominator = dot(attenuation.xyz, vec3(1.0, distance, distance * distance));
        strength = denominator > 0.0 ? 1.0 / denominator : 1.0;
        if (type == )";
    source += std::to_string(LightSpot);
    source += R"()
        {
            strength *= qt_ConeFactor(light, toLight);
        }
    }
    ambient += strength * qt_LightAmbient[light].rgb;
    float facing = dot(normal, toLight);
    if (facing <= 0.0)
    {
        return;
    }
    diffuse += strength * facing * qt_LightDiffuse[light].rgb;
)";
    // The highlight uses the half vector between the directions to the eye, which is the origin in
    // view space, and to the light. Without specular the parameter stays in the signature, so the
    // calls keep one form.
    if (specular)
    {
        source += R"(    float highlight = dot(normal, qt_DirectionOf(qt_DirectionOf(-position) + toLight));
    if (highlight > 0.0)
    {
        specular += strength * pow(highlight, qt_MaterialPower) * qt_LightSpecular[light].rgb;
    }
)";
    }
    source += "}\n";
    return source;
}

// The vertex inputs named here exist only if the key has the matching colour; the key's maker
// falls back to the material otherwise.
std::string MaterialColor(uint8_t source, const char* material)
{
    switch (source)
    {
    case MaterialSourceColor1:
        return "a_Diffuse";
    case MaterialSourceColor2:
        return "a_Specular";
    default:
        return material;
    }
}

void DeclareMaterialColor(const char* name, uint8_t source, const char* material, std::string& text)
{
    text += "    vec4 ";
    text += name;
    text += " = ";
    text += MaterialColor(source, material);
    text += ";\n";
}

void ComputeNormal(const FixedVertexKey& key, std::string& source)
{
    // The zero normal makes the facing term 0, so the light function returns before its diffuse
    // and specular parts. It also avoids naming a_Normal, which is not declared in this case.
    if (!key.hasNormal)
    {
        // Without normals only the ambient and emissive parts light the vertex.
        source += "    vec3 normal = vec3(0.0);\n";
        return;
    }
    source += "    vec3 normal = a_Normal * ";
    source += fixed_uniform::kNormalMatrix;
    source += ";\n";
    // A scaled world changes the length of the normal and with it the brightness: a scale of 2
    // leaves a unit normal at length 0.5 and halves the diffuse light unless it is normalised
    // here.
    if (key.normalizeNormals)
    {
        source += "    normal = qt_DirectionOf(normal);\n";
    }
}

void AddLights(const FixedVertexKey& key, std::string& source)
{
    // The sums start at zero and are passed inout, so they are declared even when no light is
    // enabled and the final formula still compiles.
    source += "    vec3 ambientLight = vec3(0.0);\n"
              "    vec3 diffuseLight = vec3(0.0);\n"
              "    vec3 specularLight = vec3(0.0);\n";
    for (uint32_t light = 0; light < kMaxLights; ++light)
    {
        if (key.lightTypes[light] != 0)
        {
            source += "    qt_AddLight(";
            source += std::to_string(light);
            source += ", ";
            // Slot and type become literals, as in qt_AddLight(2, 3, ...), so the type tests work
            // on constants at each call.
            source += std::to_string(key.lightTypes[light]);
            source += ", viewPosition, normal, ambientLight, diffuseLight, specularLight);\n";
        }
    }
}
} // namespace

std::string LightingDeclarations(const FixedVertexKey& key)
{
    std::string source;
    DeclareUniforms(source);
    source += kDirectionFunction;
    source += kConeFunction;
    source += LightFunction(key.specular);
    return source;
}

// The generated locals depend on this order: the light calls use viewPosition and normal, and the
// final sums use the material colours and light totals.
std::string LightingBody(const FixedVertexKey& key)
{
    std::string source = "    vec3 viewPosition = (worldPosition * qt_View).xyz;\n";
    ComputeNormal(key, source);
    DeclareMaterialColor("diffuseColor", key.diffuseSource, fixed_uniform::kMaterialDiffuse, source);
    DeclareMaterialColor("ambientColor", key.ambientSource, fixed_uniform::kMaterialAmbient, source);
    DeclareMaterialColor("specularColor", key.specularSource, fixed_uniform::kMaterialSpecular, source);
    DeclareMaterialColor("emissiveColor", key.emissiveSource, fixed_uniform::kMaterialEmissive, source);
    AddLights(key, source);
    // Alpha comes from the diffuse colour alone; lights do not change it. For one channel,
    // emissive 0.1, ambient 0.5 × 0.4 and diffuse 0.8 × 1 add up to 1.1, which is clamped to 1.
    source +=
        "    vec3 lit = emissiveColor.rgb + ambientColor.rgb * (qt_GlobalAmbient.rgb + ambientLight) +\n"
        "               diffuseColor.rgb * diffuseLight;\n"
        "    qt_Diffuse = clamp(vec4(lit, diffuseColor.a), 0.0, 1.0);\n";
    // The output is declared in either case, so it is set to zero rather than left undefined when
    // specular is off.
    source += key.specular
                  ? "    qt_Specular = clamp(vec4(specularColor.rgb * specularLight, specularColor.a), "
                    "0.0, 1.0);\n"
                  : "    qt_Specular = vec4(0.0);\n";
    return source;
}

} // namespace platform::gpu
