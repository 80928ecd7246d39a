/*
 * Keeps a directory's listing as a map from name to id, filled from the node's content on demand.
 * FindChild asks the map, then has ParseMore read piece after piece until the name turns up or the
 * listing ends; TakeParsedRecords takes the whole records from each piece and leaves a partial one
 * for the next. AddChild writes its record at once, while a removal only changes the map and sets
 * m_ListingChanged, so that ReleaseNode rewrites the listing. Because the rewrite stores just what
 * the map holds, removals read the whole listing first.
 */
#include "File/FsPackV2Dir.h"

#include "File/FsPackV2.h"
#include "File/FsPackV2Format.h"
#include "File/FsPackV2Record.h"
#include "FsPackV2Log.h"

#include <algorithm>

namespace Corvath
{

namespace
{

// Deeper than any pack the game makes; only a damaged one reaches it, and the dump stops there.
constexpr size_t kDeepestDump = 256;

// Names the walk could never reach, or that would leave the directory.
bool IsStorableName(std::string_view name)
{
    return name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

void AppendChildRecord(std::vector<uint8_t>& bytes, std::string_view name, uint32_t id)
{
    // An offset and not a pointer, since resizing may move the buffer. The name "maps" with id 7
    // becomes four bytes of id, one byte holding 4, and the four letters.
    const size_t at = bytes.size();
    bytes.resize(at + kPackChildHeaderSize);
    StorePackU32(&bytes[at], id);
    bytes[at + 4] = static_cast<uint8_t>(name.size());
    bytes.insert(bytes.end(), name.begin(), name.end());
}

} // namespace

// An empty directory counts as fully read from the start, so lookups in it read nothing.
FsPackV2Dir::FsPackV2Dir(FsPackV2& pack, FsPackV2Record* record)
    : FsPackV2File(pack, record), m_ListingComplete(Size() == 0)
{
}

void FsPackV2Dir::Dump(const std::string& indent, const std::string& path, NodesByPath& nodes)
{
    std::set<uint32_t> dumped;
    DumpOnce(indent, path, nodes, dumped, 0);
}

void FsPackV2Dir::DumpOnce(const std::string& indent, const std::string& path, NodesByPath& nodes,
                           std::set<uint32_t>& dumped, size_t depth)
{
    // Marked before its children are visited, so a directory that lists itself is caught as well.
    dumped.insert(Id());
    const std::string listed = path + "/";
    LogDumpDirectory(indent.c_str(), Id(), listed.c_str());
    const Children& children = ReadWholeListing();
    for (const auto& [name, id] : children)
    {
        LogDumpChild(indent.c_str(), name.c_str(), id);
    }
    const std::string inner = indent + " ";
    // A second pass, so all direct children are logged before the dump goes into any of them.
    for (const auto& [name, id] : children)
    {
        FsPackV2File* const child = ChildNode(id);
        if (child == nullptr)
        {
            continue;
        }
        FsPackV2Dir* const directory = child->AsDir();
        if (directory == nullptr)
        {
            child->Dump(inner, listed + name, nodes);
        }
        else if (dumped.count(id) != 0)
        {
            Pack().ReportDamage("directory listed a second time, entry", id);
        }
        else if (depth + 1 >= kDeepestDump)
        {
            // The starting directory has depth 0, so depths 0 to 255 are dumped.
            Pack().ReportDamage("directories nested too deep to dump, entry", id);
        }
        else
        {
            directory->DumpOnce(inner, listed + name, nodes, dumped, depth + 1);
        }
    }
    LogDumpDirectoryEnd(indent.c_str(), listed.c_str());
}

bool FsPackV2Dir::IsEmpty()
{
    return ReadWholeListing().empty();
}

void FsPackV2Dir::ReleaseNode()
{
    // Has to happen before the base class releases the node, as the rewrite still writes through
    // it. A deleted directory needs no listing any more.
    if (m_ListingChanged && IsValid() && !IsDeleted())
    {
        RewriteListing();
    }
    FsPackV2File::ReleaseNode();
}

std::optional<uint32_t> FsPackV2Dir::FindChild(std::string_view name)
{
    if (const auto found = m_Children.find(name); found != m_Children.end())
    {
        return found->second;
    }
    // This ends because each call to ParseMore either reads a full buffer further or marks the
    // listing complete.
    while (!m_ListingComplete)
    {
        if (const std::optional<uint32_t> id = ParseMore(name))
        {
            return id;
        }
    }
    return std::nullopt;
}

FsPackV2File* FsPackV2Dir::ChildNode(uint32_t id)
{
    FsPackV2File* const node = Pack().GetNode(id);
    if (node != nullptr && node->ParentId() != Id())
    {
        Pack().ReportDamage("listed child belongs to another directory, entry", id);
        return nullptr;
    }
    return node;
}

// The empty name matches nothing, so the lookup reads to the end.
const FsPackV2Dir::Children& FsPackV2Dir::ReadWholeListing()
{
    FindChild({});
    return m_Children;
}

bool FsPackV2Dir::AddChild(std::string_view name, uint32_t id)
{
    // Looking up a name that is not there reads the listing to its end. The record appended below
    // is therefore never parsed again, and the map already holds all earlier names.
    if (name.empty() || name.size() > kPackMaxNameLength || FindChild(name))
    {
        return false;
    }
    std::vector<uint8_t> record;
    AppendChildRecord(record, name, id);
    const auto length = static_cast<uint32_t>(record.size());
    if (ReadWrite(record.data(), Size(), length, true) != length)
    {
        return false;
    }
    // Added only after the write succeeded, so the map does not show a child that the listing
    // lacks.
    m_Children.emplace(name, id);
    return true;
}

void FsPackV2Dir::RemoveChild(uint32_t id)
{
    // The id may stand in a part not yet read, and a rewrite from a half-filled map would lose the
    // unread children.
    ReadWholeListing();
    const auto found = std::find_if(m_Children.begin(), m_Children.end(),
                                    [id](const auto& child) { return child.second == id; });
    if (found != m_Children.end())
    {
        m_Children.erase(found);
        m_ListingChanged = true;
    }
}

bool FsPackV2Dir::RemoveChild(std::string_view name)
{
    ReadWholeListing();
    const auto found = m_Children.find(name);
    if (found == m_Children.end())
    {
        return false;
    }
    m_Children.erase(found);
    m_ListingChanged = true;
    return true;
}

std::optional<uint32_t> FsPackV2Dir::ParseMore(std::string_view wanted)
{
    const size_t held = m_ParseBuffer.size();
    // A partial record left from the last read is at most 259 bytes, one short of 5 + 255, so the
    // 512-byte buffer always has room for more.
    const auto room = static_cast<uint32_t>(kParseBufferSize - held);
    m_ParseBuffer.resize(kParseBufferSize);
    const uint32_t got = ReadWrite(m_ParseBuffer.data() + held, m_ParseOffset, room, false);
    m_ParseBuffer.resize(held + got);
    m_ParseOffset += got;
    // Getting less than asked for means the end. For a 700-byte listing the first read gets 512;
    // if 20 bytes stay over, the next asks for 492 and gets the last 188.
    if (got < room)
    {
        m_ListingComplete = true;
    }
    const std::optional<uint32_t> found = TakeParsedRecords(wanted);
    if (m_ListingComplete)
    {
        if (!m_ParseBuffer.empty())
        {
            Pack().ReportDamage("directory listing ends inside a record in entry", Id());
        }
        // Swapping with an empty vector gives the memory back, which clear() would not do.
        std::vector<uint8_t>().swap(m_ParseBuffer);
    }
    return found;
}

// Takes every whole record in the buffer even after a match, so that nothing already read is lost
// to later lookups.
std::optional<uint32_t> FsPackV2Dir::TakeParsedRecords(std::string_view wanted)
{
    std::optional<uint32_t> found;
    size_t at = 0;
    while (m_ParseBuffer.size() - at > kPackChildHeaderSize)
    {
        const uint32_t id = LoadPackU32(&m_ParseBuffer[at]);
        const uint8_t length = m_ParseBuffer[at + 4];
        if (length == 0)
        {
            Pack().ReportDamage("empty name in the listing of entry", Id());
            // After an empty name the rest of the listing is not trusted, so parsing ends here and
            // the remaining bytes are dropped.
            m_ListingComplete = true;
            at = m_ParseBuffer.size();
            break;
        }
        // The name continues in the next piece, so the record stays in the buffer until ParseMore
        // has added to it.
        if (m_ParseBuffer.size() - at < kPackChildHeaderSize + length)
        {
            break;
        }
        const std::string_view name(reinterpret_cast<const char*>(&m_ParseBuffer[at + kPackChildHeaderSize]),
                                    length);
        // An unusable name is skipped, but its length still leads to the next record. When two
        // names differ only in case the first one stays, as emplace does not replace an existing
        // key.
        if (!IsStorableName(name))
        {
            Pack().ReportDamage("unusable name in the listing of entry", Id());
        }
        else if (m_Children.emplace(name, id).second && !found && EqualsIgnoringCase(name, wanted))
        {
            found = id;
        }
        at += kPackChildHeaderSize + length;
    }
    m_ParseBuffer.erase(m_ParseBuffer.begin(), m_ParseBuffer.begin() + static_cast<std::ptrdiff_t>(at));
    return found;
}

void FsPackV2Dir::RewriteListing()
{
    std::vector<uint8_t> listing;
    for (const auto& [name, id] : m_Children)
    {
        AppendChildRecord(listing, name, id);
    }
    // Emptied first, so that a shorter listing leaves no old records after its end; with no
    // children left, this is all there is to do.
    Truncate();
    const auto length = static_cast<uint32_t>(listing.size());
    if (length != 0 && ReadWrite(listing.data(), 0, length, true) != length)
    {
        Pack().ReportDamage("listing could not be rewritten for entry", Id());
    }
    m_ListingChanged = false;
}

} // namespace Corvath
