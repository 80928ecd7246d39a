/*
 * Turns LAN discovery messages into bytes and back. The Build functions append fields through
 * LanWriter, and ReadLanDatagram picks them off through LanReader according to the leading id.
 * Both directions depend on one field order, so a fixed-size field added to BuildLanGameInfo
 * belongs at the same place in ReadInfo and in the sum of kFixedInfoBytes. LanGameInfoOf fills the
 * record for sending from a session, while the session number comes from the caller.
 */
#include "Network/LanDatagram.h"

#include "Network/NetSession.h"

#include <algorithm>
#include <cstring>

namespace
{

// In wire order: id, session number, port, flags, start time and digest; the five texts follow.
constexpr size_t kFixedInfoBytes = 2 + 4 + 2 + 4 + 8 + kCampaignDigestSize;

class LanWriter
{
public:
    void Uint(uint64_t value, size_t width)
    {
        // Lowest byte first whatever the machine's own order: 0x1234 with width 2 goes out as 34
        // 12.
        for (size_t index = 0; index < width; ++index)
        {
            m_Bytes.push_back(static_cast<uint8_t>(value >> (8 * index)));
        }
    }
    void Bytes(std::span<const uint8_t> bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }
    void Text(const std::string& text)
    {
        const size_t length = std::min(text.size(), kLanTextLimit);
        // The text also ends at a NUL inside it. Sent whole, it would look finished early to the
        // reader, and every text after it would be read from the wrong place.
        const size_t nul = std::min(length, text.find('\0'));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.begin() + static_cast<ptrdiff_t>(nul));
        m_Bytes.push_back(0);
    }
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

private:
    std::vector<uint8_t> m_Bytes;
};

class LanReader
{
public:
    explicit LanReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}

    template <typename T> bool Uint(T& value)
    {
        // The cursor stays within the size, so this subtraction cannot wrap; a failed read leaves
        // both cursor and value as they were.
        if (m_Bytes.size() - m_Cursor < sizeof(T))
        {
            return false;
        }
        uint64_t read = 0;
        for (size_t index = 0; index < sizeof(T); ++index)
        {
            read |= uint64_t{m_Bytes[m_Cursor + index]} << (8 * index);
        }
        value = static_cast<T>(read);
        m_Cursor += sizeof(T);
        return true;
    }
    bool Digest(CampaignDigest& digest)
    {
        if (m_Bytes.size() - m_Cursor < digest.size())
        {
            return false;
        }
        std::memcpy(digest.data(), m_Bytes.data() + m_Cursor, digest.size());
        m_Cursor += digest.size();
        return true;
    }
    // A NUL within kLanTextLimit + 1 bytes.
    bool Text(std::string& text)
    {
        // The extra byte is for the NUL: a text of 256 bytes passes with its NUL as the 257th,
        // while one of 257 bytes is refused.
        const size_t window = std::min(m_Bytes.size() - m_Cursor, kLanTextLimit + 1);
        const auto start = m_Bytes.begin() + static_cast<ptrdiff_t>(m_Cursor);
        const auto nul = std::find(start, start + static_cast<ptrdiff_t>(window), uint8_t{0});
        if (nul == start + static_cast<ptrdiff_t>(window))
        {
            return false;
        }
        text.assign(start, nul);
        m_Cursor += text.size() + 1;
        return true;
    }
    bool AtEnd() const { return m_Cursor == m_Bytes.size(); }

private:
    std::span<const uint8_t> m_Bytes;
    size_t m_Cursor = 0;
};

bool ReadInfo(LanReader& reader, SLanGameInfo& info)
{
    // The chain stops at the first field that fails, so info may be left partly filled.
    return reader.Uint(info.m_SessionId) && reader.Uint(info.m_Port) && reader.Uint(info.m_Flags) &&
           reader.Uint(info.m_StartTime) && reader.Digest(info.m_Digest) && reader.Text(info.m_HostName) &&
           reader.Text(info.m_CampaignName) && reader.Text(info.m_FileName) &&
           reader.Text(info.m_Description) && reader.Text(info.m_Author) && info.m_Port != 0;
}

} // namespace

std::vector<uint8_t> BuildLanQuery()
{
    return {static_cast<uint8_t>(kLanQueryGames), 0};
}

std::vector<uint8_t> BuildLanGameInfo(const SLanGameInfo& info)
{
    LanWriter writer;
    writer.Uint(kLanGameInfo, 2);
    writer.Uint(info.m_SessionId, 4);
    writer.Uint(info.m_Port, 2);
    writer.Uint(info.m_Flags, 4);
    writer.Uint(info.m_StartTime, 8);
    writer.Bytes(info.m_Digest);
    for (const std::string* const text :
         {&info.m_HostName, &info.m_CampaignName, &info.m_FileName, &info.m_Description, &info.m_Author})
    {
        writer.Text(*text);
    }
    return writer.Take();
}

std::vector<uint8_t> BuildLanGameEnd(const uint32_t sessionId)
{
    LanWriter writer;
    writer.Uint(kLanGameEnd, 2);
    writer.Uint(sessionId, 4);
    return writer.Take();
}

SLanDatagram ReadLanDatagram(const std::span<const uint8_t> bytes)
{
    LanReader reader(bytes);
    uint16_t id = 0;
    SLanDatagram datagram;
    if (!reader.Uint(id))
    {
        return datagram;
    }
    bool read = false;
    switch (id)
    {
    case kLanQueryGames:
        read = true;
        break;
    case kLanGameEnd:
        read = reader.Uint(datagram.m_SessionId);
        break;
    case kLanGameInfo:
        read = bytes.size() > kFixedInfoBytes && ReadInfo(reader, datagram.m_Info);
        break;
    default:
        break;
    }
    // The kind is set only when the payload was read and no byte remains. Callers must look at
    // m_Kind first, since m_Info or m_SessionId may hold values even in a kInvalid result.
    if (read && reader.AtEnd())
    {
        datagram.m_Kind = id == kLanQueryGames ? SLanDatagram::kQuery
                          : id == kLanGameEnd  ? SLanDatagram::kGameEnd
                                               : SLanDatagram::kGameInfo;
    }
    return datagram;
}

SLanGameInfo LanGameInfoOf(const SNetSession& session, const uint32_t sessionId)
{
    SLanGameInfo info;
    info.m_SessionId = sessionId;
    info.m_Port = session.m_Port;
    info.m_Flags = session.m_Flags;
    info.m_StartTime = session.m_StartTime;
    info.m_Digest = session.m_Digest;
    info.m_HostName = session.m_HostName;
    info.m_CampaignName = session.m_CampaignName;
    info.m_FileName = session.m_FileName;
    info.m_Description = session.m_Description;
    info.m_Author = session.m_Author;
    return info;
}
