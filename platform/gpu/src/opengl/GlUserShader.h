#pragma once

#include "GlObject.h"

#include "platform/gpu/DeviceState.h"
#include "platform/gpu/Result.h"
#include "platform/gpu/Shader.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gpu
{

// A shader of the caller's as a separable GL program of one stage.
struct GlUserShader final : GpuObject
{
    GlObject program;
    std::vector<GLint> constantLocations; // in the order of the shader's constant table
    uint64_t uploadedVersion = std::numeric_limits<uint64_t>::max();
    // Vertex shaders: what the device adds after the caller's main.
    GLint clipPlanesLocation = -1;
    GLint pixelShiftLocation = -1;
    // Pixel shaders: the source reads gl_FragCoord, whose rows the device counts from the top.
    bool readsFragCoord = false;
    // The stamps of the clip planes and the viewport those were last set from.
    std::optional<uint64_t> uploadedClipPlanes;
    std::optional<uint64_t> uploadedViewport;

    // Everything is sent again at the next use.
    void ForgetUploads()
    {
        uploadedVersion = std::numeric_limits<uint64_t>::max();
        uploadedClipPlanes.reset();
        uploadedViewport.reset();
    }
};

// Compiles and links; the constants are the program's active uniforms of the constant types.
Result CompileGlShader(const std::shared_ptr<GlContext>& context, ShaderType type, std::string_view source,
                       std::vector<ShaderConstant>& constants, std::unique_ptr<GpuObject>& compiled,
                       std::string* compileLog);

// Sends the shader's constant values to its program when they changed since the last time.
void UploadShaderConstants(const Shader& shader, GlUserShader& compiled);

// The caller's vertex shader with the device's epilogue: clip distances from the clip planes in clip
// space, and the shift to Direct3D's pixel centres (PixelShift).
std::string WrapVertexShader(std::string_view source);

// The planes for the epilogue's clip distances: a plane switched off is all zero, whose distance 0 keeps
// every point. Drivers are not alike in ignoring the distances of switched-off planes, and the planes stay
// set after their clipping ends (the interface leaves its frames' planes behind).
std::array<Plane, kMaxClipPlanes> SwitchedOnClipPlanes(const DeviceState& state);

} // namespace platform::gpu
