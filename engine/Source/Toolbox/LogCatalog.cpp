/*
 * Matches source files to groups by the ends of their paths, whichever of the two arrives first. A
 * group claims files that are already registered and keeps its unmatched items pending, and
 * RegisterSourceFile later checks new paths against those. Sets collect the ids of groups and
 * other sets by name. Each step sends its records through m_WriteRecord at once, with a definition
 * ahead of the records that refer to its id.
 */
#include "Toolbox/LogCatalog.h"

#include "Toolbox/LogRecord.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace Corvath
{

namespace
{
bool EndsWithIgnoringCase(const std::string& path, const std::string& ending)
{
    return path.size() >= ending.size() &&
           strcasecmp(path.c_str() + (path.size() - ending.size()), ending.c_str()) == 0;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Up to 8 hexadecimal digits; 0 for an empty text. Reading stops at the first other character.
uint32_t ParseColour(const char* text)
{
    uint32_t colour = 0;
    for (int digit = 0; digit < 8 && std::isxdigit(static_cast<unsigned char>(text[digit])); ++digit)
    {
        const char c = text[digit];
        // Setting bit 0x20 turns an upper-case letter into lower case, so 'B' and 'b' both give
        // 11. The text "1F" becomes 1 << 4 | 15 = 31.
        const uint32_t value = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        colour = colour << 4 | value;
    }
    return colour;
}
} // namespace

void LogCatalog::RegisterSourceFile(uint32_t fileId, const char* path)
{
    const std::string registered = path;
    // Paths are compared with case here, unlike group items and names. The first file id stays in
    // force for a repeated path.
    if (std::any_of(m_Files.begin(), m_Files.end(),
                    [&](const SourceFile& f) { return f.path == registered; }))
    {
        return;
    }
    uint32_t groupId = 0;
    // The first group with a matching item takes the file and gives up that one item. Matching
    // items in later groups stay pending for another file.
    for (Group& group : m_Groups)
    {
        const auto item =
            std::find_if(group.pendingItems.begin(), group.pendingItems.end(),
                         [&](const std::string& i) { return EndsWithIgnoringCase(registered, i); });
        if (item != group.pendingItems.end())
        {
            group.pendingItems.erase(item);
            groupId = group.id;
            break;
        }
    }
    m_WriteRecord(LogRecord(kLogSourceFile).Word(fileId).Text(registered).Bytes());
    if (groupId != 0)
    {
        WriteFileInGroup(fileId, groupId);
    }
    m_Files.push_back({registered, fileId, groupId});
}

// An entry looks like "G:UI", "ff00", "a.cpp", "b.cpp" and an empty string, each ended by its NUL.
// The closing empty string must be there, as it is what stops the item loop.
bool LogCatalog::ReadDefinition(const char* entry)
{
    const bool isGroup = std::strncmp(entry, "G:", 2) == 0;
    if (!isGroup && std::strncmp(entry, "S:", 2) != 0)
    {
        return false;
    }
    const std::string name = entry + 2;
    // Skips the two prefix characters, the name and its NUL: for "G:UI" the colour starts at
    // offset 5.
    const char* at = entry + name.size() + 3;
    const uint32_t colour = ParseColour(at);
    at += std::strlen(at) + 1;
    std::vector<std::string> items;
    for (; *at != '\0'; at += std::strlen(at) + 1)
    {
        items.emplace_back(at);
    }
    if (isGroup)
    {
        ReadGroup(name, colour, items);
    }
    else
    {
        ReadSet(name, colour, items);
    }
    return true;
}

// An item claims at most one file, the earliest registered one that is in no group yet. Groups are
// not merged by name, so a repeated name makes a second group with its own id.
void LogCatalog::ReadGroup(const std::string& name, uint32_t colour, const std::vector<std::string>& items)
{
    Group group{m_NextId++, name, {}};
    m_WriteRecord(LogRecord(kLogGroupDefinition).Word(group.id).Word(colour).Text(name).Bytes());
    for (const std::string& item : items)
    {
        const auto file = std::find_if(m_Files.begin(), m_Files.end(),
                                       [&](const SourceFile& f)
                                       { return f.groupId == 0 && EndsWithIgnoringCase(f.path, item); });
        if (file == m_Files.end())
        {
            group.pendingItems.push_back(item);
            continue;
        }
        file->groupId = group.id;
        WriteFileInGroup(file->fileId, group.id);
    }
    m_Groups.push_back(std::move(group));
}

void LogCatalog::ReadSet(const std::string& name, uint32_t colour, const std::vector<std::string>& items)
{
    auto set = std::find_if(m_Sets.begin(), m_Sets.end(),
                            [&](const Set& s) { return EqualIgnoringCase(s.name, name); });
    // A set defined again keeps its id and its first colour, and new items are added to its
    // members.
    if (set == m_Sets.end())
    {
        set = m_Sets.insert(m_Sets.end(), Set{m_NextId++, colour, name, {}});
    }
    std::vector<uint32_t>& members = set->members;
    const auto addMember = [&members](uint32_t id)
    {
        if (std::find(members.begin(), members.end(), id) == members.end())
        {
            members.push_back(id);
        }
    };
    // Items are looked up among what is defined now, and a name that matches nothing is dropped.
    // Groups and sets therefore have to be defined before a set that lists them.
    for (const std::string& item : items)
    {
        for (const Group& group : m_Groups)
        {
            if (EqualIgnoringCase(group.name, item))
            {
                addMember(group.id);
            }
        }
        for (const Set& other : m_Sets)
        {
            // The id test keeps a set from becoming its own member.
            if (EqualIgnoringCase(other.name, item) && other.id != set->id)
            {
                addMember(other.id);
            }
        }
    }
    // The definition and all members are written again each time, including those from earlier
    // definitions.
    m_WriteRecord(LogRecord(kLogSetDefinition).Word(set->id).Word(set->colour).Text(set->name).Bytes());
    for (const uint32_t member : set->members)
    {
        m_WriteRecord(LogRecord(kLogSetMember).Word(member).Word(set->id).Bytes());
    }
}

void LogCatalog::WriteFileInGroup(uint32_t fileId, uint32_t groupId)
{
    m_WriteRecord(LogRecord(kLogFileInGroup).Word(fileId).Word(groupId).Bytes());
}

} // namespace Corvath
