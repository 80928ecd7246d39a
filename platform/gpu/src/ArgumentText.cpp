/*
 * Turns the arguments of device calls into short text for a call log. Small formatters for
 * numbers, floats and table names do the basic work, and the ones for structures join their output
 * between brackets. Within a value the parts are separated by spaces or semicolons, which leaves
 * the comma free to separate whole arguments. No function keeps state, so they can be called in
 * any order.
 */
#include "ArgumentText.h"

#include "StateTables.h"

#include <cstdio>

namespace platform::gpu
{

namespace
{
// A number that the table does not list is printed as a number, so a call with a bad state still
// shows what was passed.
std::string TableText(std::span<const StateInfo> table, uint32_t number)
{
    const StateInfo* const info = FindState(table, number);
    return info != nullptr ? std::string(info->name) : NumberText(number);
}

std::string ColorValueText(const ColorValue& color)
{
    std::string text = "(";
    text += FloatText(color.r);
    text += " ";
    text += FloatText(color.g);
    text += " ";
    text += FloatText(color.b);
    text += " ";
    text += FloatText(color.a);
    text += ")";
    return text;
}

std::string Vector3Text(const Vector3& vector)
{
    std::string text = "(";
    text += FloatText(vector.x);
    text += " ";
    text += FloatText(vector.y);
    text += " ";
    text += FloatText(vector.z);
    text += ")";
    return text;
}

// Resource has no kind field, so the dynamic type decides. The last return is reached by
// elimination: a new class derived from Resource would be called "VertexDeclaration" until it gets
// a test of its own. The view is to a string literal, so it outlives the call.
std::string_view ResourceKind(const Resource& resource)
{
    if (const auto* const shader = dynamic_cast<const Shader*>(&resource))
    {
        return shader->GetType() == ShaderType::Vertex ? "VertexShader" : "PixelShader";
    }
    if (const auto* const texture = dynamic_cast<const BaseTexture*>(&resource))
    {
        return texture->GetType() == TextureType::Volume ? "VolumeTexture" : "Texture";
    }
    if (dynamic_cast<const VertexBuffer*>(&resource) != nullptr)
    {
        return "VertexBuffer";
    }
    if (dynamic_cast<const IndexBuffer*>(&resource) != nullptr)
    {
        return "IndexBuffer";
    }
    return "VertexDeclaration";
}
} // namespace

// Small values read best as decimal, while colours, masks and float bits read best as hex. 65535
// gives "65535", 65536 gives "0x00010000", and the bits of 1.0f give "0x3F800000". The longest
// result is 10 characters, which fits the buffer with its terminator.
std::string NumberText(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, value < 0x10000 ? "%u" : "0x%08X", value);
    return text;
}

// For values that may be negative: -4 stays "-4", where NumberText would show 0xFFFFFFFC.
std::string SignedText(int32_t value)
{
    return std::to_string(value);
}

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1 gives "1" and
// 1234567 gives "1.23457e+06". Floats that differ only beyond those digits print alike, so equal
// text does not prove equal values.
std::string FloatText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string BoolText(bool value)
{
    return value ? "true" : "false";
}

// The overloads matter because the same number means different things in each enum: 7 is ZEnable
// here, MipFilter as a sampler state and BumpEnvMat00 as a texture-stage state.
std::string StateText(RenderState state)
{
    return TableText(RenderStateTable(), static_cast<uint32_t>(state));
}

std::string StateText(SamplerState state)
{
    return TableText(SamplerStateTable(), static_cast<uint32_t>(state));
}

std::string StateText(TextureStageState state)
{
    return TableText(TextureStageStateTable(), static_cast<uint32_t>(state));
}

std::string StateText(TransformState state)
{
    return TableText(TransformStateTable(), static_cast<uint32_t>(state));
}

std::string PrimitiveText(PrimitiveType type)
{
    return TableText(PrimitiveTypeTable(), static_cast<uint32_t>(type));
}

// The switch has no default, so a compiler can warn when a new Format lacks a case. A number cast
// to Format that matches no case reaches the NumberText below.
std::string FormatText(Format format)
{
    switch (format)
    {
    case Format::Unknown:
        return "Unknown";
    case Format::A8R8G8B8:
        return "A8R8G8B8";
    case Format::X8R8G8B8:
        return "X8R8G8B8";
    case Format::R5G6B5:
        return "R5G6B5";
    case Format::X1R5G5B5:
        return "X1R5G5B5";
    case Format::A1R5G5B5:
        return "A1R5G5B5";
    case Format::A2R10G10B10:
        return "A2R10G10B10";
    case Format::A16B16G16R16F:
        return "A16B16G16R16F";
    case Format::Index16:
        return "Index16";
    case Format::Index32:
        return "Index32";
    }
    return NumberText(static_cast<uint32_t>(format));
}

std::string ShaderTypeText(ShaderType type)
{
    return type == ShaderType::Vertex ? "Vertex" : "Pixel";
}

