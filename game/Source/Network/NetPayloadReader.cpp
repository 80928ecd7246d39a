/*
 * Copies variable-length fields out of the packet. The cursor moves past a field only when it
 * fits; otherwise the result is empty and the reader stays failed, so an empty result alone does
 * not tell a failure.
 */
#include "Network/NetPayloadReader.h"

#include <algorithm>

std::string CNetPayloadReader::String(const size_t limit)
{
    if (!m_Good)
    {
        return {};
    }
    const std::span<const uint8_t> bytes = m_Packet.GetBytes();
    const size_t start = m_Packet.GetCursor();
    // One byte beyond the limit is for the NUL: with a limit of 4, four letters pass and five
    // fail.
    const size_t window = std::min(m_Packet.GetRemaining(), limit + 1);
    const auto* const begin = bytes.data() + start;
    const auto* const nul = std::find(begin, begin + window, uint8_t{0});
    if (nul == begin + window)
    {
        m_Good = false;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(begin), static_cast<size_t>(nul - begin));
    m_Packet.SetCursor(start + text.size() + 1);
    return text;
}

std::vector<uint8_t> CNetPayloadReader::Bytes(const size_t count)
{
    if (!m_Good || m_Packet.GetRemaining() < count)
    {
        m_Good = false;
        return {};
    }
    const std::span<const uint8_t> bytes = m_Packet.GetBytes().subspan(m_Packet.GetCursor(), count);
    m_Packet.SetCursor(m_Packet.GetCursor() + count);
    return {bytes.begin(), bytes.end()};
}
