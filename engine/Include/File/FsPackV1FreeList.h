#pragma once

#include "File/FsPackV1Channel.h"

#include "platform/kernel/CriticalSection.h"

#include <cstdint>
#include <optional>

namespace Corvath
{

class FsPackV1Blocks;
class FsPackV1Header;

// A stack of free items kept in pages inside the pack, the newest page at the head: the free blocks of one
// size class, whose freed blocks serve as the list's own pages, or the free file ids, whose pages are
// allocations of their own. A head page that is damaged or of another kind leaves the list unusable: it then
// hands out nothing, and what is pushed is given up rather than written over a page that is not ours.
class FsPackV1FreeList
{
public:
    // The free blocks of a class.
    FsPackV1FreeList(const FsPackV1Channel& channel, FsPackV1Header& header, uint32_t sizeClass);
    // Free file ids; pages come from the blocks and go back to them.
    FsPackV1FreeList(const FsPackV1Channel& channel, FsPackV1Header& header, FsPackV1Blocks& pages);
    FsPackV1FreeList(const FsPackV1FreeList&) = delete;
    FsPackV1FreeList& operator=(const FsPackV1FreeList&) = delete;

    void Push(uint32_t item);
    std::optional<uint32_t> Pop();
    // Reads and checks the head page without changing anything (an old-style page is converted only when
    // the list is next used); false, with the damage reported, when it does not hold.
    bool CheckHead();

private:
    struct PageHead
    {
        uint32_t m_Tag = 0;
        uint32_t m_Capacity = 0;
        uint32_t m_Next = 0;
        uint32_t m_Count = 0;
        uint32_t m_First = 0xFFFFFFFF;
    };

    bool IsBlockList() const { return m_Pages == nullptr; }
    bool LoadPage();
    bool ReadHead();
    bool AcceptPage(uint32_t page);
    void ConvertOldStylePage(uint32_t page);
    void StartPage(uint32_t page, uint32_t count, uint32_t first);
    void WriteHead();
    FsPackV1Place ItemPlace(uint32_t index) const;
    std::optional<uint32_t> TakeTop();
    std::optional<uint32_t> CheckedBlock(uint32_t item) const;
    void GiveUp(const char* what, uint64_t where);

    const FsPackV1Channel& m_Channel;
    FsPackV1Header& m_Header;
    // The header field that names the head page; 0 when the list is empty.
    uint32_t& m_HeadField;
    const uint32_t m_Tag;
    const uint32_t m_Class;
    FsPackV1Blocks* const m_Pages;

    platform::CriticalSection m_Lock;
    // The head page once loaded; 0 before.
    uint32_t m_Page = 0;
    PageHead m_Head;
    bool m_Unusable = false;
};

} // namespace Corvath
