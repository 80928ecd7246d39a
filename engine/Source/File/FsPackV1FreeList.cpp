/*
 * Keeps a stack of free items, either blocks of one size class or file ids, on a chain of pages in
 * the pack. The header holds the first page, and LoadPage reads and checks its head on first use,
 * after which m_Head mirrors it and a nonzero m_Page marks it as loaded. Push and Pop work on that
 * page alone and write its head back after a change. Once a page proves bad the list stays
 * unusable: pushes are dropped and pops return nothing.
 */
#include "File/FsPackV1FreeList.h"

#include "File/FsPackV1Blocks.h"
#include "File/FsPackV1Header.h"
#include "File/FsPackV2Format.h"
#include "FsPackV1Log.h"
#include "Toolbox/Log.h"

#include <algorithm>
#include <array>

namespace Corvath
{

FsPackV1FreeList::FsPackV1FreeList(const FsPackV1Channel& channel, FsPackV1Header& header, uint32_t sizeClass)
    : m_Channel(channel), m_Header(header), m_HeadField(header.m_Classes[sizeClass].m_FreeList),
      m_Tag(kPackV1BlockListTag + sizeClass), m_Class(sizeClass), m_Pages(nullptr)
{
}

FsPackV1FreeList::FsPackV1FreeList(const FsPackV1Channel& channel, FsPackV1Header& header,
                                   FsPackV1Blocks& pages)
    : m_Channel(channel), m_Header(header), m_HeadField(header.m_FreeFileIds), m_Tag(kPackV1FileIdListTag),
      m_Class(0), m_Pages(&pages)
{
}

void FsPackV1FreeList::Push(uint32_t item)
{
    const platform::ScopedLock lock(m_Lock);
    // False without m_Unusable set just means that the list has no page yet.
    const bool hasPage = LoadPage();
    if (m_Unusable)
    {
        return;
    }
    if (hasPage && m_Head.m_Count < m_Head.m_Capacity)
    {
        std::array<uint8_t, 4> bytes{};
        StorePackU32(bytes.data(), item);
        // The item is written before the head that counts it, so the stored count does not run
        // ahead of the items.
        m_Channel.Write(ItemPlace(m_Head.m_Count), bytes.data(), 4);
        if (m_Head.m_Count == 0)
        {
            // The bottom item is also kept in the head, where TakeTop finds it without another
            // read.
            m_Head.m_First = item;
        }
        ++m_Head.m_Count;
        WriteHead();
        return;
    }
    if (IsBlockList())
    {
        // A freed block becomes the new page itself, with no items, so a list of blocks takes no
        // space of its own.
        StartPage(item, 0, 0xFFFFFFFF);
        return;
    }
    // Called with this list's lock held. Blocks then takes its own lock and that of a block list,
    // and block lists never call back into Blocks, so the locks are always taken in the same
    // order.
    const uint32_t page = m_Pages->Allocate(PACK_V1_USE_LIST_PAGE, kPackV1IdPageSize, true);
    if (page != kPackV1NoBlock)
    {
        StartPage(page, 1, item);
    }
}

std::optional<uint32_t> FsPackV1FreeList::Pop()
{
    const platform::ScopedLock lock(m_Lock);
    if (!LoadPage())
    {
        return std::nullopt;
    }
    if (m_Head.m_Count != 0)
    {
        const std::optional<uint32_t> item = TakeTop();
        return item && IsBlockList() ? CheckedBlock(*item) : item;
    }
    if (!IsBlockList())
    {
        return std::nullopt;
    }
    // An empty page of free blocks is itself the last free block it holds.
    const uint32_t page = m_Page;
    m_HeadField = m_Head.m_Next;
    // Zero makes the next call load the page that m_HeadField now names.
    m_Page = 0;
    m_Header.MarkChanged();
    return page;
}

std::optional<uint32_t> FsPackV1FreeList::TakeTop()
{
    uint32_t item = m_Head.m_First;
    // With a count of 3 the item at index 2 is read and the count drops to 2; with a count of 1
    // the item comes from m_First.
    if (m_Head.m_Count > 1)
    {
        std::array<uint8_t, 4> bytes{};
        if (!m_Channel.Read(ItemPlace(m_Head.m_Count - 1), bytes.data(), 4))
        {
            GiveUp("free-list item cannot be read on page", m_Page);
            return std::nullopt;
        }
        item = LoadPackU32(bytes.data());
    }
    --m_Head.m_Count;
    // An emptied page of ids goes back to Blocks, while an emptied page of blocks stays until Pop
    // hands it out as a block. m_Next is still at hand in m_Head, even if the release overwrites
    // the page.
    if (m_Head.m_Count == 0 && !IsBlockList())
    {
        m_Pages->Release(PACK_V1_USE_LIST_PAGE, m_Page);
        m_HeadField = m_Head.m_Next;
        m_Page = 0;
        m_Header.MarkChanged();
    }
    else
    {
        WriteHead();
    }
    return item;
}

// A bad item is reported and dropped, but the list stays usable. The caller gets nothing and has
// to find a block elsewhere.
std::optional<uint32_t> FsPackV1FreeList::CheckedBlock(uint32_t item) const
{
    if (!m_Header.HoldsAllocation(item) || PackV1ClassOf(item) != m_Class)
    {
        m_Channel.ReportDamage("free block out of place", item);
        return std::nullopt;
    }
    return item;
}

bool FsPackV1FreeList::CheckHead()
{
    const platform::ScopedLock lock(m_Lock);
    if (m_Unusable || m_Page != 0 || IsPackV1NoBlock(m_HeadField))
    {
        return !m_Unusable;
    }
    // An old-style page passes without being converted, so the check writes nothing to the pack.
    return ReadHead() && (m_Head.m_Tag == kPackV1OldStyleTag || AcceptPage(m_HeadField));
}

bool FsPackV1FreeList::ReadHead()
{
    const uint32_t page = m_HeadField;
    // A page of free blocks is later handed out as a block itself, so it must be of the list's own
    // class; a page of ids may be of another.
    if (!m_Header.HoldsAllocation(page) || (IsBlockList() && PackV1ClassOf(page) != m_Class))
    {
        GiveUp("free-list page out of place", page);
        return false;
    }
    std::array<uint8_t, kPackV1PageHeadSize> bytes{};
    if (!m_Channel.Read(FsPackV1Place{page, 0}, bytes.data(), kPackV1PageHeadSize))
    {
        GiveUp("free-list page cannot be read", page);
        return false;
    }
    m_Head = PageHead{LoadPackU32(bytes.data()), LoadPackU32(bytes.data() + 4), LoadPackU32(bytes.data() + 8),
                      LoadPackU32(bytes.data() + 12), LoadPackU32(bytes.data() + 16)};
    return true;
}

bool FsPackV1FreeList::LoadPage()
{
    if (m_Unusable || m_Page != 0)
    {
        return !m_Unusable;
    }
    const uint32_t page = m_HeadField;
    if (IsPackV1NoBlock(page) || !ReadHead())
    {
        return false;
    }
    if (m_Head.m_Tag == kPackV1OldStyleTag)
    {
        ConvertOldStylePage(page);
        return !m_Unusable;
    }
    return AcceptPage(page);
}

bool FsPackV1FreeList::AcceptPage(uint32_t page)
{
    const uint32_t room = (m_Header.ClassSize(page) - kPackV1PageItems) / 4;
    if (m_Head.m_Tag != m_Tag)
    {
        GiveUp("free-list page of another kind", page);
        return false;
    }
    // These bounds keep each place that ItemPlace computes inside the page.
    if (m_Head.m_Capacity == 0 || m_Head.m_Capacity > room || m_Head.m_Count > m_Head.m_Capacity)
    {
        GiveUp("free-list page count out of range", page);
        return false;
    }
    m_Page = page;
    return true;
}

// The items of an old-style list cannot be trusted in the new layout, so they are given up.
void FsPackV1FreeList::ConvertOldStylePage(uint32_t page)
{
    LogPackV1(LOG_ERR, "Old-style free list detected, discarding and replacing with new list");
    const uint32_t room = (m_Header.ClassSize(page) - kPackV1PageItems) / 4;
    // The next page is set to 0, so the pages behind this one are given up too. The smaller of the
    // two capacities keeps the items within the page.
    m_Head = PageHead{m_Tag, std::min(kPackV1ConvertedPageCapacity, room), 0, 0, 0xFFFFFFFF};
    m_Page = page;
    WriteHead();
}

void FsPackV1FreeList::StartPage(uint32_t page, uint32_t count, uint32_t first)
{
    // Takes the old m_HeadField as the next page before it is replaced below, and the page is
    // written before the header names it. For ids the first item exists only in the head, which is
    // where TakeTop looks for it.
    m_Head = PageHead{m_Tag, kPackV1NewPageCapacity, m_HeadField, count, first};
    m_Page = page;
    WriteHead();
    m_HeadField = page;
    m_Header.MarkChanged();
}

void FsPackV1FreeList::WriteHead()
{
    std::array<uint8_t, kPackV1PageHeadSize> bytes{};
    StorePackU32(bytes.data(), m_Head.m_Tag);
    StorePackU32(bytes.data() + 4, m_Head.m_Capacity);
    StorePackU32(bytes.data() + 8, m_Head.m_Next);
    StorePackU32(bytes.data() + 12, m_Head.m_Count);
    StorePackU32(bytes.data() + 16, m_Head.m_First);
    m_Channel.Write(FsPackV1Place{m_Page, 0}, bytes.data(), kPackV1PageHeadSize);
}

FsPackV1Place FsPackV1FreeList::ItemPlace(uint32_t index) const
{
    return FsPackV1Place{m_Page, kPackV1PageItems + 4 * index};
}

void FsPackV1FreeList::GiveUp(const char* what, uint64_t where)
{
    m_Channel.ReportDamage(what, where);
    m_Unusable = true;
}

} // namespace Corvath