std::string MatrixText(const Matrix& matrix)
{
    std::string text = "[";
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            text += FloatText(matrix.At(row, column));
            // A space follows columns 0 to 2, "; " ends rows 0 to 2, and "]" closes row 3. The
            // identity gives "[1 0 0 0; 0 1 0 0; 0 0 1 0; 0 0 0 1]".
            text += column < 3 ? " " : row < 3 ? "; " : "]";
        }
    }
    return text;
}

// A 640 by 480 viewport at the origin with the default depth range gives "{0 0 640x480 z 0..1}".
std::string ViewportText(const Viewport& viewport)
{
    std::string text = "{";
    text += NumberText(viewport.x);
    text += " ";
    text += NumberText(viewport.y);
    text += " ";
    text += NumberText(viewport.width);
    text += "x";
    text += NumberText(viewport.height);
    text += " z ";
    text += FloatText(viewport.minZ);
    text += "..";
    text += FloatText(viewport.maxZ);
    text += "}";
    return text;
}

// Prints the four edges, not a size, and with their sign, since a Rect may start left of or above
// the target.
std::string RectText(const Rect& rect)
{
    std::string text = "{";
    text += SignedText(rect.left);
    text += " ";
    text += SignedText(rect.top);
    text += " ";
    text += SignedText(rect.right);
    text += " ";
    text += SignedText(rect.bottom);
    text += "}";
    return text;
}

std::string PlaneText(const Plane& plane)
{
    std::string text = "(";
    text += FloatText(plane.a);
    text += " ";
    text += FloatText(plane.b);
    text += " ";
    text += FloatText(plane.c);
    text += " ";
    text += FloatText(plane.d);
    text += ")";
    return text;
}

std::string LightText(const Light& light)
{
    std::string text = "{type ";
    text += NumberText(light.type);
    text += " diffuse ";
    text += ColorValueText(light.diffuse);
    text += " position ";
    text += Vector3Text(light.position);
    text += " direction ";
    text += Vector3Text(light.direction);
    text += " range ";
    text += FloatText(light.range);
    text += "}";
    return text;
}

std::string MaterialText(const Material& material)
{
    std::string text = "{diffuse ";
    text += ColorValueText(material.diffuse);
    text += " ambient ";
    text += ColorValueText(material.ambient);
    text += " specular ";
    text += ColorValueText(material.specular);
    text += " emissive ";
    text += ColorValueText(material.emissive);
    text += " power ";
    text += FloatText(material.power);
    text += "}";
    return text;
}

std::string ElementsText(std::span<const VertexElement> elements)
{
    std::string text = "{";
    for (const VertexElement& element : elements)
    {
        // The text starts as "{", so a size above 1 means that an element is already there and
        // needs a separator. An empty span gives "{}".
        if (text.size() > 1)
        {
            text += "; ";
        }
        text += "stream ";
        text += NumberText(element.stream);
        text += " offset ";
        text += NumberText(element.offset);
        // Type and usage stay plain numbers, with the usage index after the dot: a second texture
        // coordinate of two floats ends in "type 1 usage 5.1".
        text += " type ";
        text += NumberText(element.type);
        text += " usage ";
        text += NumberText(element.usage);
        text += ".";
        text += NumberText(element.usageIndex);
    }
    text += "}";
    return text;
}

std::string PresentText(const PresentParameters& parameters)
{
    std::string text = "{";
    text += NumberText(parameters.backBufferWidth);
    text += "x";
    text += NumberText(parameters.backBufferHeight);
    text += " ";
    text += FormatText(parameters.backBufferFormat);
    // Only full screen has a refresh rate to show, hence the trailing space in that branch.
    // Examples are "{640x480 X8R8G8B8 windowed interval 0}" and "{640x480 X8R8G8B8 full screen 60
    // Hz interval 1}".
    text += parameters.windowed ? " windowed" : " full screen ";
    if (!parameters.windowed)
    {
        text += NumberText(parameters.fullScreenRefreshRate);
        text += " Hz";
    }
    text += " interval ";
    text += NumberText(parameters.presentationInterval);
    text += "}";
    return text;
}

// Stands in for a block of data too long to log: 120 and "bytes" give "<120 bytes>".
// std::to_string takes the full size_t, which NumberText would narrow to 32 bits.
std::string SizeText(std::string_view what, size_t count)
{
    std::string text = "<";
    text += std::to_string(count);
    text += " ";
    text += what;
    text += ">";
    return text;
}

// Null is a valid input and shows as "null". Otherwise kind and id give a name such as
// "Texture#4", with the id decimal however large it grows.
std::string ResourceText(const Resource* resource)
{
    if (resource == nullptr)
    {
        return "null";
    }
    std::string text(ResourceKind(*resource));
    text += "#";
    text += std::to_string(resource->GetId());
    return text;
}

} // namespace platform::gpu
