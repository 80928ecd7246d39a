#pragma once

#include "ObjectManager/ObjectFolder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvath
{
class CTagFile;
struct SPolygonShapeDesc;
struct SShapeDesc;
} // namespace Corvath

struct SDropEntry;
struct SMatterDesc;
struct SShipDesc;
struct SItemDesc;
class CItemEffect;
class CTurretComponent;

// What an "objects.txt" gives: the set's icon, its folders and its definitions in file order.
struct SObjectSetContents
{
    std::string m_Icon;
    std::vector<SObjectFolder> m_Folders;
    std::vector<std::unique_ptr<SMatterDesc>> m_Definitions;
};

// Reads an object set's "objects.txt": ships, doors and items with their bodies, ships with their drops
// and turrets. File names are stored with the set's folder prefix. A definition without id, mesh or
// material is skipped with everything inside it.
class CObjectSetFile
{
public:
    // Refused beyond these; a set holds a few hundred definitions of a few shapes each.
    static constexpr size_t kMaxDefinitions = 4096;
    static constexpr size_t kMaxFolders = 256;
    static constexpr size_t kMaxShapes = 64;
    static constexpr size_t kMaxVertices = 64;
    static constexpr size_t kMaxDrops = 64;
    static constexpr size_t kMaxDropChoices = 256;
    static constexpr size_t kMaxTurrets = 32;
    static constexpr size_t kMaxCannons = 64;
    static constexpr size_t kMaxEffects = 64;
    // A drop group tries at most this often.
    static constexpr uint32_t kMaxDropRepeat = 100;

    explicit CObjectSetFile(std::string prefix) : m_Prefix(std::move(prefix)) {}
    virtual ~CObjectSetFile() = default;

    // False when the file cannot be read or a section is past a limit; what was read stays in contents.
    // The header read takes only the set's icon.
    bool ParseFile(const char* path, bool headerOnly, SObjectSetContents& contents);
    bool ParseText(std::string_view text, bool headerOnly, SObjectSetContents& contents);

private:
    template <typename Parse> bool Read(Parse parse, bool headerOnly, SObjectSetContents& contents);
    void AddTags(Corvath::CTagFile& reader, int32_t root);
    void AddBodyTags(Corvath::CTagFile& reader, int32_t parent);
    bool ReadCommonKeys(const Corvath::CTagFile& reader, SMatterDesc& desc) const;
    int32_t AddDefinition(std::unique_ptr<SMatterDesc> desc, const Corvath::CTagFile& reader);
    int32_t AddShape(std::unique_ptr<Corvath::SShapeDesc> shape, const Corvath::CTagFile& reader);

    static int32_t OnRoot(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnFolder(std::string_view, Corvath::CTagFile& reader, void* user);
    int32_t AddShip(const Corvath::CTagFile& reader, bool door);
    static int32_t OnShip(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnDoor(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnItem(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnCircle(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnBox(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnPolygon(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnVertex(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnDrop(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnDropChoice(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnTurret(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnCannon(std::string_view, Corvath::CTagFile& reader, void* user);
    int32_t AddEffect(std::unique_ptr<CItemEffect> effect);
    static int32_t OnPower(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnInstant(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnMoney(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnEquipment(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnBlueprint(std::string_view, Corvath::CTagFile& reader, void* user);

    std::string m_Prefix;
    SObjectSetContents* m_Output = nullptr;
    // The definition, shape, drop group and turret the child sections add to; null once skipped.
    SMatterDesc* m_Desc = nullptr;
    SShipDesc* m_Ship = nullptr;
    SItemDesc* m_Item = nullptr;
    Corvath::SPolygonShapeDesc* m_Polygon = nullptr;
    SDropEntry* m_Drop = nullptr;
    CTurretComponent* m_Turret = nullptr;
    const char* m_Failure = nullptr;
};
