/*
 * Parses text made of nested tag sections against a tree of registered tags. AddTag builds the
 * tree first; parsing then treats the whole text as the root's section and descends into each
 * child section whose name is registered under its parent. A section's callback runs before its
 * children are scanned, and reads keys through the Find and Get methods, which look in the section
 * held in m_Current. The callback can push a user object, which the sections inside it then see.
 */
#include "Toolbox/TagFile.h"

#include "File/FsFile.h"
#include "File/FsMountTable.h"
#include "File/FsReadWhole.h"
#include "Toolbox/Log.h"
#include "Toolbox/TagSectionScanner.h"
#include "Toolbox/TagValues.h"

#include <algorithm>
#include <cstring>

namespace Corvath
{

namespace
{

// An id of its own, so that its records say which reader failed.
const LogSource kLog{0xA12, "Source/Toolbox/TagFile"};
// Children are searched from just after the '<' that opens their section.
constexpr size_t kChildScanStart = 1;

// The size is checked before anything is read. Both failures are logged here with their reason, so
// the caller just returns.
std::optional<std::string> ReadWholeFile(FsFile& file, const char* path)
{
    if (file.GetSize() > CTagFile::kMaxFileSize)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "'%s' is too large to read (%llu bytes)",
                  path, static_cast<unsigned long long>(file.GetSize()));
        return std::nullopt;
    }
    std::optional<std::string> text = FsReadWhole<std::string>(file, CTagFile::kMaxFileSize);
    if (!text)
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Failed to read all of '%s'", path);
    }
    return text;
}

} // namespace

// Entry 0 is the root, without a name or callback; a parent id of 0 therefore registers a
// top-level tag.
CTagFile::CTagFile() : m_Tags(1)
{
}

// Returns the new tag's id, which is its index in the list, or 0 for an unknown parent. No added
// tag can have id 0, because the root holds it.
int32_t CTagFile::AddTag(int32_t parentId, std::string_view name, TagOpenCallback callback, void* user)
{
    if (parentId < 0 || static_cast<size_t>(parentId) >= m_Tags.size())
    {
        return 0;
    }
    const auto id = static_cast<int32_t>(m_Tags.size());
    m_Tags.push_back(Tag{std::string(name), callback, user, {}});
    // The parent is looked up again after the push, which may have moved the list.
    m_Tags[parentId].m_Children.push_back(id);
    return id;
}

bool CTagFile::ParseFile(const char* path)
{
    FsFile* const file = FsOpenFile(path, 0);
    if (file == nullptr)
    {
        return false;
    }
    const std::optional<std::string> text = ReadWholeFile(*file, path);
    // Closed before the result is looked at, so that a failed read releases the file too.
    file->Close();
    if (!text)
    {
        return false;
    }
    if (!ParseText(*text))
    {
        Log2Write(LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(), "Failed to parse '%s'", path);
        return false;
    }
    return true;
}

// A negative length means that the text ends at its terminator. A null text is parsed as an empty
// one, whatever the length.
bool CTagFile::ParseText(int64_t length, const char* text)
{
    if (text == nullptr)
    {
        return ParseText(std::string_view());
    }
    const size_t size = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    return ParseText(std::string_view(text, size));
}

// The whole text is the root's section, so its first tag is found as a child.
bool CTagFile::ParseText(std::string_view text)
{
    return ParseSection(Section{0, text, 0});
}

// Drops the objects that this section and its children pushed, also after a failure, so that the
// next sibling sees its parent's object again. With one object on entry and two pushed inside, the
// stack goes from three back to one.
bool CTagFile::ParseSection(const Section& section)
{
    const size_t stackDepth = m_UserObjects.size();
    const bool parsed = OpenAndParseChildren(section);
    m_UserObjects.resize(stackDepth);
    return parsed;
}

bool CTagFile::OpenAndParseChildren(const Section& section)
{
    // TAG_FAIL ends the whole parse as failed. Another negative verdict skips this section's
    // children but lets the parse go on with the next sibling.
    const int32_t verdict = Open(section);
    if (verdict == TAG_FAIL)
    {
        return false;
    }
    if (verdict < 0)
    {
        return true;
    }
    return ParseChildren(section);
}

int32_t CTagFile::Open(const Section& section)
{
    // Copied, because a callback that registers tags moves the tag list.
    const TagOpenCallback callback = m_Tags[section.m_TagId].m_Callback;
    void* const user = m_Tags[section.m_TagId].m_User;
    // A tag without a callback just groups others: its children are still visited.
    if (callback == nullptr)
    {
        return TAG_CONTINUE;
    }
    // Put back after the call, so a parse started from inside a callback leaves the outer
    // callback's key lookups on their own section.
    const Section outer = m_Current;
    m_Current = section;
    const int32_t verdict = callback(section.m_Text, *this, user);
    m_Current = outer;
    return verdict;
}

