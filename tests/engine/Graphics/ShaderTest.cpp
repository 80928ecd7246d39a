/*
 * Writes GLSL sources to temporary files, creates shaders from them and checks what arrives at the
 * device. Constants are set through the shader interface and read back from the device's handle,
 * so a value has to make the whole trip. Refused input must give null and leave the list of
 * recorded calls empty. The last test needs no device: it passes source text straight to
 * WithEntryFunction and compares the rewritten text.
 */
#include "RecordingGraphics.h"
#include "ShaderFiles.h"

#include "Graphics/DXShader.h"
#include "Graphics/Shader.h"
#include "Graphics/ShaderSource.h"

#include <optional>
#include <string>

namespace
{

using namespace Corvath;

// Each uniform feeds the result, because a GLSL compiler may drop an unused one and the constant
// tests look them up by name.
constexpr const char* kGlowSource = R"(#version 450
layout(location = 0) out vec4 result;
uniform vec4 color;
uniform float tx;
uniform float ty;
uniform mat4 wvp;
void main()
{
    result = color * tx * ty * wvp[0][0];
}
)";

class ShaderTest : public RecordingGraphics
{
protected:
    // The test framework builds a new fixture for each test, so files of the same name in
    // different tests lie in different directories.
    ShaderFiles m_Files;
};

TEST_F(ShaderTest, AMissingSourceFileGivesNullWithoutTouchingTheDevice)
{
    const std::string missing = m_Files.PathOf("missing.psh");
    EXPECT_EQ(Graphics().CreatePixelShader(missing, "main"), nullptr);
    EXPECT_EQ(Graphics().CreateVertexShader(missing, "main"), nullptr);
    EXPECT_TRUE(Calls().empty()) << Device().GetCallText();
}

TEST_F(ShaderTest, SourcesThatAreNoShaderFilesAreRefusedBeforeTheDevice)
{
    const std::string empty = m_Files.Write("empty.psh", "");
    // Valid source followed by as many spaces as the limit allows is too long by the length of the
    // source, whatever the limit is. Size is thus the only thing wrong with it.
    const std::string huge =
        m_Files.Write("huge.psh", std::string(kGlowSource) + std::string(kMaxShaderSourceSize, ' '));
    EXPECT_EQ(Graphics().CreatePixelShader(empty, "main"), nullptr);
    EXPECT_EQ(Graphics().CreatePixelShader(huge, "main"), nullptr);
    EXPECT_TRUE(Calls().empty()) << Device().GetCallText();
}

TEST_F(ShaderTest, TheWholeFileIsCompiledAsItsKindOfShader)
{
    // One file serves both kinds: the create method decides the shader type, not the extension.
    const std::string file = m_Files.Write("glow.psh", kGlowSource);
    IPixelShader* const pixel = Graphics().CreatePixelShader(file, "main");
    IVertexShader* const vertex = Graphics().CreateVertexShader(file, "main");
    ASSERT_NE(pixel, nullptr);
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(pixel->GetHandle()->GetType(), platform::gpu::ShaderType::Pixel);
    EXPECT_EQ(vertex->GetHandle()->GetType(), platform::gpu::ShaderType::Vertex);
    EXPECT_EQ(pixel->GetHandle()->GetSource(), kGlowSource);
    pixel->Release();
    vertex->Release();
}

