/*
 * Renders a decoded Stream as text. ToText writes the header line, then passes each entry to one
 * Printer, whose overloads return the text for their entry type. The Printer remembers source file
 * paths as it meets them, so a message shows a path only when its file's entry came earlier in the
 * stream. Times are counted from the header's counter.
 */
#include "KlogText.h"

#include <cstdio>
#include <ctime>
#include <unordered_map>

namespace klog
{

namespace
{
// Indexed by level, so the order matters.
const char* const kLevelNames[] = {"VERBOSE", "DEBUG", "INFO", "WARN", "ERR", "FATAL"};

// A level past the table keeps its number: 7 becomes "LEVEL7".
std::string LevelName(uint32_t level)
{
    if (level < std::size(kLevelNames))
    {
        return kLevelNames[level];
    }
    std::string name = "LEVEL";
    name += std::to_string(level);
    return name;
}

// Cuts the result at 159 characters, so text of unknown length (paths, names, formats) is appended
// outside it as a std::string. The values must match the format as they would for printf.
std::string Printed(const char* format, auto... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Microseconds since 1970 as a date and time; the number itself when it is no date.
std::string DateTime(int64_t microseconds)
{
    const time_t seconds = static_cast<time_t>(microseconds / 1'000'000);
    std::tm parts{};
    // A negative number is refused because its remainder below would be negative too. 1500000
    // gives "1970-01-01 00:00:01.500000".
    if (microseconds < 0 || gmtime_r(&seconds, &parts) == nullptr)
    {
        return std::to_string(microseconds) + " us";
    }
    return Printed("%04d-%02d-%02d %02d:%02d:%02d.%06lld", parts.tm_year + 1900, parts.tm_mon + 1,
                   parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                   static_cast<long long>(microseconds % 1'000'000));
}

// Refers to the header, which must outlive it.
class Printer
{
public:
    explicit Printer(const Header& header) : m_Header(header) {}

    std::string operator()(const SourceFile& file)
    {
        // A file id that appears again replaces the path for later messages.
        m_Paths[file.fileId] = file.path;
        return Printed("file 0x%03X ", file.fileId) + file.path;
    }
    std::string operator()(const Group& group)
    {
        return Printed("group %u \"", group.id) + group.name + Printed("\" colour %06X", group.colour);
    }
    std::string operator()(const FileInGroup& member)
    {
        return Printed("file 0x%03X in group %u", member.fileId, member.groupId);
    }
    std::string operator()(const Set& set)
    {
        return Printed("set %u \"", set.id) + set.name + Printed("\" colour %06X", set.colour);
    }
    std::string operator()(const SetMember& member)
    {
        return Printed("member %u of set %u", member.memberId, member.setId);
    }
    std::string operator()(const MessageDefinition& definition)
    {
        return Printed("message 0x%06X ", definition.messageId) + LevelName(definition.level) +
               Printed(" file 0x%03X: \"", definition.fileId) + definition.format + "\"";
    }
    std::string operator()(const Message& message)
    {
        const uint32_t fileId = message.messageId >> 12;
        const auto path = m_Paths.find(fileId);
        const std::string where = (path != m_Paths.end() ? path->second : Printed("file 0x%03X", fileId)) +
                                  Printed(":%u", message.messageId & 0xFFF);
        // Without a definition the level is 0, which would wrongly read as VERBOSE.
        const std::string level = message.defined ? LevelName(message.level) : "?";
        return Time(message.counter) + Printed(" thread %u ", message.threadId) + level + " " + where + " " +
               message.text;
    }

private:
    std::string Time(uint64_t counter) const
    {
        // The unsigned difference read as signed makes a time before the header negative: 900
        // against a header counter of 1000 is -100 ticks, or "-0.100000 s" at 1000 ticks per
        // second.
        const auto ticks = static_cast<int64_t>(counter - m_Header.counter);
        // Without a frequency there is nothing to divide by, so the raw ticks are shown.
        if (m_Header.frequency == 0)
        {
            return Printed("%lld ticks", static_cast<long long>(ticks));
        }
        return Printed("%.6f s", static_cast<double>(ticks) / static_cast<double>(m_Header.frequency));
    }

    const Header& m_Header;
    std::unordered_map<uint32_t, std::string> m_Paths;
};
} // namespace

std::string ToText(const Stream& stream)
{
    const Header& header = stream.header;
    std::string text = Printed("log: %llu ticks per second, started at tick %llu, local time ",
                               static_cast<unsigned long long>(header.frequency),
                               static_cast<unsigned long long>(header.counter)) +
                       DateTime(header.localMicroseconds) + ", UTC " + DateTime(header.utcMicroseconds) +
                       "\n";
    // One Printer for the whole stream; a new one per entry would forget the paths.
    Printer printer(header);
    for (const Entry& entry : stream.entries)
    {
        text += std::visit(printer, entry);
        text += '\n';
    }
    return text;
}

} // namespace klog
