#pragma once

#include <cstdint>
#include <string_view>

namespace platform
{

// Where an address lies: the mapped file and the address's offset in it.
struct ModulePosition
{
    std::string_view path; // empty when no file is mapped there
    uint64_t offset = 0;
};

// The process's memory map as /proc/self/maps gives it, read once into a fixed buffer (a map larger
// than the buffer is cut). Used only by the crash thread.
class MemoryMap
{
public:
    // Reads the map now.
    MemoryMap();
    MemoryMap(const MemoryMap&) = delete;
    MemoryMap& operator=(const MemoryMap&) = delete;

    std::string_view Text() const { return m_Text; }
    bool IsCut() const;
    ModulePosition Find(uintptr_t address) const;

private:
    std::string_view m_Text;
};

} // namespace platform
