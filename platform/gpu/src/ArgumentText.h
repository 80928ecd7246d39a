#pragma once

#include "platform/gpu/Device.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform::gpu
{

// The readable forms of call arguments in a call log.

// Decimal below 0x10000, hexadecimal above, so that colours and float bits read as such.
std::string NumberText(uint32_t value);
std::string SignedText(int32_t value);
std::string FloatText(float value);
std::string BoolText(bool value);

std::string StateText(RenderState state);
std::string StateText(SamplerState state);
std::string StateText(TextureStageState state);
std::string StateText(TransformState state);
std::string PrimitiveText(PrimitiveType type);
std::string FormatText(Format format);
std::string ShaderTypeText(ShaderType type);

std::string MatrixText(const Matrix& matrix);
std::string ViewportText(const Viewport& viewport);
std::string RectText(const Rect& rect);
std::string PlaneText(const Plane& plane);
std::string LightText(const Light& light);
std::string MaterialText(const Material& material);
std::string ElementsText(std::span<const VertexElement> elements);
std::string PresentText(const PresentParameters& parameters);
std::string SizeText(std::string_view what, size_t count); // "<12 bytes>"

// "Texture#4", or "null".
std::string ResourceText(const Resource* resource);

} // namespace platform::gpu
