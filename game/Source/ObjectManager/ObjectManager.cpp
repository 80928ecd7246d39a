/*
 * Keeps the loaded object sets by slot and turns definition ids into definitions or new game
 * objects. An id carries its slot in the top eight bits and the set's local id in the rest, so a
 * lookup finds the set first and then asks it for the definition. Loading goes through a path
 * check and adds a set only once it has been read. Creation falls back to a copy of a built-in
 * item when an id leads nowhere. Sets found in the folder are listed separately and take no slot.
 */
#include "ObjectManager/ObjectManager.h"

#include "Item/Item.h"
#include "Item/ItemDesc.h"
#include "ObjectManager/ObjectSet.h"
#include "Ship/Door.h"
#include "Ship/Ship.h"
#include "Ship/ShipDesc.h"

#include "File/FsDir.h"
#include "File/FsMountTable.h"
#include "File/SafeName.h"
#include "Physics/ShapeDesc.h"
#include "Toolbox/Log.h"

namespace
{
const Corvath::LogSource kLog{0x143, "Source/ObjectManager/ObjectManager"};

constexpr uint32_t kLocalIdMask = 0x00FFFFFFu;

// For 0x02000005 this gives slot 2, and kLocalIdMask leaves local id 5.
uint32_t SlotOf(const uint32_t definitionId)
{
    return definitionId >> 24;
}

// Stands in for the objects of a set that is missing.
CItem* MakeNullItem()
{
    // Described in code, so it needs no object set; only the mesh and material come from files.
    // When it cannot be made, CreateObject has nothing to copy and returns null.
    SItemDesc desc;
    desc.m_Name = "null";
    desc.m_AIFunction = kNoAIScript;
    desc.m_Mesh = CObjectManager::kNullItemMesh;
    desc.m_Material = CObjectManager::kNullItemMaterial;
    desc.m_Stats.m_Weight = 100.0f;
    desc.m_Stats.m_Shield = 100.0f;
    auto circle = std::make_unique<Corvath::SCircleShapeDesc>();
    circle->m_Radius = 0.5f;
    desc.AddShape(std::move(circle));
    CItem* const item = CItem::CreateFromDesc(CObjectManager::kNullItemId, desc);
    if (item == nullptr)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "The null item could not be made from \"%s\" and \"%s\"",
                           CObjectManager::kNullItemMesh, CObjectManager::kNullItemMaterial);
    }
    return item;
}

} // namespace

void CObjectManager::ReleaseItem::operator()(CItem* const item) const
{
    // The unique_ptr must end its hold through Release, not delete, because the item is reference
    // counted.
    item->Release();
}

CObjectManager::CObjectManager() : m_NullItem(MakeNullItem())
{
}

// Defined here because the header only forward-declares CObjectSet, and destroying the unique_ptrs
// needs the complete type.
CObjectManager::~CObjectManager() = default;

bool CObjectManager::IsSafeSetPath(const std::string_view path)
{
    constexpr std::string_view kFolder = kSetFolder;
    // "Objects" has 7 characters, so a path needs at least 9: the folder, a separator and one
    // more. Testing the length first keeps the index and the substr below in range.
    if (path.size() <= kFolder.size() + 1 || path.substr(0, kFolder.size()) != kFolder)
    {
        return false;
    }
    const char separator = path[kFolder.size()];
    return (separator == '/' || separator == '\\') &&
           Corvath::IsSafeLeafName(path.substr(kFolder.size() + 1));
}

bool CObjectManager::LoadSet(const uint32_t slot, const std::string& path)
{
    // A slot is never replaced: loading into a taken one fails before any file is touched.
    if (slot < kFirstSlot || slot > kLastSlot || FindSet(slot) != nullptr)
    {
        return false;
    }
    if (!IsSafeSetPath(path))
    {
        // The refused text comes from outside the program, so at most 300 characters of it are
        // logged.
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Object set path refused: \"%.*s\"",
                           static_cast<int>(path.size() > 300 ? 300 : path.size()), path.c_str());
        return false;
    }
    // Read from the set folder whichever separator the file used.
    const std::string leaf = path.substr(std::string_view(kSetFolder).size() + 1);
    // "Objects\a.pak" is loaded as "Objects/a.pak", and that is the path the set then reports.
    auto set = std::make_unique<CObjectSet>();
    if (!set->Load(std::string(kSetFolder) + "/" + leaf))
    {
        return false;
    }
    // Added only after a successful load, so a failed one leaves the slot free. The set is held by
    // pointer and keeps its address when the vector grows.
    m_Loaded.push_back({slot, std::move(set)});
    return true;
}

