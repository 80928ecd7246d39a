#pragma once

#include <atomic>
#include <cstdint>

namespace platform::net
{

// A page of received bytes between two pages without access, so that an overrun on either side faults.
// Reference-counted: the last Release unmaps it. The count starts at 1.
class ReceiveBlock
{
public:
    // The bytes a block holds: one 4,096-byte page less the 12-byte header it had on the 32-bit original.
    static constexpr uint32_t kCapacity = 4084;

    // Null when the pages cannot be mapped.
    static ReceiveBlock* Create();

    void AddRef() { m_References.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    uint8_t* Data() const { return m_Data; }
    uint32_t Capacity() const { return kCapacity; }

private:
    ReceiveBlock(uint8_t* mapping, uint8_t* data) : m_Mapping(mapping), m_Data(data) {}
    ~ReceiveBlock() = default;

    std::atomic<uint32_t> m_References{1};
    uint8_t* const m_Mapping;
    uint8_t* const m_Data;
};

} // namespace platform::net
