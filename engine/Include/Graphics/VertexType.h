#pragma once

#include "Graphics/Resource.h"
#include "Graphics/VertexDeclaration.h"

#include "platform/gpu/VertexDeclaration.h"

#include <memory>

namespace Corvath
{

// A vertex layout shared by everybody who asks the graphics device for an equal declaration. It stays cached
// in the device exactly as long as somebody holds it.
class IVertexType : public IResource
{
public:
    virtual const SVertexDeclaration& GetDeclaration() const = 0;
    virtual std::shared_ptr<platform::gpu::VertexDeclaration> GetHandle() const = 0;

protected:
    IVertexType() = default;
    ~IVertexType() override = default;
};

} // namespace Corvath