void CObjectManager::LoadAllSets()
{
    // Cleared before the folder is opened, so a folder that cannot be listed leaves an empty list,
    // not the previous one. Pointers from GetAvailableSet end here.
    m_Available.clear();
    // A mount is found only under its prefix and a separator.
    const std::unique_ptr<Corvath::FsDir> folder =
        Corvath::FsMountTable::Global().OpenDir((std::string(kSetFolder) + "/").c_str());
    std::vector<Corvath::FsDirEntry> entries;
    if (folder == nullptr || !folder->List(entries, "*.pak"))
    {
        Corvath::Log2Write(Corvath::LOG_WARN, kLog.MessageId(__LINE__), kLog.Path(),
                           "The object set folder \"%s\" cannot be listed", kSetFolder);
        return;
    }
    for (const Corvath::FsDirEntry& entry : entries)
    {
        if ((entry.m_Kind & Corvath::FS_ENTRY_FILE) == 0 || !Corvath::IsSafeLeafName(entry.m_Name))
        {
            continue;
        }
        auto set = std::make_unique<CObjectSet>();
        // A header read yields no definitions, so an available set reports a definition count of
        // 0.
        if (set->LoadHeader(std::string(kSetFolder) + "/" + entry.m_Name))
        {
            m_Available.push_back(std::move(set));
        }
    }
}

const CObjectSet* CObjectManager::GetAvailableSet(const size_t index) const
{
    return index < m_Available.size() ? m_Available[index].get() : nullptr;
}

bool CObjectManager::GetLoadedSet(const uint32_t index, uint32_t& slot, std::string& packPath) const
{
    if (index >= m_Loaded.size())
    {
        return false;
    }
    slot = m_Loaded[index].m_Slot;
    packPath = m_Loaded[index].m_Set->GetPath();
    return true;
}

bool CObjectManager::LoadSetByName(const std::string& path)
{
    for (uint32_t slot = kFirstSlot; slot <= kLastSlot; ++slot)
    {
        if (FindSet(slot) == nullptr)
        {
            // Only the lowest free slot is tried; when the load fails there, the result is false
            // and no further slot is used.
            return LoadSet(slot, path);
        }
    }
    return false;
}

const CObjectSet* CObjectManager::FindSet(const uint32_t slot) const
{
    for (const SLoadedSet& loaded : m_Loaded)
    {
        if (loaded.m_Slot == slot)
        {
            return loaded.m_Set.get();
        }
    }
    return nullptr;
}

const SMatterDesc* CObjectManager::FindDesc(const uint32_t definitionId) const
{
    const CObjectSet* const set = FindSet(SlotOf(definitionId));
    return set != nullptr ? set->FindDesc(definitionId & kLocalIdMask) : nullptr;
}

IGameObject* CObjectManager::CreateObject(const uint32_t definitionId)
{
    IGameObject* const object = CreateFromDesc(definitionId);
    if (object != nullptr)
    {
        return object;
    }
    // Only the simulation authority clones; elsewhere nothing is made.
    return m_NullItem != nullptr ? m_NullItem->Clone() : nullptr;
}

IGameObject* CObjectManager::CreateFromDesc(const uint32_t definitionId) const
{
    const SMatterDesc* const desc = FindDesc(definitionId);
    // A cast of a null pointer gives null, so an unknown id falls through both casts and returns
    // null.
    if (const auto* const item = dynamic_cast<const SItemDesc*>(desc))
    {
        return CItem::CreateFromDesc(definitionId, *item);
    }
    const auto* const ship = dynamic_cast<const SShipDesc*>(desc);
    if (ship == nullptr)
    {
        return nullptr;
    }
    // Doors share the ship's description type and differ by this flag, so it must be tested before
    // a ship is made.
    if (ship->m_Door)
    {
        return CDoor::CreateDoor(*ship, definitionId);
    }
    return CShip::CreateShip(*ship, definitionId);
}

const SMatterDesc* CObjectManager::FindAt(size_t index, uint32_t* const definitionId) const
{
    for (const SLoadedSet& loaded : m_Loaded)
    {
        if (index < loaded.m_Set->GetDescCount())
        {
            const SMatterDesc* const desc = loaded.m_Set->GetDesc(index);
            if (definitionId != nullptr)
            {
                *definitionId = loaded.m_Slot << 24 | desc->m_LocalId;
            }
            return desc;
        }
        // Turns the index into one relative to the next set: with sets of 3 and 4 definitions,
        // index 5 passes the first set and becomes index 2 in the second.
        index -= loaded.m_Set->GetDescCount();
    }
    return nullptr;
}

size_t CObjectManager::GetDescCount() const
{
    size_t count = 0;
    for (const SLoadedSet& loaded : m_Loaded)
    {
        count += loaded.m_Set->GetDescCount();
    }
    return count;
}

const SMatterDesc* CObjectManager::GetDescAt(const size_t index) const
{
    return FindAt(index, nullptr);
}

uint32_t CObjectManager::GetDescIdAt(const size_t index) const
{
    // FindAt leaves this untouched past the end. No loaded definition has id 0, because slots
    // start at 1.
    uint32_t id = 0;
    FindAt(index, &id);
    return id;
}

uint32_t CObjectManager::GetLoadedSlot(const size_t index) const
{
    return index < m_Loaded.size() ? m_Loaded[index].m_Slot : 0;
}

const CObjectSet* CObjectManager::GetLoadedSet(const size_t index) const
{
    return index < m_Loaded.size() ? m_Loaded[index].m_Set.get() : nullptr;
}

bool CObjectManager::IsSetLoaded(const std::string_view path) const
{
    for (const SLoadedSet& loaded : m_Loaded)
    {
        // An exact text comparison with the path LoadSet built, which has a forward slash.
        if (loaded.m_Set->GetPath() == path)
        {
            return true;
        }
    }
    return false;
}
