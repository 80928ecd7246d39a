/*
 * Holds one process-wide double-ended queue of window messages: AppendMessage adds at the back,
 * PutMessageNext at the front, and readers look at or take the front one, getting an empty
 * optional when nothing waits. The deque has no lock, so callers must share one thread.
 */
#include "ThreadMessageQueue.h"

#include <deque>

namespace platform
{

namespace
{
std::deque<Message>& Queue()
{
    static std::deque<Message> queue;
    return queue;
}
} // namespace

void AppendMessage(const Message& message)
{
    Queue().push_back(message);
}

void PutMessageNext(const Message& message)
{
    Queue().push_front(message);
}

std::optional<Message> FirstMessage()
{
    if (Queue().empty())
    {
        return std::nullopt;
    }
    return Queue().front();
}

std::optional<Message> TakeFirstMessage()
{
    std::optional<Message> first = FirstMessage();
    if (first)
    {
        Queue().pop_front();
    }
    return first;
}

void RemoveMessagesOf(WindowHandle window)
{
    std::erase_if(Queue(), [window](const Message& queued) { return queued.window == window; });
}

} // namespace platform
