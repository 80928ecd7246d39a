/*
 * Holds the base part of the graphics object: the pointer to the current instance, the four
 * managers, the adapter list and the vertex type cache. Resources report their end through a
 * static call, which reaches the current instance if there is one.
 */
#include "Graphics/Graphics.h"

#include "Graphics/GraphicsAdapter.h"
#include "Graphics/MaterialManager.h"
#include "Graphics/MeshManager.h"
#include "Graphics/ResourceLoader.h"
#include "Graphics/TextureManager.h"

#include <algorithm>

namespace Corvath
{

namespace
{
IGraphics* g_Graphics = nullptr;

constexpr size_t kInitialVertexTypeCapacity = 128;
} // namespace

bool IsTrueColorMode(const int32_t formatKind)
{
    return formatKind >= 3 && formatKind <= 5;
}

int32_t NormaliseKindRequest(const int32_t kindRequest)
{
    const bool isKind = kindRequest >= 0 && kindRequest <= 5;
    // These are the values of AnyKindRequest, SixteenBitKindRequest and ThirtyTwoBitKindRequest in
    // DisplayModeSearch.h; both places must agree.
    const bool isGroup = kindRequest == 1000 || kindRequest == 1100 || kindRequest == 1200;
    return isKind || isGroup ? kindRequest : 1000;
}

IGraphics::IGraphics()
{
    m_VertexTypes.reserve(kInitialVertexTypeCapacity);
    m_TextureManager = std::make_unique<CTextureManager>(*this);
    m_MeshManager = std::make_unique<CMeshManager>(*this);
    m_MaterialManager = std::make_unique<CMaterialManager>(*this);
    m_ResourceLoader = std::make_unique<CResourceLoader>();
    // Set last, so Instance() does not return this object while its managers are being built.
    g_Graphics = this;
}

// The derived device is gone by now: resources released by the managers must not call back into it.
IGraphics::~IGraphics()
{
    // A newer graphics object may have taken the place, and its pointer must stay. Clearing comes
    // before the managers go, so that resources they release find no instance in
    // ForgetDeletedResource.
    if (g_Graphics == this)
    {
        g_Graphics = nullptr;
    }
    m_ResourceLoader.reset();
    m_MaterialManager.reset();
    m_MeshManager.reset();
    m_TextureManager.reset();
}

IGraphics* IGraphics::Instance()
{
    return g_Graphics;
}

void IGraphics::ForgetDeletedResource(const IResource* const resource)
{
    if (g_Graphics != nullptr)
    {
        g_Graphics->ForgetResource(resource);
    }
}

IGraphicsAdapter* IGraphics::GetAdapter(const int32_t index) const
{
    if (index < 0 || index >= GetAdapterCount())
    {
        return nullptr;
    }
    return m_Adapters[static_cast<size_t>(index)].get();
}

void IGraphics::DeleteAdapters()
{
    m_Adapters.clear();
}

int32_t IGraphics::DropVertexType(IVertexType* const vertexType)
{
    const auto found = std::find(m_VertexTypes.begin(), m_VertexTypes.end(), vertexType);
    const auto position = static_cast<int32_t>(found - m_VertexTypes.begin());
    if (found != m_VertexTypes.end())
    {
        m_VertexTypes.erase(found);
    }
    // For a type that is not cached this is the number of cached types: 3 with three entries,
    // while the last of three gives 2.
    return position;
}

} // namespace Corvath
