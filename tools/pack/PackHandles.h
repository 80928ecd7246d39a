#pragma once

namespace PackTool
{

// Holds a reference on an engine file or directory for a scope.
template <typename Handle> class Held
{
public:
    explicit Held(Handle* handle) : m_Handle(handle)
    {
        if (m_Handle != nullptr)
        {
            m_Handle->AddRef();
        }
    }
    ~Held()
    {
        if (m_Handle != nullptr)
        {
            m_Handle->Release();
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    Handle* Get() const { return m_Handle; }
    Handle* operator->() const { return m_Handle; }
    explicit operator bool() const { return m_Handle != nullptr; }

private:
    Handle* const m_Handle;
};

} // namespace PackTool
