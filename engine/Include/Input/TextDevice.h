#pragma once

#include "System/Event.h"
#include "System/EventGenerator.h"
#include "System/TextEventSink.h"

#include <cstddef>
#include <cstdint>

namespace Corvath
{

class CTextDevice;

// Takes the event and its parameter (a character, or an ETextControl) and the user data given at
// registration; returns true when it consumed the event.
using TextHandler = bool (*)(SEvent event, uint32_t parameter, void* user);

// A text handler with its user data, as the text device's event lists keep it: registrations are told
// apart by both.
struct STextHandlerCall
{
    TextHandler m_Handler = nullptr;
    void* m_User = nullptr;

    bool operator()(CTextDevice* /*sender*/, SEvent event, uint32_t parameter, void* /*unused*/) const
    {
        return m_Handler(event, parameter, m_User);
    }
    bool operator==(const STextHandlerCall&) const = default;
    bool operator==(std::nullptr_t) const { return m_Handler == nullptr; }
};

// Where the main window's typed characters (sub-code TEXT_EVENT_CHARACTER) and editing keys
// (TEXT_EVENT_CONTROL) go: to the handlers registered for them, newest first, until one consumes it.
class CTextDevice final : public ITextEventSink, private CEventGenerator<STextHandlerCall>
{
public:
    // A null handler is ignored.
    void AddTextHandler(uint32_t subCode, TextHandler handler, void* user);
    // Removes the oldest registration with this handler and user data.
    void RemoveTextHandler(uint32_t subCode, TextHandler handler, void* user);

    void FireTextEvent(uint32_t parameter, uint32_t type, uint32_t subCode) override;
};

} // namespace Corvath
