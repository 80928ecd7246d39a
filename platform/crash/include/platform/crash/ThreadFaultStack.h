#pragma once

namespace platform
{

// An alternate signal stack for the calling thread while the object lives, so that a stack overflow on that
// thread still reaches the fault handler. A thread that already has one (the sanitizers make them) keeps it.
// Made on the thread it serves; destroyed elsewhere it leaves that thread's stack in place.
class ThreadFaultStack
{
public:
    ThreadFaultStack();
    ~ThreadFaultStack();
    ThreadFaultStack(const ThreadFaultStack&) = delete;
    ThreadFaultStack& operator=(const ThreadFaultStack&) = delete;

private:
    void* m_Memory = nullptr;
};

} // namespace platform
