#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{

class CTagFile;

// What an open callback tells the reader; any positive value continues, any negative one skips.
enum TagVerdict : int32_t
{
    TAG_FAIL = 0,           // the whole parse fails and no further callback runs
    TAG_SKIP_CHILDREN = -1, // the section's own keys were read, its child sections are passed over
    TAG_CONTINUE = 1,
};

// Runs when a registered section is met. The section runs from its opening '<' to the '<' of its
// closing tag; the reader's getters read that section's own keys while the callback runs.
using TagOpenCallback = int32_t (*)(std::string_view section, CTagFile& reader, void* user);

// Reads tag-structured text: sections opened by <name> and closed by </name>, holding lines of
// "key = value" and child sections. The caller registers the section names it knows as a tree; the
// reader calls the callback of every registered section it meets, in text order.
//
// A closing tag closes the innermost open section whatever name it carries. Sections that are not
// registered are skipped with everything inside them, so nesting deeper than the registered tree
// costs neither stack nor callbacks.
class CTagFile
{
public:
    static constexpr size_t kMaxListValues = 2000;
    // Refused before anything is allocated; the game's definition files are far smaller.
    static constexpr uint64_t kMaxFileSize = uint64_t{16} * 1024 * 1024;

    CTagFile();

    // Registers a tag under the tag with the parent id (0 = top level), recognised only inside its
    // parent. Ids count up from 1 in registration order; 0 when the parent id is unknown.
    int32_t AddTag(int32_t parentId, std::string_view name, TagOpenCallback callback, void* user);

    // Reads the whole file through the global mount table and parses it. False when the file cannot be
    // opened or read whole, is larger than kMaxFileSize, or a callback failed the parse.
    bool ParseFile(const char* path);
    // A negative length means the text's string length. False only when a callback failed the parse.
    bool ParseText(int64_t length, const char* text);
    bool ParseText(std::string_view text);

    // A callback pushes the record it created; the callbacks of its child sections see it on top.
    // What a section pushed is dropped when the section ends.
    void PushUserObject(void* object);
    // The top of the stack; null when it is empty.
    void* GetUserObject() const;

    // The getters read the current section's own lines, never those of its children, and give their
    // default for a missing key. Results that point into the text are valid while the callback runs.

    // The key where it begins a line and is followed, past blanks, by '='; null when missing.
    const char* FindKey(std::string_view name) const;
    // From after the '=' and its blanks to the end of the line.
    std::optional<std::string_view> FindValue(std::string_view name) const;
    // "0x" starts unsigned hexadecimal, else a signed decimal; reading stops at the first other character.
    int32_t GetInt(std::string_view name) const;
    uint64_t GetInt64(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // Comma-separated integers; stores at most kMaxListValues and never more than the destination holds.
    // The rest of the destination keeps its content. Returns the number stored.
    size_t GetIntList(std::string_view name, std::span<int32_t> destination) const;
    // A value in double quotes runs to the next quote without a backslash before it, and \" becomes ";
    // any other value runs to the end of its line, without trailing blanks. The buffer receives the
    // value with a NUL; a value that does not fit is refused and the buffer is left alone.
    bool GetString(std::string_view name, std::span<char> buffer) const;
    // Missing keys leave the value alone.
    bool GetString(std::string_view name, std::string& value) const;

private:
    struct Tag
    {
        std::string m_Name;
        TagOpenCallback m_Callback = nullptr;
        void* m_User = nullptr;
        std::vector<int32_t> m_Children;
    };

    struct Section
    {
        int32_t m_TagId = 0;
        std::string_view m_Text;
        size_t m_ScanStart = 0; // where the search for its own lines and children begins
    };

    bool ParseSection(const Section& section);
    bool OpenAndParseChildren(const Section& section);
    int32_t Open(const Section& section);
    bool ParseChildren(const Section& section);
    std::optional<int32_t> FindChildTag(int32_t parentId, std::string_view name) const;
    std::optional<size_t> FindKeyOffset(std::string_view name) const;
    std::optional<std::string> ReadString(std::string_view name) const;

    // A tag's id is its index; the root, at 0, has no name and no callback.
    std::vector<Tag> m_Tags;
    Section m_Current;
    std::vector<void*> m_UserObjects;
};

} // namespace Corvath
