#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Corvath
{

// The log's registered source files and the groups and sets that a viewer shows them in. Every change is
// told as definition records to the writer given at construction.
class LogCatalog
{
public:
    using RecordWriter = std::function<void(std::span<const uint8_t> record)>;

    explicit LogCatalog(RecordWriter writeRecord) : m_WriteRecord(std::move(writeRecord)) {}

    // A path registered before is not registered again.
    void RegisterSourceFile(uint32_t fileId, const char* path);
    // Reads one packed entry: "G:name" or "S:name", the colour as hexadecimal digits or empty, the items, and
    // an empty string. False for an entry of any other kind.
    bool ReadDefinition(const char* entry);

private:
    struct SourceFile
    {
        std::string path;
        uint32_t fileId;
        uint32_t groupId; // 0 while it belongs to none
    };
    struct Group
    {
        uint32_t id;
        std::string name;
        std::vector<std::string> pendingItems; // waiting for a file whose path ends with them
    };
    struct Set
    {
        uint32_t id;
        uint32_t colour;
        std::string name;
        std::vector<uint32_t> members; // ids of groups and sets
    };

    void ReadGroup(const std::string& name, uint32_t colour, const std::vector<std::string>& items);
    void ReadSet(const std::string& name, uint32_t colour, const std::vector<std::string>& items);
    void WriteFileInGroup(uint32_t fileId, uint32_t groupId);

    RecordWriter m_WriteRecord;
    std::vector<SourceFile> m_Files; // in registration order
    std::vector<Group> m_Groups;     // in definition order
    std::vector<Set> m_Sets;
    uint32_t m_NextId = 1; // groups and sets share it
};

} // namespace Corvath
