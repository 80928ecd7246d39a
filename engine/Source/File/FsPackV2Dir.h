#pragma once

#include "File/FsPackV2File.h"
#include "File/IgnoreCase.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{

// The node of a directory: its content is a list of child records [u32 id][u8 length][name]. The list is
// read only as far as a lookup needs and kept in a map ordered without regard to case; changes append a
// record, and a list with removals is rewritten, sorted, when the node is released.
class FsPackV2Dir final : public FsPackV2File
{
public:
    // Names ignore case; lookups take a string_view without a copy.
    struct NameOrder : LessIgnoringCase
    {
        using is_transparent = void;
    };
    using Children = std::map<std::string, uint32_t, NameOrder>;

    FsPackV2Dir(FsPackV2& pack, FsPackV2Record* record);

    FsPackV2Dir* AsDir() override { return this; }
    // The path is logged with a separator after it, and each child's path is that followed by its name.
    void Dump(const std::string& indent, const std::string& path, NodesByPath& nodes) override;
    bool IsEmpty() override;
    void ReleaseNode() override;

    std::optional<uint32_t> FindChild(std::string_view name);
    // The node of a listed child; null, as damage, when it does not name this directory as its parent.
    FsPackV2File* ChildNode(uint32_t id);
    const Children& ReadWholeListing();
    // False when the name exists or the listing cannot grow.
    bool AddChild(std::string_view name, uint32_t id);
    void RemoveChild(uint32_t id);
    bool RemoveChild(std::string_view name);

private:
    static constexpr uint32_t kParseBufferSize = 512;

    // A damaged pack may list a directory under two names or inside itself: each is dumped once.
    void DumpOnce(const std::string& indent, const std::string& path, NodesByPath& nodes,
                  std::set<uint32_t>& dumped, size_t depth);
    std::optional<uint32_t> ParseMore(std::string_view wanted);
    std::optional<uint32_t> TakeParsedRecords(std::string_view wanted);
    void RewriteListing();

    Children m_Children;
    bool m_ListingComplete;
    bool m_ListingChanged = false;
    uint64_t m_ParseOffset = 0;
    std::vector<uint8_t> m_ParseBuffer;
};

} // namespace Corvath
