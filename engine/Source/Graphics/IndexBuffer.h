#pragma once

#include "Graphics/Resource.h"

#include "platform/gpu/Buffer.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

// 32-bit indices in the managed pool.
class IIndexBuffer : public IResource
{
public:
    // Drops the device buffer and makes one of the new size; false leaves the object without a buffer.
    virtual bool Recreate(int32_t indexCount) = 0;
    // Locks the whole buffer again on every call, for the caller to write all of it; every Lock needs its
    // Unlock. Null on failure.
    virtual uint32_t* Lock() = 0;
    virtual void Unlock() = 0;
    virtual std::shared_ptr<platform::gpu::IndexBuffer> GetHandle() const = 0;

    int32_t GetIndexCount() const { return m_IndexCount; }

protected:
    IIndexBuffer() = default;
    ~IIndexBuffer() override = default;

    int32_t m_IndexCount = 0;
};

} // namespace Corvath