TEST_F(ShaderTest, ConstantsAreSetByNameWithOrWithoutTheDollarAndByIndex)
{
    IPixelShader* const shader = Graphics().CreatePixelShader(m_Files.Write("glow.psh", kGlowSource), "main");
    ASSERT_NE(shader, nullptr);
    const platform::gpu::Shader& handle = *shader->GetHandle();

    // The dollar is dropped on the way, as the handle knows the constant as plain "color".
    EXPECT_TRUE(shader->SetVectorConstantByName("$color", {0.25f, 0.5f, 0.75f, 1.0f}));
    const auto color = handle.GetValues(handle.GetConstantByName("color"));
    EXPECT_EQ(std::vector<float>(color.begin(), color.end()), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

    EXPECT_TRUE(shader->SetFloatConstantByName("tx", 0.125f));
    EXPECT_EQ(handle.GetValues(handle.GetConstantByName("tx"))[0], 0.125f);

    platform::gpu::Matrix wvp = platform::gpu::Matrix::Identity();
    // Row 3, column 0 is element 3 * 4 + 0 = 12 of the flat values read back below.
    wvp.At(3, 0) = 7.0f;
    EXPECT_TRUE(shader->SetMatrixConstantByName("wvp", wvp));
    EXPECT_EQ(handle.GetValues(handle.GetConstantByName("wvp"))[12], 7.0f);

    // The order of the constants is not assumed, so the loop finds the index of each by its name.
    for (uint32_t index = 0; index < handle.GetConstantCount(); ++index)
    {
        const platform::gpu::ShaderConstant& constant = *handle.GetConstantDesc(handle.GetConstant(index));
        if (constant.name == "ty")
        {
            EXPECT_TRUE(shader->SetFloatConstant(index, 3.0f));
            // A vector set on a single float is accepted and only its first component counts: 4
            // replaces the 3 written just before.
            EXPECT_TRUE(shader->SetVectorConstant(index, {4.0f, 0.0f, 0.0f, 0.0f}));
            EXPECT_EQ(handle.GetValues(handle.GetConstantByName("ty"))[0], 4.0f);
        }
        if (constant.name == "wvp")
        {
            EXPECT_TRUE(shader->SetMatrixConstant(index, platform::gpu::Matrix::Identity()));
            // Element 12 was 7 from the call by name, so reading 0 shows that the call by index
            // wrote the identity.
            EXPECT_EQ(handle.GetValues(handle.GetConstantByName("wvp"))[12], 0.0f);
        }
    }
    shader->Release();
}

TEST_F(ShaderTest, SettingAConstantThatIsNotThereOrOfAnotherKindFails)
{
    // The cast is needed to reach GetLastResult and holds only while the factory creates pixel
    // shaders of this class.
    auto* const shader = static_cast<CDXPixelShader*>(
        Graphics().CreatePixelShader(m_Files.Write("glow.psh", kGlowSource), "main"));
    ASSERT_NE(shader, nullptr);
    EXPECT_FALSE(shader->SetFloatConstantByName("nothing", 1.0f));
    EXPECT_EQ(shader->GetLastResult(), platform::gpu::Result::InvalidCall);
    EXPECT_TRUE(shader->SetFloatConstantByName("tx", 1.0f));
    // A success replaces the stored failure; the result does not stick.
    EXPECT_EQ(shader->GetLastResult(), platform::gpu::Result::Ok);
    EXPECT_FALSE(shader->SetMatrixConstantByName("tx", platform::gpu::Matrix::Identity()));
    EXPECT_FALSE(shader->SetFloatConstantByName("wvp", 1.0f));
    // The count is one past the last valid index.
    EXPECT_FALSE(shader->SetFloatConstant(shader->GetHandle()->GetConstantCount(), 1.0f));
    shader->Release();
}

TEST_F(ShaderTest, AReleasedShaderIsUnset)
{
    const std::string file = m_Files.Write("glow.psh", kGlowSource);
    IPixelShader* const pixel = Graphics().CreatePixelShader(file, "main");
    IVertexShader* const vertex = Graphics().CreateVertexShader(file, "main");
    ASSERT_NE(pixel, nullptr);
    ASSERT_NE(vertex, nullptr);
    Graphics().SetPixelShader(pixel);
    Graphics().SetVertexShader(vertex);
    // Both shaders must be bound at first, or the null checks after the release would prove
    // nothing.
    ASSERT_EQ(Device().GetState().pixelShader, pixel->GetHandle());
    ASSERT_EQ(Device().GetState().vertexShader, vertex->GetHandle());
    pixel->Release();
    vertex->Release();
    EXPECT_EQ(Device().GetState().pixelShader, nullptr);
    EXPECT_EQ(Device().GetState().vertexShader, nullptr);
    // The render state kept on the graphics side must be cleared along with the device's, or it
    // would go on pointing at a released shader.
    EXPECT_EQ(Graphics().GetRenderState().m_PixelShader, nullptr);
    EXPECT_EQ(Graphics().GetRenderState().m_VertexShader, nullptr);
}

TEST_F(ShaderTest, AnotherEntryFunctionBecomesMain)
{
    const std::string source = "#version 450\nlayout(location = 0) out vec4 result;\n"
                               "void Glow() { result = vec4(1.0); }\n";
    IPixelShader* const shader = Graphics().CreatePixelShader(m_Files.Write("glow.psh", source), "Glow");
    ASSERT_NE(shader, nullptr);
    // GLSL allows only white space and comments before the version line, so the define has to
    // follow it. The preprocessor then turns Glow into main.
    EXPECT_EQ(shader->GetHandle()->GetSource(),
              "#version 450\n#define Glow main\nlayout(location = 0) out vec4 result;\n"
              "void Glow() { result = vec4(1.0); }\n");
    shader->Release();

    EXPECT_EQ(Graphics().CreatePixelShader(m_Files.Write("glow.psh", source), "Glow()"), nullptr);
    // The one call comes from the first creation. The release added none, and the name with
    // parentheses was refused before the device.
    EXPECT_EQ(Calls().size(), 1u) << "only the good entry reached the device: " << Device().GetCallText();
}

TEST(ShaderEntryFunctionTest, TheDefinitionFollowsTheVersionLine)
{
    // A result of nullopt means that the entry is refused: it is empty, is not a plain identifier,
    // or does not occur in the source as a whole word, as with "ps" when only "psMain" is there.
    struct Case
    {
        const char* source;
        const char* entry;
        std::optional<std::string> result;
    };
    // The define goes on the line after the version line, even if a comment comes before it or
    // spaces surround the hash sign. Without a version line it goes first, and "#define
    // versionless" does not count as one. A version line that ends the text without a newline gets
    // one, and the inserted line ends in a bare newline even in a source with carriage returns. A
    // name found only in a comment is enough to be accepted.
    const Case cases[] = {
        {"#version 450\nvoid main() {}\n", "main", "#version 450\nvoid main() {}\n"},
        {"#version 450\nvoid ps() {}\n", "ps", "#version 450\n#define ps main\nvoid ps() {}\n"},
        {"// glow\n  #  version 450 core\nvoid ps() {}\n", "ps",
         "// glow\n  #  version 450 core\n#define ps main\nvoid ps() {}\n"},
        {"#version 450\r\nvoid _ps2() {}\r\n", "_ps2",
         "#version 450\r\n#define _ps2 main\nvoid _ps2() {}\r\n"},
        {"// ps\n#version 450", "ps", "// ps\n#version 450\n#define ps main\n"},
        {"void ps() {}\n", "ps", "#define ps main\nvoid ps() {}\n"},
        {"#define versionless 1\nvoid ps() {}\n", "ps",
         "#define ps main\n#define versionless 1\nvoid ps() {}\n"},
        {"#version 450\n", "", std::nullopt},
        {"#version 450\n", "2ps", std::nullopt},
        {"#version 450\n", "ps()", std::nullopt},
        {"#version 450\n", "ps main", std::nullopt},
        {"#version 450\n", "ps\nvoid", std::nullopt},
        {"#version 450\nvoid main() {}\n", "ps", std::nullopt},
        {"#version 450\nvoid psMain() {}\n", "ps", std::nullopt},
    };
    for (const Case& testCase : cases)
    {
        EXPECT_EQ(WithEntryFunction(testCase.source, testCase.entry), testCase.result)
            << "entry '" << testCase.entry << "' in:\n"
            << testCase.source;
    }
}

} // namespace
