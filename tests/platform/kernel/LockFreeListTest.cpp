/*
 * Tests a list whose entries are the caller's own objects, first on one thread for order and
 * return values, then under contention. The concurrent tests keep their bookkeeping in atomics
 * inside each item, so that the threads can record every hand-over without a lock that would hide
 * races in the list. After the threads are joined, the main thread compares those counters with
 * what is left on the list. Items must outlive their time on the list, so each test declares them
 * before the list and the threads.
 */
#include "platform/kernel/LockFreeList.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace
{

using platform::LockFreeList;
using platform::LockFreeListEntry;

// What a pool keeps on the list: an object that is its own list entry.
struct Item : LockFreeListEntry
{
    int id = 0;
    // Set by the thread that pushes and cleared by the one that pops. Finding it already in the
    // state about to be written means that two threads held the same item.
    std::atomic<bool> onList{false};
    std::atomic<int> pushes{0};
    std::atomic<int> pops{0};
};

Item* ItemOf(LockFreeListEntry* entry)
{
    // A null entry stays null through the cast, so the result of Pop on an empty list can be
    // passed in directly.
    return static_cast<Item*>(entry);
}

// Collects a flushed chain; stops after `limit` entries so that a cycle cannot hang the test.
std::vector<Item*> Chain(LockFreeListEntry* first, size_t limit)
{
    std::vector<Item*> items;
    // The bound lets through one entry more than the limit, so a chain that is too long or loops
    // comes back with limit + 1 items and fails the caller's size check.
    for (LockFreeListEntry* entry = first; entry != nullptr && items.size() <= limit; entry = entry->Next())
    {
        items.push_back(ItemOf(entry));
    }
    return items;
}

TEST(LockFreeListTest, PopsInReverseOrderOfPushes)
{
    std::array<Item, 3> items;
    LockFreeList list;
    EXPECT_EQ(list.Pop(), nullptr);
    EXPECT_EQ(list.Push(&items[0]), nullptr);
    EXPECT_EQ(list.Push(&items[1]), &items[0]) << "Push returns the previous first entry";
    EXPECT_EQ(list.Push(&items[2]), &items[1]);

    EXPECT_EQ(list.Pop(), &items[2]);
    EXPECT_EQ(list.Pop(), &items[1]);
    // Pushing an entry that was popped before must link it to the present first entry, items[0],
    // and not to the items[1] that followed it the first time.
    EXPECT_EQ(list.Push(&items[2]), &items[0]);
    EXPECT_EQ(list.Pop(), &items[2]);
    EXPECT_EQ(list.Pop(), &items[0]);
    EXPECT_EQ(list.Pop(), nullptr);
}

TEST(LockFreeListTest, FlushTakesTheWholeChainAndEmptiesTheList)
{
    std::array<Item, 4> items;
    LockFreeList list;
    EXPECT_EQ(list.Flush(), nullptr);
    for (Item& item : items)
    {
        list.Push(&item);
    }

    const std::vector<Item*> chain = Chain(list.Flush(), items.size());
    ASSERT_EQ(chain.size(), items.size());
    for (size_t i = 0; i < chain.size(); ++i)
    {
        EXPECT_EQ(chain[i], &items[items.size() - 1 - i]) << "most recently pushed first";
    }
    EXPECT_EQ(list.Pop(), nullptr);
    // The null result shows that the flushed items are no longer reachable from the list, although
    // their own links were not reset here.
    EXPECT_EQ(list.Push(&items[0]), nullptr);
}

// Threads that pop items and push them straight back, so that the same few entries keep leaving and
// returning to the head: the pattern in which a list without ABA protection loses or duplicates entries.
TEST(LockFreeListTest, ConcurrentPopAndPushKeepEveryEntryExactlyOnce)
{
    constexpr int kThreads = 8;
    constexpr int kItems = 16;
    constexpr int kRounds = 40'000;
    std::array<Item, kItems> items;
    LockFreeList list;
    for (int i = 0; i < kItems; ++i)
    {
        items[i].id = i;
        // The flag and the push count are set before Push, as if a thread had put the item there.
        // This first push is why pushes ends one above pops.
        items[i].onList = true;
        items[i].pushes = 1;
        list.Push(&items[i]);
    }

    std::atomic<int> doublePops{0};
    std::atomic<int> doublePushes{0};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                // Holding two items changes the order at the head: from A, B, C a thread pops A
                // and B, pushes A and then B, and leaves B, A, C. Eight threads can hold all 16
                // items between them, so Pop also meets an empty list.
                std::array<Item*, 2> held{};
                for (int round = 0; round < kRounds; ++round)
                {
                    for (Item*& item : held)
                    {
                        item = ItemOf(list.Pop());
                        if (item != nullptr)
                        {
                            ++item->pops;
                            if (!item->onList.exchange(false))
                            {
                                ++doublePops;
                            }
                        }
                    }
                    for (Item* item : held)
                    {
                        if (item != nullptr)
                        {
                            // The flag must be set before Push. Once the item is on the list
                            // another thread may pop it at once, and would count a double pop if
                            // it still found false.
                            if (item->onList.exchange(true))
                            {
                                ++doublePushes;
                            }
                            ++item->pushes;
                            list.Push(item);
                        }
                    }
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    EXPECT_EQ(doublePops.load(), 0) << "an entry was popped while not on the list";
    EXPECT_EQ(doublePushes.load(), 0);
    // The threads push back everything they popped before they end, so all 16 items must be on the
    // list again.
    const std::vector<Item*> remaining = Chain(list.Flush(), kItems);
    ASSERT_EQ(remaining.size(), size_t{kItems}) << "entries were lost or the chain loops";
    std::array<int, kItems> seen{};
    for (const Item* item : remaining)
    {
        ++seen[item->id];
    }
    for (const Item& item : items)
    {
        EXPECT_EQ(seen[item.id], 1) << "item " << item.id;
        // Every item ends on the list, so each pop was followed by a push: an item popped 100
        // times has 101 pushes, counting the one made during setup.
        EXPECT_EQ(item.pushes.load(), item.pops.load() + 1) << "item " << item.id << ": one pop per push";
    }
}

// Producers push entries once each while consumers pop and flush; every entry must come out exactly once.
TEST(LockFreeListTest, ConcurrentPushPopAndFlushHandOutEveryEntryOnce)
{
    constexpr int kProducers = 4;
    constexpr int kConsumers = 4;
    constexpr int kItemsPerProducer = 20'000;
    constexpr int kItems = kProducers * kItemsPerProducer;
    // Sized once and never grown, because the list holds the addresses of the elements.
    std::vector<Item> items(kItems);
    LockFreeList list;
    std::atomic<int> taken{0};

    // Counts an item as handed out, both on the item itself and in the total that tells the
    // consumers when to stop.
    auto take = [&](LockFreeListEntry* entry)
    {
        ++ItemOf(entry)->pops;
        ++taken;
    };

    std::vector<std::thread> threads;
    threads.reserve(kProducers + kConsumers);
    for (int p = 0; p < kProducers; ++p)
    {
        threads.emplace_back(
            [&, p]
            {
                for (int i = p * kItemsPerProducer; i < (p + 1) * kItemsPerProducer; ++i)
                {
                    list.Push(&items[i]);
                }
            });
    }
    for (int c = 0; c < kConsumers; ++c)
    {
        threads.emplace_back(
            [&, c]
            {
                // Consumers 0 and 2 flush while 1 and 3 pop, so that both ways of removing entries
                // race with each other and with the producers.
                const bool flushes = c % 2 == 0;
                // An empty list does not end the loop, since the producers may only be behind. The
                // consumers retry until all 80,000 items are counted. An item handed out twice
                // would also raise the total, which the check of each item's pops reveals.
                while (taken.load() < kItems)
                {
                    if (!flushes)
                    {
                        if (LockFreeListEntry* entry = list.Pop())
                        {
                            take(entry);
                        }
                        continue;
                    }
                    LockFreeListEntry* entry = list.Flush();
                    while (entry != nullptr)
                    {
                        // Read the link before counting: once counted, the test may end and free the item.
                        LockFreeListEntry* const next = entry->Next();
                        take(entry);
                        entry = next;
                    }
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    EXPECT_EQ(list.Pop(), nullptr);
    for (int i = 0; i < kItems; ++i)
    {
        ASSERT_EQ(items[i].pops.load(), 1) << "item " << i;
    }
}

} // namespace
