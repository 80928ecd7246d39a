#pragma once

#include "FixedFunctionKey.h"
#include "GlFixedLighting.h"
#include "GlObject.h"

#include "StateStamps.h"

#include "platform/gpu/DeviceState.h"

#include <map>
#include <memory>
#include <optional>

namespace platform::gpu
{

// The stamps of the states a program's uniforms were last set from; empty for never.
using UploadedStamp = std::optional<uint64_t>;

struct GlFixedVertexProgram
{
    GlObject program;
    // -1 for a uniform the program does not read.
    GLint worldViewProjection = -1;
    GLint world = -1;
    GLint view = -1;
    GLint projection = -1;
    GLint clipPlanes = -1;
    GLint viewport = -1;
    GLint depthRange = -1;
    GLint pixelShift = -1;
    bool lighting = false;
    GlFixedLightingLocations lights;
    struct
    {
        UploadedStamp worldViewProjection;
        UploadedStamp world;
        UploadedStamp view;
        UploadedStamp projection;
        UploadedStamp clipPlanes;
        UploadedStamp viewport;
        UploadedStamp normalMatrix;
        UploadedStamp ambient;
        UploadedStamp material;
        UploadedStamp lightColors;
        UploadedStamp lightGeometry;
    } uploaded;
};

struct GlFixedPixelProgram
{
    GlObject program;
    GLint textureFactor = -1;
    GLint stageConstants = -1;
    GLint fogColor = -1;
    GLint fogParameters = -1;
    GLint alphaReference = -1;
    struct
    {
        UploadedStamp textureFactor;
        UploadedStamp stageConstants;
        UploadedStamp fog;
        UploadedStamp alphaReference;
    } uploaded;
};

// The generated programs that stand in for the fixed-function pipeline, one per key, made on first use.
class GlFixedFunction
{
public:
    explicit GlFixedFunction(std::shared_ptr<GlContext> context) : m_Context(std::move(context)) {}

    // Null when the generated source does not build, which the tests of every generated path rule out.
    GlFixedVertexProgram* VertexProgram(const FixedVertexKey& key);
    GlFixedPixelProgram* PixelProgram(const FixedPixelKey& key);

private:
    std::shared_ptr<GlContext> m_Context;
    std::map<FixedVertexKey, GlFixedVertexProgram> m_VertexPrograms;
    std::map<FixedPixelKey, GlFixedPixelProgram> m_PixelPrograms;
};

// The states the programs read, as uniforms; only those that changed since the program last had them.
void SetFixedVertexUniforms(GlFixedVertexProgram& program, const DeviceState& state,
                            const StateStamps& stamps);
void SetFixedPixelUniforms(GlFixedPixelProgram& program, const DeviceState& state, const StateStamps& stamps);

} // namespace platform::gpu
