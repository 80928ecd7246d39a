/*
 * Checks how a shader's settable constants are found in its source text, looked up by name,
 * written and read back. SetUp creates one vertex shader from kSource, and the tests work on its
 * handles: a name gives a handle, a setter checks the handle's type before it stores, and
 * GetValues returns the stored floats. Accepted writes change the values version and refused ones
 * do not.
 */
#include "RecordingDeviceFixture.h"

#include <string>

namespace
{

using namespace platform::gpu;

// A recording device reads a shader's constants from its declarations.
class ShaderConstantTest : public RecordingDeviceFixture
{
protected:
    // Mixes uniforms that become constants with declarations that must not: commented-out ones, a
    // vertex input, a sampler, a block member and a name starting with qt_. It also has a
    // precision qualifier, two names in one declaration and an array.
    static constexpr const char* kSource = R"(#version 450
// uniform float commentedOut;
layout(location = 0) in vec4 a_Position;
uniform mat4 worldViewProjection;
uniform highp vec4 tint, glow;
/* uniform vec2 alsoCommentedOut; */
uniform float weights[3];
uniform vec3 sunDirection;
layout(binding = 0) uniform sampler2D diffuseMap;
uniform Lighting { vec4 blockMember; };
uniform vec2 qt_DeviceOwned;
void main() { gl_Position = a_Position * worldViewProjection; }
)";

    void SetUp() override
    {
        // The base class creates the device that the next line uses.
        RecordingDeviceFixture::SetUp();
        ASSERT_EQ(Device().CreateShader(ShaderType::Vertex, kSource, m_Shader, nullptr), Result::Ok);
    }

    std::shared_ptr<Shader> m_Shader;
};

TEST_F(ShaderConstantTest, ListsTheSettableUniforms)
{
    // Constants are listed in the order of their declarations. The array is one constant with a
    // count of 3, not three constants.
    const std::vector<ShaderConstant> expected = {{"worldViewProjection", ConstantType::Matrix4, 1},
                                                  {"tint", ConstantType::Vector4, 1},
                                                  {"glow", ConstantType::Vector4, 1},
                                                  {"weights", ConstantType::Float, 3},
                                                  {"sunDirection", ConstantType::Vector3, 1}};
    ASSERT_EQ(m_Shader->GetConstantCount(), expected.size());
    for (uint32_t index = 0; index < expected.size(); ++index)
    {
        EXPECT_EQ(*m_Shader->GetConstantDesc(m_Shader->GetConstant(index)), expected[index]);
    }
    // Five constants take the indices 0 to 4, so 5 is the first without one.
    EXPECT_EQ(m_Shader->GetConstant(5), kNoConstant);
}

TEST_F(ShaderConstantTest, ADollarNamesTheUniformWithoutIt)
{
    const ConstantHandle plain = m_Shader->GetConstantByName("tint");
    ASSERT_NE(plain, kNoConstant);
    EXPECT_EQ(m_Shader->GetConstantByName("$tint"), plain);
    // Just one leading dollar is dropped; the name left over is "$tint", which no uniform has.
    EXPECT_EQ(m_Shader->GetConstantByName("$$tint"), kNoConstant);
    EXPECT_EQ(m_Shader->GetConstantByName("diffuseMap"), kNoConstant);
    EXPECT_EQ(m_Shader->GetConstantByName("qt_DeviceOwned"), kNoConstant);
}

TEST_F(ShaderConstantTest, KeepsTheValuesSet)
{
    const Matrix transform{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    const ConstantHandle matrix = m_Shader->GetConstantByName("$worldViewProjection");
    const ConstantHandle direction = m_Shader->GetConstantByName("$sunDirection");
    const ConstantHandle weights = m_Shader->GetConstantByName("$weights");
    const uint64_t initialVersion = m_Shader->GetValuesVersion();

    ASSERT_EQ(m_Shader->SetMatrix(matrix, transform), Result::Ok);
    // A three-component constant takes the first three values; the 99 is dropped and must not show
    // up in GetValues.
    ASSERT_EQ(m_Shader->SetVector(direction, {0.5f, 0.25f, 0.125f, 99.0f}), Result::Ok);
    // Setting one float on an array of three writes the first element, and the others keep their
    // initial zero.
    ASSERT_EQ(m_Shader->SetFloat(weights, 7.0f), Result::Ok);

    const std::span<const float> matrixValues = m_Shader->GetValues(matrix);
    EXPECT_TRUE(std::ranges::equal(matrixValues, transform.elements)) << "row by row, as given";
    EXPECT_TRUE(std::ranges::equal(m_Shader->GetValues(direction), std::vector<float>{0.5f, 0.25f, 0.125f}));
    EXPECT_TRUE(std::ranges::equal(m_Shader->GetValues(weights), std::vector<float>{7.0f, 0.0f, 0.0f}));
    EXPECT_NE(m_Shader->GetValuesVersion(), initialVersion);
}

TEST_F(ShaderConstantTest, RefusesValuesOfTheWrongShape)
{
    const ConstantHandle tint = m_Shader->GetConstantByName("tint");
    const ConstantHandle matrix = m_Shader->GetConstantByName("worldViewProjection");
    const uint64_t initialVersion = m_Shader->GetValuesVersion();
    // The handle is valid but names a four-component vector, so the type is what refuses the
    // matrix. The next call tries the reverse.
    EXPECT_EQ(m_Shader->SetMatrix(tint, Matrix::Identity()), Result::InvalidCall);
    EXPECT_EQ(m_Shader->SetVector(matrix, {1, 2, 3, 4}), Result::InvalidCall);
    EXPECT_EQ(m_Shader->SetFloat(kNoConstant, 1.0f), Result::InvalidCall);
    // A refused write must leave the version alone, or unchanged values would count as new.
    EXPECT_EQ(m_Shader->GetValuesVersion(), initialVersion);
}

} // namespace
