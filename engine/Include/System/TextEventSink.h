#pragma once

#include "System/FourCC.h"

#include <cstdint>

namespace Corvath
{

// The main window's typed text and editing keys arrive as 'txti' events.
constexpr uint32_t kTextEventType = MakeFourCC('t', 'x', 't', 'i');

enum ETextEventSubCode : uint32_t
{
    TEXT_EVENT_CHARACTER = 0, // value: a UTF-16 code unit
    TEXT_EVENT_CONTROL = 1,   // value: an ETextControl
};

enum ETextControl : uint32_t
{
    TEXT_CONTROL_ESCAPE = 0,
    TEXT_CONTROL_UP = 1,
    TEXT_CONTROL_DOWN = 2,
    TEXT_CONTROL_LEFT = 3,
    TEXT_CONTROL_RIGHT = 4,
    TEXT_CONTROL_HOME = 5,
    TEXT_CONTROL_END = 6,
    TEXT_CONTROL_PAGE_UP = 7,
    TEXT_CONTROL_PAGE_DOWN = 8,
    TEXT_CONTROL_BACKSPACE = 9,
    TEXT_CONTROL_DELETE = 10,
};

// Receives the window's text events; the input object's text device registers itself as the sink.
class ITextEventSink
{
public:
    virtual ~ITextEventSink() = default;
    // parameter: a character or an ETextControl, as the sub-code says.
    virtual void FireTextEvent(uint32_t parameter, uint32_t type, uint32_t subCode) = 0;
};

// Null unregisters: until a sink exists, text events go nowhere.
void SetTextEventSink(ITextEventSink* sink);
ITextEventSink* GetTextEventSink();

} // namespace Corvath
