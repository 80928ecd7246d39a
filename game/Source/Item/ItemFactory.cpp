/*
 * Turns a creation record into a live, network-controlled object. CreateNetItem reads the
 * definition id, MakeObject picks the source of the object by that id, and the result is narrowed
 * step by step to its network part. Each step that fails leaves through Refuse, which logs and
 * answers null, so the extra reference is taken only once nothing can fail any more.
 */
#include "Item/ItemFactory.h"

#include "GameObject/NetworkMatterObject.h"
#include "GameObject/RunningMission.h"
#include "Item/Item.h"

#include "System/FourCC.h"
#include "Toolbox/Log.h"

#include <cstring>

namespace
{
const Corvath::LogSource kLog{0x144, "Source/Item/ItemFactory"};

constexpr uint32_t kFirstMoneyId = Corvath::MakeFourCC('$', '$', '$', '0');
constexpr uint32_t kLastMoneyId = Corvath::MakeFourCC('$', '$', '$', '9');

// The null has the factory's return type, so a caller can log and leave in one statement; the line
// is the caller's and tells the refusals apart.
NetworkControlledObject* Refuse(const int line, const char* const what, const uint32_t networkId,
                                const uint32_t definitionId)
{
    Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(line), kLog.Path(),
                       "Item %u (0x%08X) not created: %s", networkId, definitionId, what);
    return nullptr;
}

IGameObject* MakeObject(IRunningMission& game, const uint32_t networkId, const uint32_t definitionId)
{
    if (definitionId < kFirstMoneyId || definitionId > kLastMoneyId)
    {
        return game.CreateObject(definitionId, networkId);
    }
    // Both bounds were tested first, so the unsigned difference cannot wrap: kFirstMoneyId + 2
    // asks for coin 2.
    const IGameObject* const coin =
        game.FindMoneyTemplate(static_cast<int32_t>(definitionId - kFirstMoneyId));
    return coin != nullptr ? game.SpawnObject(coin, networkId) : nullptr;
}
} // namespace

NetworkControlledObject* CreateNetItem(IRunningMission& game, const uint32_t networkId,
                                       const std::span<const uint8_t> record)
{
    if (record.size() < CItem::kCreationRecordSize)
    {
        return Refuse(__LINE__, "short creation record", networkId, 0);
    }
    uint32_t definitionId = 0;
    std::memcpy(&definitionId, record.data(), sizeof(definitionId));
    IGameObject* const object = MakeObject(game, networkId, definitionId);
    if (object == nullptr)
    {
        return Refuse(__LINE__, "the game made no object", networkId, definitionId);
    }
    // The static cast checks nothing at run time, so IsMatterObject has to be asked first.
    auto* const matter = object->IsMatterObject() ? static_cast<IMatterObject*>(object) : nullptr;
    INetworkMatterObject* const networked = matter != nullptr ? matter->GetNetworkObject() : nullptr;
    if (networked == nullptr)
    {
        return Refuse(__LINE__, "the object is not networked", networkId, definitionId);
    }
    object->AddRef();
    return networked;
}
