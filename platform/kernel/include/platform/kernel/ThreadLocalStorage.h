#pragma once

#include <cstdint>

namespace platform
{

// Thread-local storage slots in the Windows shape: a slot is allocated once and then holds one pointer per
// thread, null until that thread sets it (also after the slot was freed and allocated again).
using TlsSlot = uint32_t;

// What AllocateTlsSlot returns when no slot is left.
constexpr TlsSlot kInvalidTlsSlot = 0xFFFFFFFF;

TlsSlot AllocateTlsSlot();
bool FreeTlsSlot(TlsSlot slot);
void* GetTlsValue(TlsSlot slot);
bool SetTlsValue(TlsSlot slot, void* value);

} // namespace platform
