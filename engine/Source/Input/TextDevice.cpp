/*
 * Keeps text handlers under one event type, told apart by sub code, and raises text events to
 * them. Removal passes the same handler and user as registration.
 */
#include "Input/TextDevice.h"

namespace Corvath
{

void CTextDevice::AddTextHandler(uint32_t subCode, TextHandler handler, void* user)
{
    AddHandler(kTextEventType, subCode, STextHandlerCall{handler, user}, nullptr);
}

void CTextDevice::RemoveTextHandler(uint32_t subCode, TextHandler handler, void* user)
{
    RemoveHandler(kTextEventType, subCode, STextHandlerCall{handler, user});
}

void CTextDevice::FireTextEvent(uint32_t parameter, uint32_t type, uint32_t subCode)
{
    RaiseEvent(this, SEvent{type, subCode}, parameter);
}

} // namespace Corvath
