#include "Graphics/DXGraphics.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/OpenFlags.h"
#include "Graphics/Texture.h"
#include "Graphics/WideFileName.h"

#include "platform/gpu/Bitmap.h"

#include <vector>

namespace Corvath
{

namespace
{
constexpr platform::gpu::Color kOpaqueBlack = 0xFF000000;
constexpr int32_t kRenderTargetCount = 4;

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FsFile* const file = FsOpenFile(path.c_str(), FS_OPEN_REPLACE | FS_OPEN_WRITE);
    if (file == nullptr)
    {
        return false;
    }
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return file->Close();
}

platform::gpu::Rect WholeTarget(const int32_t width, const int32_t height)
{
    return platform::gpu::Rect{0, 0, width, height};
}
} // namespace

bool CDXGraphics::SaveScreenshot(const std::wstring& fileName)
{
    // A NUL would cut the path short and write some other file.
    if (m_Device == nullptr || fileName.empty() || fileName.find(L'\0') != std::wstring::npos)
    {
        return false;
    }
    platform::gpu::Image frame;
    if (!Check(m_Device->GetFrontBufferData(frame)))
    {
        return false;
    }
    return WriteWholeFile(Utf8FromWideFileName(fileName), platform::gpu::EncodeBitmap(frame));
}

void CDXGraphics::Clear(const platform::gpu::Color color)
{
    if (m_Device != nullptr)
    {
        Check(m_Device->Clear(platform::gpu::ClearTarget, color, 1.0f, 0));
    }
}

bool CDXGraphics::BeginScene()
{
    if (m_Device == nullptr || m_FrameFinished)
    {
        return false;
    }
    Check(m_Device->Clear(platform::gpu::ClearTarget | platform::gpu::ClearZBuffer, kOpaqueBlack, 1.0f, 0));
    return Check(m_Device->BeginScene());
}

// Only a frame the device has finished waits for Present: marking a refused one would make every later
// BeginScene fail, since Present could never succeed.
bool CDXGraphics::EndScene()
{
    if (m_Device != nullptr && Check(m_Device->EndScene()))
    {
        m_FrameFinished = true;
    }
    return true;
}

bool CDXGraphics::Present()
{
    if (m_Device == nullptr || !m_FrameFinished || !Check(m_Device->Present()))
    {
        return false;
    }
    m_FrameFinished = false;
    return true;
}

// Binding target 0 puts the device's viewport and scissor rectangle over the whole target; the own camera
// and the record follow.
void CDXGraphics::SetRenderTarget(const int32_t index, ITexture* const texture)
{
    if (index < 0 || index >= kRenderTargetCount || m_Device == nullptr)
    {
        return;
    }
    const auto slot = static_cast<uint32_t>(index);
    if (texture == nullptr)
    {
        // On targets 1 to 3 this unbinds; only target 0 decides the viewport.
        if (Check(m_Device->SetRenderTarget(slot, nullptr)) && index == 0)
        {
            m_Camera.SetViewport(WholeTarget(m_Width, m_Height));
            m_RenderState.m_ScissorRect = WholeTarget(m_Width, m_Height);
        }
        return;
    }
    const std::shared_ptr<platform::gpu::Texture> target =
        std::dynamic_pointer_cast<platform::gpu::Texture>(texture->GetHandle());
    if (target == nullptr)
    {
        m_LastResult = platform::gpu::Result::InvalidCall;
        return;
    }
    const platform::gpu::LevelSize size = target->GetLevelSize(0);
    if (Check(m_Device->SetRenderTarget(slot, target)) && index == 0)
    {
        const platform::gpu::Rect whole =
            WholeTarget(static_cast<int32_t>(size.width), static_cast<int32_t>(size.height));
        m_Camera.SetViewport(whole);
        m_RenderState.m_ScissorRect = whole;
    }
}

} // namespace Corvath