bool CTagFile::ParseChildren(const Section& section)
{
    TagSectionScanner scanner(section.m_Text, section.m_ScanStart);
    TagSectionPart part;
    while (scanner.Next(part))
    {
        // An unregistered child is passed over with everything inside it.
        const std::optional<int32_t> tagId =
            part.m_Child ? FindChildTag(section.m_TagId, part.m_Child->m_Name) : std::nullopt;
        if (tagId && !ParseSection(Section{*tagId, part.m_Child->m_Text, kChildScanStart}))
        {
            return false;
        }
    }
    return true;
}

// Names must match exactly, case included. Where a name was registered twice under one parent, the
// first registration wins.
std::optional<int32_t> CTagFile::FindChildTag(int32_t parentId, std::string_view name) const
{
    for (const int32_t childId : m_Tags[parentId].m_Children)
    {
        if (m_Tags[childId].m_Name == name)
        {
            return childId;
        }
    }
    return std::nullopt;
}

void CTagFile::PushUserObject(void* object)
{
    m_UserObjects.push_back(object);
}

void* CTagFile::GetUserObject() const
{
    return m_UserObjects.empty() ? nullptr : m_UserObjects.back();
}

// An offset into the current section's text, searched only in the section's own text.
std::optional<size_t> CTagFile::FindKeyOffset(std::string_view name) const
{
    // The text of child sections is left out whether or not they are registered, so a child's key
    // of the same name is not mistaken for this section's.
    TagSectionScanner scanner(m_Current.m_Text, m_Current.m_ScanStart);
    TagSectionPart part;
    while (scanner.Next(part))
    {
        if (const std::optional<size_t> at = FindKeyLine(part.m_OwnText, name))
        {
            // The own text is a view into the section's text, so the pointer difference is where
            // it begins: a part that begins at 40 with the key at 5 in it gives 45.
            return static_cast<size_t>(part.m_OwnText.data() - m_Current.m_Text.data()) + *at;
        }
    }
    return std::nullopt;
}

const char* CTagFile::FindKey(std::string_view name) const
{
    const std::optional<size_t> offset = FindKeyOffset(name);
    // Points at the key's name, not at its value, and stays valid just as long as the parsed text.
    return offset ? m_Current.m_Text.data() + *offset : nullptr;
}

std::optional<std::string_view> CTagFile::FindValue(std::string_view name) const
{
    const std::optional<size_t> offset = FindKeyOffset(name);
    if (!offset)
    {
        return std::nullopt;
    }
    return ValueOfKeyLine(m_Current.m_Text, *offset, name.size());
}

// A missing key reads as 0, as in the other number getters; FindKey tells it apart from a stored
// 0.
int32_t CTagFile::GetInt(std::string_view name) const
{
    const std::optional<std::string_view> value = FindValue(name);
    return value ? ReadTagInt(*value) : 0;
}

uint64_t CTagFile::GetInt64(std::string_view name) const
{
    const std::optional<std::string_view> value = FindValue(name);
    return value ? ReadTagInt64(*value) : 0;
}

float CTagFile::GetFloat(std::string_view name) const
{
    const std::optional<std::string_view> value = FindValue(name);
    return value ? ReadTagFloat(*value) : 0.0f;
}

size_t CTagFile::GetIntList(std::string_view name, std::span<int32_t> destination) const
{
    const std::optional<std::string_view> value = FindValue(name);
    if (!value)
    {
        return 0;
    }
    // Returns how many values were written; elements after them keep their old contents.
    return ReadTagIntList(*value, destination.first(std::min(destination.size(), kMaxListValues)));
}

std::optional<std::string> CTagFile::ReadString(std::string_view name) const
{
    const std::optional<std::string_view> value = FindValue(name);
    return value ? std::optional<std::string>(ReadTagString(*value)) : std::nullopt;
}

bool CTagFile::GetString(std::string_view name, std::span<char> buffer) const
{
    const std::optional<std::string> value = ReadString(name);
    // The terminator needs a place too: seven characters need a buffer of eight. On failure the
    // buffer is left untouched.
    if (!value || value->size() >= buffer.size())
    {
        return false;
    }
    std::copy(value->begin(), value->end(), buffer.begin());
    buffer[value->size()] = '\0';
    return true;
}

bool CTagFile::GetString(std::string_view name, std::string& value) const
{
    std::optional<std::string> found = ReadString(name);
    if (!found)
    {
        return false;
    }
    value = std::move(*found);
    return true;
}

} // namespace Corvath
