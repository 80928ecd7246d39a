#pragma once

#include "platform/window/Message.h"

#include <optional>

namespace platform
{

// The queue behind PeekMessage and GetMessage, before SDL's pending events are added to it.
void AppendMessage(const Message& message);
// Puts the message before every other, so that it is the next one taken.
void PutMessageNext(const Message& message);
std::optional<Message> FirstMessage();
std::optional<Message> TakeFirstMessage();
void RemoveMessagesOf(WindowHandle window);

} // namespace platform
