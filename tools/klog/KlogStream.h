#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace klog
{

// What a binary log stream holds, as the decoder hands it out.

struct Header
{
    uint64_t frequency;        // counter ticks per second
    int64_t localMicroseconds; // local wall-clock time, counted as if it were UTC
    uint64_t counter;          // the counter when the header was made
    int64_t utcMicroseconds;
};

struct SourceFile
{
    uint32_t fileId;
    std::string path;
};

struct Group
{
    uint32_t id;
    uint32_t colour; // 0xRRGGBB
    std::string name;
};

struct FileInGroup
{
    uint32_t fileId;
    uint32_t groupId;
};

struct Set
{
    uint32_t id;
    uint32_t colour;
    std::string name;
};

struct SetMember
{
    uint32_t memberId; // a group or a set
    uint32_t setId;
};

struct MessageDefinition
{
    uint32_t level;
    uint32_t messageId;
    uint32_t fileId;
    std::string format;
};

struct Message
{
    uint64_t counter;  // when it was written, on the header's counter
    uint32_t threadId; // 0 before the stream named a thread
    uint32_t messageId;
    uint32_t level;   // from the definition; 0 without one
    bool defined;     // false: no definition came before it, and text says so
    std::string text; // the format with the record's arguments
};

using Entry = std::variant<SourceFile, Group, FileInGroup, Set, SetMember, MessageDefinition, Message>;

// Thread and time records are folded into the messages; records of kinds the decoder does not know (a
// header repeated by a sink that joined late among them) are passed over.
struct Stream
{
    Header header{};
    std::vector<Entry> entries; // in stream order
};

} // namespace klog
