// Any bytes as the creation record of an item that a host sent. A refused record must make nothing; an
// accepted one must answer the item it made with exactly one more reference: a copy of the coin its
// '$$$0' to '$$$3' id names, or the game's object of any other id.

#include "Item/Item.h"
#include "Item/ItemFactory.h"
#include "Item/MoneyMaker.h"

#include "FuzzMemoryBound.h"
#include "ShipDoubles.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

namespace
{

using ItemHolder = std::unique_ptr<CItem, ReleaseGameObject>;

void Fail(const char* what)
{
    std::fprintf(stderr, "item_factory_fuzz: %s\n", what);
    std::abort();
}

// Answers coin lookups from the shared templates; m_Coins must be set before an index in range is
// asked for, since it is dereferenced unchecked.
class CCoinMission : public CRecordingMission
{
public:
    const IGameObject* FindMoneyTemplate(const int32_t index) const override
    {
        return index >= 0 && index < CMoneyMaker::kKinds ? m_Coins->at(static_cast<size_t>(index)).get()
                                                         : nullptr;
    }

    const std::array<ItemHolder, CMoneyMaker::kKinds>* m_Coins = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Both statics are built once, on the first input and ahead of the memory bound, so the
    // templates are not charged to an input. The files come first and so outlive the coins.
    static SModelFiles files;
    static const std::array<ItemHolder, CMoneyMaker::kKinds> coins = []
    {
        CMoneyMaker maker;
        std::array<ItemHolder, CMoneyMaker::kKinds> made;
        for (int32_t index = 0; index < CMoneyMaker::kKinds; ++index)
        {
            made[static_cast<size_t>(index)].reset(dynamic_cast<CItem*>(maker.MakeMoneyTemplate(index)));
        }
        return made;
    }();
    const FuzzMemoryBound memory(size);
    CCoinMission mission;
    mission.m_Coins = &coins;
    ItemHolder made;
    const IGameObject* spawnedFrom = nullptr;
    // The holder keeps the new item's first reference and the factory gets a bare pointer, so any
    // further reference shows in the count.
    mission.m_Create = [&](uint32_t definition, uint32_t)
    {
        // Odd definitions do not exist.
        made.reset((definition & 1u) != 0 ? nullptr : static_cast<CItem*>(coins[0]->Clone()));
        return made.get();
    };
    mission.m_Spawn = [&](const IGameObject* source, uint32_t)
    {
        // Remembering the source lets the coin check below compare which template was copied, not
        // merely that something was.
        spawnedFrom = source;
        made.reset(static_cast<CItem*>(source->Clone()));
        return made.get();
    };

    NetworkControlledObject* const part = CreateNetItem(mission, 3, std::span<const uint8_t>(data, size));
    if (part == nullptr)
    {
        // An item may exist even though its record was refused; then the holder's reference must
        // be the only one left.
        if (made != nullptr && made->RefCount() != 1)
        {
            Fail("a refused record kept a reference");
        }
        return 0;
    }
    if (size < CItem::kCreationRecordSize || made == nullptr || part != made.get())
    {
        Fail("an accepted record answered something other than the item it made");
    }
    uint32_t id = 0;
    std::memcpy(&id, data, sizeof(id));
    // Unsigned subtraction wraps for ids below the first coin: one below gives 4294967295. The
    // single test against 9 thus excludes both sides, and an accepted offset from kKinds to 9
    // fails.
    const uint32_t coin = id - CMoneyMaker::kFirstMoneyId;
    if (coin <= 9 && (coin >= CMoneyMaker::kKinds || spawnedFrom != coins[coin].get()))
    {
        Fail("a coin id made something other than a copy of its coin");
    }
    // One reference is the holder's, the other the one handed out with the answer.
    if (made->RefCount() != 2)
    {
        Fail("the network layer's reference is not exactly one more");
    }
    // Gives back the handed-out reference; the holder drops the last one on return. Without this
    // each accepted input would leak an item.
    made->Release();
    // The templates serve all later inputs, so a reference gained here would carry over.
    for (const ItemHolder& template_ : coins)
    {
        if (template_->RefCount() != 1)
        {
            Fail("a coin gained a reference");
        }
    }
    return 0;
}
