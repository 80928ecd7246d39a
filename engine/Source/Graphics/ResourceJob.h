#pragma once

#include "Graphics/Resource.h"

namespace Corvath
{

// A load job of the resource loader: it brings its resource into memory on the loader's thread. It holds no
// reference; whoever queues it keeps the resource alive at least until the job has started.
class IResourceJob
{
public:
    explicit IResourceJob(IResource* resource) : m_Resource(resource) {}
    IResourceJob(const IResourceJob&) = delete;
    IResourceJob& operator=(const IResourceJob&) = delete;
    virtual ~IResourceJob() = default;

    virtual void Execute() = 0;

    IResource* Resource() const { return m_Resource; }

private:
    IResource* const m_Resource;
};

} // namespace Corvath
