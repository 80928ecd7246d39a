#pragma once

#include <utility>

namespace Corvath
{

// Holds one reference on a counted resource (IResource or any class with AddRef and Release of its kind)
// and releases it when reset, replaced or destroyed.
template <typename Resource> class CountedPtr
{
public:
    CountedPtr() = default;
    CountedPtr(const CountedPtr&) = delete;
    CountedPtr& operator=(const CountedPtr&) = delete;
    CountedPtr(CountedPtr&& other) noexcept : m_Resource(std::exchange(other.m_Resource, nullptr)) {}
    CountedPtr& operator=(CountedPtr&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_Resource = std::exchange(other.m_Resource, nullptr);
        }
        return *this;
    }
    ~CountedPtr() { Reset(); }

    // Takes over a reference that the caller owns, such as a new resource's first one.
    static CountedPtr Adopt(Resource* resource)
    {
        CountedPtr held;
        held.m_Resource = resource;
        return held;
    }
    // Takes a reference of its own; empty for null and for a resource that is being destroyed.
    static CountedPtr Share(Resource* resource)
    {
        return Adopt(resource != nullptr ? static_cast<Resource*>(resource->AddRef()) : nullptr);
    }

    void Reset()
    {
        if (Resource* const resource = std::exchange(m_Resource, nullptr))
        {
            resource->Release();
        }
    }

    Resource* Get() const { return m_Resource; }
    Resource* operator->() const { return m_Resource; }
    Resource& operator*() const { return *m_Resource; }
    explicit operator bool() const { return m_Resource != nullptr; }

private:
    Resource* m_Resource = nullptr;
};

} // namespace Corvath
