#include "platform/kernel/ThreadLocalStorage.h"

#include <pthread.h>

namespace platform
{

// Slots are pthread keys; glibc hands out small key numbers and reads a reallocated key as null in every
// thread, which is what callers of a Windows slot expect.
static_assert(sizeof(pthread_key_t) <= sizeof(TlsSlot));

TlsSlot AllocateTlsSlot()
{
    pthread_key_t key{};
    if (pthread_key_create(&key, nullptr) != 0)
    {
        return kInvalidTlsSlot;
    }
    return static_cast<TlsSlot>(key);
}

bool FreeTlsSlot(TlsSlot slot)
{
    return slot != kInvalidTlsSlot && pthread_key_delete(static_cast<pthread_key_t>(slot)) == 0;
}

void* GetTlsValue(TlsSlot slot)
{
    return slot == kInvalidTlsSlot ? nullptr : pthread_getspecific(static_cast<pthread_key_t>(slot));
}

bool SetTlsValue(TlsSlot slot, void* value)
{
    return slot != kInvalidTlsSlot && pthread_setspecific(static_cast<pthread_key_t>(slot), value) == 0;
}

} // namespace platform
