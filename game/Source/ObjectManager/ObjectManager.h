#pragma once

#include "Core/ObjectFactory.h"
#include "Core/ObjectSets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CItem;
class CObjectSet;
struct SMatterDesc;

// The object sets a game uses, each in a numbered slot, and the definitions they hold: a definition id is
// slot << 24 | local id.
class CObjectManager : public IObjectFactory, public IObjectSets
{
public:
    static constexpr uint32_t kFirstSlot = 1;
    static constexpr uint32_t kLastSlot = 255;
    static constexpr const char* kSetFolder = "Objects";
    // The built-in item that stands in for objects whose set is not loaded: "null".
    static constexpr uint32_t kNullItemId = 0x6E756C6C;
    static constexpr const char* kNullItemMesh = "Data/null.ms3d";
    static constexpr const char* kNullItemMaterial = "Data/null.xmat";

    CObjectManager();
    ~CObjectManager() override;

    // Set paths come from mission and campaign files: only "Objects/" or "Objects\" and a safe leaf name.
    static bool IsSafeSetPath(std::string_view path);

    // False when the slot is taken or out of range, the path is refused or the set does not load.
    bool LoadSet(uint32_t slot, const std::string& path) override;
    // Into the lowest free slot; false when every slot is taken.
    bool LoadSetByName(const std::string& path) override;
    // Lists the "*.pak" sets in the set folder, each read only as far as its icon; those that do not read
    // are left out. The list is made anew at each call.
    void LoadAllSets();
    size_t GetAvailableSetCount() const { return m_Available.size(); }
    // Null out of range.
    const CObjectSet* GetAvailableSet(size_t index) const;

    // A new ship or item of a loaded definition; else, on the simulation authority, a copy of the null
    // item (null elsewhere, and null when the null item's files did not load).
    IGameObject* CreateObject(uint32_t definitionId) override;
    const SMatterDesc* FindDesc(uint32_t definitionId) const;

    // Over the loaded sets in loading order, each set's definitions in file order; null or 0 past the end.
    size_t GetDescCount() const;
    const SMatterDesc* GetDescAt(size_t index) const;
    uint32_t GetDescIdAt(size_t index) const;
    uint32_t GetLoadedSetCount() const override { return static_cast<uint32_t>(m_Loaded.size()); }
    bool GetLoadedSet(uint32_t index, uint32_t& slot, std::string& packPath) const override;
    // 0 past the end.
    uint32_t GetLoadedSlot(size_t index) const;
    const CObjectSet* GetLoadedSet(size_t index) const;
    bool IsSetLoaded(std::string_view path) const;
    // Null when its files did not load.
    const CItem* GetNullItem() const { return m_NullItem.get(); }

private:
    struct SLoadedSet
    {
        uint32_t m_Slot = 0;
        std::unique_ptr<CObjectSet> m_Set;
    };

    struct ReleaseItem
    {
        void operator()(CItem* item) const;
    };

    const CObjectSet* FindSet(uint32_t slot) const;
    IGameObject* CreateFromDesc(uint32_t definitionId) const;
    const SMatterDesc* FindAt(size_t index, uint32_t* definitionId) const;

    std::vector<SLoadedSet> m_Loaded;
    std::vector<std::unique_ptr<CObjectSet>> m_Available;
    std::unique_ptr<CItem, ReleaseItem> m_NullItem;
};
