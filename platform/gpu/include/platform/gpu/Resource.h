#pragma once

#include <cstdint>
#include <memory>

namespace platform::gpu
{

// What a device implementation keeps of a resource on the graphics card; it lives as long as the resource.
class GpuObject
{
public:
    virtual ~GpuObject() = default;
};

// Something a device made: a buffer, texture, vertex declaration or shader. Resources are shared: a device
// holds a reference to what is bound to it, so a resource lives while it is bound.
class Resource
{
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource() = default;

    // Distinct for every resource of the process, so that call logs can name resources.
    uint32_t GetId() const { return m_Id; }
    // The device that made the resource; another device refuses it.
    const void* GetOwner() const { return m_Owner; }

    // For device implementations: the resource's copy on the graphics card, which the device may make
    // or refresh whenever it uses the resource.
    GpuObject* GetGpuObject() const { return m_GpuObject.get(); }
    void SetGpuObject(std::unique_ptr<GpuObject> gpuObject) const { m_GpuObject = std::move(gpuObject); }

    // The latest version that the contents of any resource of the process took (buffers and textures written
    // under a lock, shader constants): a device that finds the same figure as before knows that nothing it
    // uploaded went out of date since.
    static uint64_t LatestContentVersion();

protected:
    explicit Resource(const void* owner);

    // The version of contents that have just changed: larger than every version handed out before.
    static uint64_t NextContentVersion();

private:
    const uint32_t m_Id;
    const void* const m_Owner;
    mutable std::unique_ptr<GpuObject> m_GpuObject;
};

} // namespace platform::gpu
