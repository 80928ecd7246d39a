// Any bytes as tag-structured configuration text, read through a small tree of sections whose callbacks
// call every getter and stack their own records.

#include "FuzzMemoryBound.h"
#include "Toolbox/TagFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace
{

using Corvath::CTagFile;

// Registers a small tree of sections with one shared callback, parses the input as text and checks
// the reader from inside that callback. Each section has a binding naming its own kind and its
// parent's, and the callback compares the parent's kind with the record on top of the reader's
// stack before pushing its own. It also tries a fixed list of keys through every getter, checking
// bounds, guards and agreement between getters. What the getters return is folded into a sum that
// ends in a volatile, and a broken check aborts the process.
enum class Kind
{
    Root,
    Host,
    Player,
    Video,
    Mode,
};

// What a callback pushes: its kind, so that a child can tell whose record is on top.
struct Record
{
    Kind m_Kind = Kind::Root;
    int64_t m_Value = 0;
};

// One parse: the input's bounds, the records made, and what the getters gave.
struct Context
{
    const char* m_Begin = nullptr;
    size_t m_Size = 0;
    // The reader is given raw pointers to these records. Adding at the end of a deque does not
    // move existing elements, so earlier records stay valid; a vector could move them as it grows.
    std::deque<Record> m_Records;
    uint64_t m_Sum = 0;
};

struct Binding
{
    Context* m_Context = nullptr;
    Kind m_Kind = Kind::Root;
    std::optional<Kind> m_Parent; // empty for a top-level section
};

// Keeps what the getters gave from being optimised away.
volatile uint64_t g_Sink = 0;

void Fail(const char* what)
{
    std::fprintf(stderr, "tag_file_fuzz: %s\n", what);
    std::abort();
}

// Tells whether a run of bytes lies in the input. The length is compared with the space left
// rather than added to the address, so a huge length cannot wrap around. With 10 bytes of input,
// offset 8 passes with length 2 and fails with length 3. Addresses are compared as integers
// because the pointer may belong to another object.
bool Inside(const Context& context, const char* at, size_t length)
{
    const auto begin = reinterpret_cast<uintptr_t>(context.m_Begin);
    const auto where = reinterpret_cast<uintptr_t>(at);
    return where >= begin && where <= begin + context.m_Size && length <= begin + context.m_Size - where;
}

// Reads every character, so a view onto memory that cannot be read has a chance to show itself,
// and mixes it into the sum.
void Touch(Context& context, std::string_view text)
{
    for (const char c : text)
    {
        context.m_Sum = context.m_Sum * 31 + static_cast<unsigned char>(c);
    }
}

void ReadKey(Context& context, CTagFile& reader, std::string_view name)
{
    const char* const key = reader.FindKey(name);
    if (key != nullptr)
    {
        // The bounds check comes first so that memcmp never reads through a pointer outside the
        // input.
        if (!Inside(context, key, name.size()) || std::memcmp(key, name.data(), name.size()) != 0)
        {
            Fail("FindKey gave a place that is not the key");
        }
    }
    const std::optional<std::string_view> value = reader.FindValue(name);
    if (value.has_value() != (key != nullptr))
    {
        Fail("FindKey and FindValue disagree");
    }
    if (value)
    {
        // An empty value has no characters to read, so its pointer is not held to the input's
        // bounds.
        if (!value->empty() && !Inside(context, value->data(), value->size()))
        {
            Fail("FindValue gave text outside the input");
        }
        Touch(context, *value);
    }

    context.m_Sum += static_cast<uint32_t>(reader.GetInt(name));
    context.m_Sum += reader.GetInt64(name);
    const float real = reader.GetFloat(name);
    uint32_t realBits = 0;
    // The bits are copied instead of converting the number, since converting a NaN, or a float out
    // of range, to an integer is undefined.
    std::memcpy(&realBits, &real, sizeof(realBits));
    context.m_Sum += realBits;

    // The list lands in the middle of guards that must stay as they were.
    constexpr int32_t kGuard = 0x5A5A5A5A;
    std::array<int32_t, 7> list{};
    list.fill(kGuard);
    // The destination is elements 1 to 5 of seven, leaving 0 and 6 as guards. If two numbers are
    // stored, elements 1 and 2 hold them and 3 to 5 must still hold the guard value.
    const size_t stored = reader.GetIntList(name, std::span<int32_t>(list).subspan(1, 5));
    if (stored > 5 || list.front() != kGuard || list.back() != kGuard)
    {
        Fail("GetIntList wrote past its destination");
    }
    for (size_t i = 1 + stored; i < 6; ++i)
    {
        if (list[i] != kGuard)
        {
            Fail("GetIntList changed what it did not store");
        }
    }
    for (size_t i = 1; i < 1 + stored; ++i)
    {
        context.m_Sum += static_cast<uint32_t>(list[i]);
    }
    context.m_Sum += reader.GetIntList(name, std::span<int32_t>(list.data(), 0));
    if (list.front() != kGuard)
    {
        Fail("GetIntList wrote into an empty destination");
    }

    // The string lands in a small buffer between guards.
    constexpr char kFill = '\x7E';
    std::array<char, 12> buffer{};
    buffer.fill(kFill);
    // The destination is bytes 2 to 9 of twelve, so two guard bytes remain on each side.
    const std::span<char> inner = std::span<char>(buffer).subspan(2, 8);
    if (reader.GetString(name, inner))
    {
        // The NUL must be found within the eight bytes before a string view is built from the bare
        // pointer, because that constructor scans until it meets one.
        if (std::memchr(inner.data(), '\0', inner.size()) == nullptr)
        {
            Fail("GetString gave a value without its NUL");
        }
        Touch(context, std::string_view(inner.data()));
    }
    else
    {
        for (const char c : inner)
        {
            if (c != kFill)
            {
                Fail("GetString changed a buffer it refused");
            }
        }
    }
    for (const size_t i : {size_t{0}, size_t{1}, size_t{10}, size_t{11}})
    {
        if (buffer[i] != kFill)
        {
            Fail("GetString wrote past its buffer");
        }
    }
    if (reader.GetString(name, std::span<char>(buffer.data(), 0)) || buffer[0] != kFill)
    {
        Fail("GetString stored into an empty buffer");
    }

    const std::string kept = "kept";
    std::string text = kept;
    const bool found = reader.GetString(name, text);
    // Only a missing key requires the old text to survive; when the key exists but the getter
    // returns false, the text is not checked.
    if (key == nullptr && text != kept)
    {
        Fail("GetString changed the value of a missing key");
    }
    if (found)
    {
        Touch(context, text);
    }
}

int32_t Open(std::string_view section, CTagFile& reader, void* user)
{
    // The user pointer is the binding given to AddTag with this section, which is how one function
    // serves every section.
    const Binding& binding = *static_cast<const Binding*>(user);
    Context& context = *binding.m_Context;
    Touch(context, section);

    // Every callback pushes one record, so the top is the record of the enclosing registered section.
    const auto* const top = static_cast<const Record*>(reader.GetUserObject());
    if (binding.m_Parent)
    {
        if (top == nullptr || top->m_Kind != *binding.m_Parent)
        {
            Fail("a child section does not see its parent's record on top");
        }
    }
    else if (top != nullptr)
    {
        // When two top-level sections follow each other, the first one's record must be off the
        // stack before the second opens.
        Fail("a top-level section sees a record left by another section");
    }

    static constexpr std::string_view kKeys[] = {"name",  "difficulty", "seed",  "scale", "ports", "title",
                                                 "width", "height",     "modes", "id",    "rate",  ""};
    for (const std::string_view key : kKeys)
    {
        ReadKey(context, reader, key);
    }

    Record& record = context.m_Records.emplace_back();
    record.m_Kind = binding.m_Kind;
    record.m_Value = reader.GetInt64("seed");
    // The push comes after the parent check and the getters, so both run with the enclosing
    // section's record still on top.
    reader.PushUserObject(&record);
    if (reader.GetUserObject() != &record)
    {
        Fail("the record pushed is not on top");
    }

    // The input chooses the verdict: zero fails the parse, a negative value skips the children.
    if (reader.FindKey("verdict") != nullptr)
    {
        return reader.GetInt("verdict");
    }
    return Corvath::TAG_CONTINUE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzMemoryBound memory(size);
    Context context;
    context.m_Begin = reinterpret_cast<const char*>(data);
    context.m_Size = size;

    Binding root{&context, Kind::Root, std::nullopt};
    Binding host{&context, Kind::Host, Kind::Root};
    Binding player{&context, Kind::Player, Kind::Host};
    Binding video{&context, Kind::Video, Kind::Root};
    Binding mode{&context, Kind::Mode, Kind::Video};

    CTagFile reader;
    // Each returned id is the parent argument for the sections below it, and 0 stands for no
    // parent. The nesting built here must match the parent kinds in the bindings, or the callback
    // reports a failure on valid nesting.
    const int32_t rootId = reader.AddTag(0, "quarntessel", &Open, &root);
    const int32_t hostId = reader.AddTag(rootId, "host", &Open, &host);
    reader.AddTag(hostId, "player", &Open, &player);
    const int32_t videoId = reader.AddTag(rootId, "video", &Open, &video);
    reader.AddTag(videoId, "mode", &Open, &mode);
    if (rootId == 0 || hostId == 0 || videoId == 0)
    {
        Fail("a tag was not registered");
    }

    // The result is not examined, since arbitrary text may be refused; the checks made in the
    // callback are what count. The bindings and context are locals here, so they outlive the
    // parse.
    reader.ParseText(std::string_view(context.m_Begin, size));
    if (reader.GetUserObject() != nullptr && context.m_Records.empty())
    {
        Fail("a record is on top though no callback pushed one");
    }
    g_Sink = g_Sink + context.m_Sum;
    return 0;
}
