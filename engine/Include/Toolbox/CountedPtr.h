#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Corvath
{

// Holds one reference on a counted object (a resource, a file, a directory: anything with AddRef and
// Release) and releases it when reset, replaced or destroyed. A copy holds a reference of its own.
template <typename Counted> class CountedPtr
{
public:
    CountedPtr() = default;
    CountedPtr(const CountedPtr& other) : m_Counted(other.m_Counted)
    {
        if (m_Counted != nullptr)
        {
            m_Counted->AddRef();
        }
    }
    CountedPtr(CountedPtr&& other) noexcept : m_Counted(std::exchange(other.m_Counted, nullptr)) {}
    // Copies and moves alike: the new object is held before the old one is released, so assigning a holder
    // to itself, or to one that holds the same object, keeps the object.
    CountedPtr& operator=(CountedPtr other) noexcept
    {
        std::swap(m_Counted, other.m_Counted);
        return *this;
    }
    ~CountedPtr() { Reset(); }

    // Takes over a reference that the caller owns, such as a new resource's first one.
    static CountedPtr Adopt(Counted* counted)
    {
        CountedPtr held;
        held.m_Counted = counted;
        return held;
    }
    // Takes a reference of its own; empty for null, and for a resource whose AddRef refuses because it is
    // being destroyed.
    static CountedPtr Share(Counted* counted)
    {
        if (counted == nullptr)
        {
            return {};
        }
        if constexpr (std::is_void_v<decltype(counted->AddRef())>)
        {
            counted->AddRef();
            return Adopt(counted);
        }
        else
        {
            return Adopt(static_cast<Counted*>(counted->AddRef()));
        }
    }

    void Reset()
    {
        if (Counted* const counted = std::exchange(m_Counted, nullptr))
        {
            counted->Release();
        }
    }

    Counted* Get() const { return m_Counted; }
    Counted* operator->() const { return m_Counted; }
    Counted& operator*() const { return *m_Counted; }
    explicit operator bool() const { return m_Counted != nullptr; }
    friend bool operator==(const CountedPtr& held, std::nullptr_t) { return held.m_Counted == nullptr; }

private:
    Counted* m_Counted = nullptr;
};

} // namespace Corvath
