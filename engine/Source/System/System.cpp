#include "System/System.h"

#include "Math/MatrixCode.h"
#include "System/RenderWindow.h"
#include "Toolbox/RandGen.h"

#include "platform/kernel/CriticalSection.h"
#include "platform/window/MessageQueue.h"

#include <atomic>
#include <ctime>

namespace Corvath
{

namespace
{
std::atomic<CSystem*> g_Instance{nullptr};
// Held while the object is made or deleted and while another thread reads its clock. It lets the thread
// holding it in again, so that a constructor or destructor that logs a text line can read the clock.
platform::CriticalSection g_InstanceLock;
} // namespace

CSystem* CSystem::Instance()
{
    if (CSystem* const existing = g_Instance.load(std::memory_order_acquire))
    {
        return existing;
    }
    const platform::ScopedLock lock(g_InstanceLock);
    if (g_Instance.load(std::memory_order_relaxed) == nullptr)
    {
        g_Instance.store(new CSystem(), std::memory_order_release);
    }
    return g_Instance.load(std::memory_order_relaxed);
}

void CSystem::DeleteInstance()
{
    const platform::ScopedLock lock(g_InstanceLock);
    delete g_Instance.exchange(nullptr);
}

double CSystem::SharedClockTime()
{
    const platform::ScopedLock lock(g_InstanceLock);
    const CSystem* const system = g_Instance.load(std::memory_order_relaxed);
    return system != nullptr ? system->m_Clock.SharedTime() : 0.0;
}

CSystem::CSystem()
{
    SelectMatrixCode();
    // The generator's seed is 32 bits: the calendar time keeps its low half.
    const int64_t now = std::time(nullptr);
    GlobalRandGen().SetSeed(static_cast<uint32_t>(now));
}

bool CSystem::PumpMessages()
{
    platform::Message message;
    while (platform::PeekMessage(message))
    {
        if (!platform::GetMessage(message))
        {
            return false;
        }
        platform::TranslateMessage(message);
        platform::DispatchMessage(message);
    }
    return m_Running;
}

CRenderWindow* CSystem::CreateRenderWindow(int width, int height, bool fullscreen)
{
    m_RenderWindow = new CRenderWindow();
    m_RenderWindow->Create(width, height, fullscreen);
    return m_RenderWindow;
}

} // namespace Corvath
