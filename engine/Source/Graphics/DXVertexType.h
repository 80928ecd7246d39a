#pragma once

#include "Graphics/VertexType.h"

#include "platform/gpu/VertexDeclaration.h"

#include <memory>
#include <vector>

namespace Corvath
{

// A vertex type on the device layer. Its last release takes it out of the graphics object's cache and
// deletes it without a resource event: the cache is its only watcher and forgets it here.
class CDXVertexType final : public IVertexType
{
public:
    CDXVertexType(SVertexDeclaration declaration, std::shared_ptr<platform::gpu::VertexDeclaration> handle);

    // The device's elements for an engine declaration; unknown types count as one float, unknown usages as a
    // position.
    static std::vector<platform::gpu::VertexElement> DeviceElementsOf(const SVertexDeclaration& declaration);

    void Destroy() override;

    const SVertexDeclaration& GetDeclaration() const override { return m_Declaration; }
    std::shared_ptr<platform::gpu::VertexDeclaration> GetHandle() const override { return m_Handle; }

private:
    ~CDXVertexType() override;

    const SVertexDeclaration m_Declaration;
    const std::shared_ptr<platform::gpu::VertexDeclaration> m_Handle;
};

} // namespace Corvath
