#include "platform/window/CloseSignals.h"

#include "CloseSignalMessages.h"
#include "ThreadMessageQueue.h"
#include "WindowRegistry.h"

#include <atomic>
#include <csignal>
#include <vector>

namespace platform
{

namespace
{
// Lock-free, so that the handler may set it at any moment.
std::atomic<bool> g_CloseAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnTerminationSignal(int)
{
    g_CloseAsked.store(true, std::memory_order_relaxed);
}
} // namespace

bool CloseWindowsOnTerminationSignals()
{
    struct sigaction action
    {
    };
    action.sa_handler = OnTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGTERM, &action, nullptr) == 0 && sigaction(SIGINT, &action, nullptr) == 0;
}

void QueueCloseForTerminationSignal()
{
    // Read on every pass of the queue: only a signal that came makes the list of windows.
    if (!g_CloseAsked.load(std::memory_order_relaxed))
    {
        return;
    }
    const std::vector<WindowHandle> windows = LiveWindowHandles();
    if (windows.empty() || !g_CloseAsked.exchange(false, std::memory_order_relaxed))
    {
        return;
    }
    for (const WindowHandle window : windows)
    {
        AppendMessage(Message{.window = window, .type = MessageType::Close});
    }
}

} // namespace platform
