/*
 * Supplies the picture side of DeviceCore with plain images in memory. Clears write into the back
 * buffer or into pixels attached to the bound texture, draws leave no trace, and showing a frame
 * copies back to front. Read-backs hand out copies, so a caller cannot alter the device's images
 * through them.
 */
#include "HeadlessDevice.h"

#include "UniformScan.h"

namespace platform::gpu
{

namespace
{
Image BlackImage(uint32_t width, uint32_t height)
{
    // The widening keeps the pixel count from overflowing 32 bits; alpha is opaque.
    return {width, height, std::vector<Color>(size_t{width} * height, MakeColor(0xFF, 0, 0, 0))};
}

// The pixels of a render-target texture, kept as its GpuObject.
struct TargetPixels final : GpuObject
{
    Image image;
};

bool HasAlpha(Format format)
{
    return format == Format::A8R8G8B8 || format == Format::A16B16G16R16F;
}
} // namespace

HeadlessDevice::HeadlessDevice(const PresentParameters& parameters)
    : DeviceCore(parameters, kLimits),
      m_BackBuffer(BlackImage(parameters.backBufferWidth, parameters.backBufferHeight)),
      m_FrontBuffer(m_BackBuffer)
{
}

Result HeadlessDevice::CompileShader(ShaderType, std::string_view source,
                                     std::vector<ShaderConstant>& constants, std::unique_ptr<GpuObject>&,
                                     std::string*)
{
    // The compiled object stays null, as there is nothing to keep beyond the constants.
    constants = ScanUniforms(source);
    return Result::Ok;
}

Result HeadlessDevice::ResizeBackBuffer(const PresentParameters& parameters)
{
    m_BackBuffer = BlackImage(parameters.backBufferWidth, parameters.backBufferHeight);
    m_FrontBuffer = m_BackBuffer;
    return Result::Ok;
}

Image& HeadlessDevice::TargetImage()
{
    const std::shared_ptr<Texture>& target = GetState().renderTarget;
    if (target == nullptr)
    {
        return m_BackBuffer;
    }
    // Pixels are made at the first clear, so a texture that is never cleared costs no image.
    if (target->GetGpuObject() == nullptr)
    {
        auto pixels = std::make_unique<TargetPixels>();
        pixels->image = BlackImage(target->GetLevelSize(0).width, target->GetLevelSize(0).height);
        target->SetGpuObject(std::move(pixels));
    }
    // The cast relies on render targets carrying no other kind of GpuObject on this device.
    return static_cast<TargetPixels*>(target->GetGpuObject())->image;
}

void HeadlessDevice::ClearArea(const ClearRequest& request)
{
    // No depth or stencil is kept, so a clear of those alone changes nothing.
    if ((request.flags & ClearTarget) == 0)
    {
        return;
    }
    const std::shared_ptr<Texture>& target = GetState().renderTarget;
    const Format format = target != nullptr ? target->GetFormat() : GetPresentParameters().backBufferFormat;
    // Without an alpha channel the colour reads back opaque: 0x00102030 is stored as 0xFF102030.
    const Color color = HasAlpha(format) ? request.color : (request.color | 0xFF000000);
    Image& image = TargetImage();
    for (int32_t y = request.area.top; y < request.area.bottom; ++y)
    {
        for (int32_t x = request.area.left; x < request.area.right; ++x)
        {
            // Rows follow one another: x 5, y 2 in a 640-wide image is pixel 1285. Right and
            // bottom are exclusive.
            image.pixels[static_cast<size_t>(y) * image.width + static_cast<size_t>(x)] = color;
        }
    }
}

void HeadlessDevice::Draw(const DrawRequest&)
{
}

Result HeadlessDevice::ShowFrame()
{
    m_FrontBuffer = m_BackBuffer;
    return Result::Ok;
}

Result HeadlessDevice::ReadBackBuffer(Image& image)
{
    image = m_BackBuffer;
    return Result::Ok;
}

Result HeadlessDevice::ReadFrontBuffer(Image& image)
{
    image = m_FrontBuffer;
    return Result::Ok;
}

Result HeadlessDevice::ReadRenderTarget(const Texture& target, Image& image)
{
    // A target without pixels reads as black, the same as TargetImage would start it.
    const auto* const pixels = static_cast<const TargetPixels*>(target.GetGpuObject());
    image = pixels != nullptr ? pixels->image
                              : BlackImage(target.GetLevelSize(0).width, target.GetLevelSize(0).height);
    return Result::Ok;
}

} // namespace platform::gpu
