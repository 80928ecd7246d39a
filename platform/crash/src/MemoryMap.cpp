/*
 * Finds which mapped file an address belongs to, and where in that file it lies. The constructor
 * reads the process's memory map as text into a static buffer shared by all objects; Find then
 * parses it line by line on each call, so nothing is allocated for a table.
 */
#include "MemoryMap.h"

#include "ProcFile.h"

namespace platform
{

namespace
{
constexpr size_t kMapCapacity = 1 << 20;
char g_MapText[kMapCapacity];

// Reads hexadecimal digits from the front of the text and drops them; 0 when there are none.
uint64_t TakeHex(std::string_view& text)
{
    uint64_t value = 0;
    size_t used = 0;
    for (; used < text.size(); ++used)
    {
        const char c = text[used];
        // The kernel writes these numbers in lower case; any other character ends the number.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
        {
            break;
        }
        value = value << 4 | static_cast<uint64_t>(digit);
    }
    text.remove_prefix(used);
    return value;
}

void SkipSpaces(std::string_view& text)
{
    const size_t next = text.find_first_not_of(' ');
    text.remove_prefix(next == std::string_view::npos ? text.size() : next);
}

// Drops a field and the spaces after it.
void SkipField(std::string_view& text)
{
    const size_t end = text.find(' ');
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    SkipSpaces(text);
}

// A line reads "start-end perms offset device inode   path".
bool FindInLine(std::string_view line, uintptr_t address, ModulePosition& position)
{
    const uint64_t start = TakeHex(line);
    // TakeHex gives 0 for a missing number too, so the dash is what shows that a range was read.
    if (line.empty() || line.front() != '-')
    {
        return false;
    }
    line.remove_prefix(1);
    const uint64_t end = TakeHex(line);
    // The end is exclusive: an address equal to it belongs to the next mapping, if one starts
    // there.
    if (address < start || address >= end)
    {
        return false;
    }
    SkipSpaces(line);
    SkipField(line); // permissions
    const uint64_t fileOffset = TakeHex(line);
    SkipSpaces(line);
    SkipField(line); // device
    SkipField(line); // inode
    // All that is left is the path, blanks inside it included; it is empty for memory without a
    // name.
    position.path = line;
    // With start 0x5000, file offset 0x2000 and address 0x5234, this gives 0x2234.
    position.offset = address - start + fileOffset;
    return true;
}
} // namespace

MemoryMap::MemoryMap() : m_Text(ReadProcFile("/proc/self/maps", g_MapText, kMapCapacity))
{
}

bool MemoryMap::IsCut() const
{
    // A text that exactly fills the buffer counts as cut, since it looks the same as a longer one.
    return m_Text.size() == kMapCapacity;
}

ModulePosition MemoryMap::Find(uintptr_t address) const
{
    std::string_view rest = m_Text;
    while (!rest.empty())
    {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ModulePosition position;
        if (FindInLine(line, address, position))
        {
            return position;
        }
    }
    return {};
}

} // namespace platform
