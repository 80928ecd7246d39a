#pragma once

#include "FixedFunctionKey.h"
#include "GlFixedLighting.h"
#include "GlObject.h"

#include "platform/gpu/DeviceState.h"

#include <map>
#include <memory>

namespace platform::gpu
{

struct GlFixedVertexProgram
{
    GlObject program;
    GLint world = -1;
    GLint view = -1;
    GLint projection = -1;
    GLint clipPlanes = -1;
    GLint viewport = -1;
    GLint depthRange = -1;
    GLint pixelShift = -1;
    bool lighting = false;
    GlFixedLightingLocations lights;
};

struct GlFixedPixelProgram
{
    GlObject program;
    GLint textureFactor = -1;
    GLint stageConstants = -1;
    GLint fogColor = -1;
    GLint fogParameters = -1;
    GLint alphaReference = -1;
};

// The generated programs that stand in for the fixed-function pipeline, one per key, made on first use.
class GlFixedFunction
{
public:
    explicit GlFixedFunction(std::shared_ptr<GlContext> context) : m_Context(std::move(context)) {}

    // Null when the generated source does not build, which the tests of every generated path rule out.
    const GlFixedVertexProgram* VertexProgram(const FixedVertexKey& key);
    const GlFixedPixelProgram* PixelProgram(const FixedPixelKey& key);

private:
    std::shared_ptr<GlContext> m_Context;
    std::map<FixedVertexKey, GlFixedVertexProgram> m_VertexPrograms;
    std::map<FixedPixelKey, GlFixedPixelProgram> m_PixelPrograms;
};

// The states the programs read, as uniforms.
void SetFixedVertexUniforms(const GlFixedVertexProgram& program, const DeviceState& state);
void SetFixedPixelUniforms(const GlFixedPixelProgram& program, const DeviceState& state);

} // namespace platform::gpu
