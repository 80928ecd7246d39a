#pragma once

#include "platform/gpu/Format.h"
#include "platform/gpu/LockFlags.h"
#include "platform/gpu/Resource.h"
#include "platform/gpu/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::gpu
{

// A vertex or index buffer. It keeps a CPU copy of its contents, as Direct3D's managed pool does: Lock
// hands out a pointer into that copy, which stays the same for the buffer's life, and the last Unlock of
// nested locks makes the contents current for drawing.
class Buffer : public Resource
{
public:
    uint32_t GetLength() const { return static_cast<uint32_t>(m_Contents.size()); }

    // Locks the bytes [offset, offset + size); a size of 0 locks from offset to the end.
    Result Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags = LockNone);
    Result Unlock();
    bool IsLocked() const { return m_LockCount > 0; }

    std::span<const std::byte> GetContents() const { return m_Contents; }
    // Changes whenever a lock that may have written is released.
    uint64_t GetContentVersion() const { return m_ContentVersion; }

protected:
    Buffer(const void* owner, uint32_t length);

private:
    std::vector<std::byte> m_Contents;
    uint32_t m_LockCount = 0;
    bool m_WrittenUnderLock = false;
    uint64_t m_ContentVersion = 0;
};

class VertexBuffer : public Buffer
{
public:
    VertexBuffer(const void* owner, uint32_t length) : Buffer(owner, length) {}
};

class IndexBuffer : public Buffer
{
public:
    IndexBuffer(const void* owner, uint32_t length, Format format) : Buffer(owner, length), m_Format(format)
    {
    }

    // Index16 or Index32.
    Format GetFormat() const { return m_Format; }

private:
    const Format m_Format;
};

} // namespace platform::gpu
