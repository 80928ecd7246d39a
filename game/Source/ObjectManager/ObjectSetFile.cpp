/*
 * Parses an object set's "objects.txt" into folders and ship, door and item definitions. Read
 * registers a callback for each tag and runs the parser, which calls them as it meets the tags.
 * Parent and child callbacks are linked by the m_Desc, m_Ship, m_Item, m_Polygon, m_Drop and
 * m_Turret pointers: a parent sets its pointer once its object is stored, and children add to
 * whatever it points at. Each parent clears its pointer first, so children of a refused tag cannot
 * land in an earlier object. Size limits stop the parse with a reason in m_Failure.
 */
#include "ObjectManager/ObjectSetFile.h"

#include "Component/CannonDesc.h"
#include "Component/ComponentFile.h"
#include "Component/TurretComponent.h"
#include "Core/DegreeAngle.h"
#include "Item/ItemDesc.h"
#include "Ship/ShipDesc.h"

#include "Physics/ShapeDesc.h"
#include "Toolbox/Log.h"
#include "Toolbox/TagFile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

namespace
{
const Corvath::LogSource kLog{0x142, "Source/ObjectManager/ObjectSetFile"};

// Local ids keep 24 bits, because the object manager puts the slot number in the top eight.
constexpr uint32_t kLocalIdMask = 0x00FFFFFFu;

// The tag callbacks are static; each gets the CObjectSetFile it was registered with through the
// user pointer.
CObjectSetFile& FileOf(void* user)
{
    return *static_cast<CObjectSetFile*>(user);
}

// A missing key leaves the value alone, so the defaults in the description structures hold for
// whatever a file does not mention. ReadBool follows the same rule.
void ReadFloat(const Corvath::CTagFile& reader, const char* key, float& value)
{
    if (reader.FindKey(key) != nullptr)
    {
        value = reader.GetFloat(key);
    }
}

void ReadBool(const Corvath::CTagFile& reader, const char* key, bool& value)
{
    if (reader.FindKey(key) != nullptr)
    {
        value = reader.GetInt(key) != 0;
    }
}

void ReadFlags(const Corvath::CTagFile& reader, SMatterDesc& desc)
{
    ReadBool(reader, "transparent", desc.m_Transparent);
    ReadBool(reader, "dynamic", desc.m_Dynamic);
    ReadBool(reader, "gravityable", desc.m_Gravityable);
    ReadBool(reader, "gravitycentre", desc.m_GravityCentre);
    ReadBool(reader, "multigravityable", desc.m_MultiGravityable);
    ReadBool(reader, "infiniteshield", desc.m_InfiniteShield);
    ReadBool(reader, "deathexplode", desc.m_DeathExplode);
    ReadBool(reader, "dropinplace", desc.m_DropInPlace);
    ReadBool(reader, "sparkles", desc.m_Sparkles);
}

void ReadStats(const Corvath::CTagFile& reader, SObjectStats& stats)
{
    ReadFloat(reader, "weight", stats.m_Weight);
    ReadFloat(reader, "engine", stats.m_Engine);
    ReadFloat(reader, "controlspeed", stats.m_ControlSpeed);
    ReadFloat(reader, "shield", stats.m_Shield);
    ReadFloat(reader, "shieldregen", stats.m_ShieldRegen);
    ReadFloat(reader, "battery", stats.m_Battery);
    ReadFloat(reader, "batteryregen", stats.m_BatteryRegen);
}

void ReadShapeKeys(const Corvath::CTagFile& reader, Corvath::SShapeDesc& shape)
{
    ReadFloat(reader, "offset.x", shape.m_Offset.x);
    ReadFloat(reader, "offset.y", shape.m_Offset.y);
    // Files give angles in degrees, while the shape stores radians.
    if (reader.FindKey("offset.angle") != nullptr)
    {
        shape.m_Angle = RadiansFromFileDegrees(reader.GetFloat("offset.angle"));
    }
    ReadFloat(reader, "restitution", shape.m_Restitution);
    ReadFloat(reader, "damping", shape.m_Damping);
    ReadFloat(reader, "friction", shape.m_Friction);
}

// The index of the type text in the names; the fallback for a missing or unknown text. Empty when the text
// cannot be read.
std::optional<int32_t> TypeIndex(const Corvath::CTagFile& reader, std::initializer_list<const char*> names,
                                 const int32_t fallback)
{
    if (reader.FindKey("type") == nullptr)
    {
        return fallback;
    }
    std::array<char, 64> text{};
    // A missing key and an unreadable text are kept apart: the first gives the fallback, the
    // second an empty result that the callers turn into a failed parse.
    if (!reader.GetString("type", text))
    {
        return std::nullopt;
    }
    int32_t index = 0;
    for (const char* const name : names)
    {
        if (std::strcmp(text.data(), name) == 0)
        {
            return index;
        }
        ++index;
    }
    return fallback;
}

// NaN counts as the lower end.
float Clamped(const float value, const float low, const float high)
{
    // Written as a negated comparison because any comparison with NaN is false, so NaN enters this
    // branch. With a range of 0 to 1, -0.5 gives 0 and 1.5 gives 1.
    if (!(value >= low))
    {
        return low;
    }
    return value > high ? high : value;
}

} // namespace

bool CObjectSetFile::ParseFile(const char* path, const bool headerOnly, SObjectSetContents& contents)
{
    const bool parsed =
        Read([path](Corvath::CTagFile& reader) { return reader.ParseFile(path); }, headerOnly, contents);
    if (!parsed)
    {
        // m_Failure holds the general text set by Read unless a callback replaced it with a more
        // exact reason.
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Object set \"%s\" failed: %s", path, m_Failure);
    }
    return parsed;
}

bool CObjectSetFile::ParseText(const std::string_view text, const bool headerOnly,
                               SObjectSetContents& contents)
{
    // Writes no log line on failure, unlike ParseFile; the caller has only the result to go by.
    return Read([text](Corvath::CTagFile& reader) { return reader.ParseText(text); }, headerOnly, contents);
}

template <typename Parse>
bool CObjectSetFile::Read(Parse parse, const bool headerOnly, SObjectSetContents& contents)
{
    m_Output = &contents;
    // The reason reported when parsing fails without any callback naming one.
    m_Failure = "the file cannot be read";
    Corvath::CTagFile reader;
    const int32_t root = reader.AddTag(0, "objects", &CObjectSetFile::OnRoot, this);
    // A header read registers the root tag alone, so only the set's icon is filled in.
    if (!headerOnly)
    {
        AddTags(reader, root);
    }
    const bool parsed = parse(reader);
    // These pointers lead into the caller's contents, which may be gone before this object is used
    // again, so none is kept past the parse.
    m_Output = nullptr;
    m_Desc = nullptr;
    m_Ship = nullptr;
    m_Item = nullptr;
    m_Polygon = nullptr;
    m_Drop = nullptr;
    m_Turret = nullptr;
    return parsed;
}

void CObjectSetFile::AddTags(Corvath::CTagFile& reader, const int32_t root)
{
    reader.AddTag(root, "folder", &CObjectSetFile::OnFolder, this);
    // Ships and doors take the same child tags and differ only in the callback of the outer tag.
    for (const auto& [name, callback] :
         {std::pair{"ship", &CObjectSetFile::OnShip}, std::pair{"door", &CObjectSetFile::OnDoor}})
    {
        const int32_t ship = reader.AddTag(root, name, callback, this);
        AddBodyTags(reader, ship);
        const int32_t drop = reader.AddTag(ship, "drop", &CObjectSetFile::OnDrop, this);
        reader.AddTag(drop, "item", &CObjectSetFile::OnDropChoice, this);
        const int32_t turret = reader.AddTag(ship, "turret", &CObjectSetFile::OnTurret, this);
        reader.AddTag(turret, "cannon", &CObjectSetFile::OnCannon, this);
    }
    const int32_t item = reader.AddTag(root, "item", &CObjectSetFile::OnItem, this);
    AddBodyTags(reader, item);
    reader.AddTag(item, "power", &CObjectSetFile::OnPower, this);
    reader.AddTag(item, "instant", &CObjectSetFile::OnInstant, this);
    reader.AddTag(item, "money", &CObjectSetFile::OnMoney, this);
    reader.AddTag(item, "equipment", &CObjectSetFile::OnEquipment, this);
    reader.AddTag(item, "blueprint", &CObjectSetFile::OnBlueprint, this);
}

void CObjectSetFile::AddBodyTags(Corvath::CTagFile& reader, const int32_t parent)
{
    // "body" has no callback; it only gives the shape tags their place in the nesting, and they
    // reach the owner through m_Desc.
    const int32_t body = reader.AddTag(parent, "body", nullptr, nullptr);
    reader.AddTag(body, "circle", &CObjectSetFile::OnCircle, this);
    reader.AddTag(body, "box", &CObjectSetFile::OnBox, this);
    const int32_t polygon = reader.AddTag(body, "polygon", &CObjectSetFile::OnPolygon, this);
    reader.AddTag(polygon, "vertex", &CObjectSetFile::OnVertex, this);
}

int32_t CObjectSetFile::OnRoot(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    std::string icon;
    if (reader.GetString("icon", icon))
    {
        // Stored with the prefix, so the path can be opened without knowing the set: prefix
        // "Objects/a.pakmnt/" and icon "i.png" give "Objects/a.pakmnt/i.png".
        file.m_Output->m_Icon = file.m_Prefix + icon;
    }
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::OnFolder(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    if (file.m_Output->m_Folders.size() >= kMaxFolders)
    {
        file.m_Failure = "too many folders";
        return Corvath::TAG_FAIL;
    }
    SObjectFolder folder;
    // Definitions name their folder by this number. A folder may come before or after them in the
    // file, because they are matched only after the parse.
    folder.m_Id = reader.GetInt("id");
    reader.GetString("name", folder.m_Name);
    if (reader.GetString("icon", folder.m_Icon))
    {
        folder.m_Icon = file.m_Prefix + folder.m_Icon;
    }
    file.m_Output->m_Folders.push_back(std::move(folder));
    return Corvath::TAG_CONTINUE;
}

bool CObjectSetFile::ReadCommonKeys(const Corvath::CTagFile& reader, SMatterDesc& desc) const
{
    // Id, mesh and material are required. On false the description may be partly filled, and
    // AddDefinition throws it away.
    if (reader.FindKey("id") == nullptr || !reader.GetString("mesh", desc.m_Mesh) ||
        !reader.GetString("material", desc.m_Material))
    {
        return false;
    }
    // Bits above the lower 24 are dropped: 0x02000005 becomes 5, and -1 becomes 0xFFFFFF.
    desc.m_LocalId = static_cast<uint32_t>(reader.GetInt("id")) & kLocalIdMask;
    desc.m_Mesh = m_Prefix + desc.m_Mesh;
    desc.m_Material = m_Prefix + desc.m_Material;
    if (reader.GetString("icon", desc.m_Icon))
    {
        desc.m_Icon = m_Prefix + desc.m_Icon;
    }
    reader.GetString("name", desc.m_Name);
    if (reader.FindKey("folder") != nullptr)
    {
        desc.m_Folder = reader.GetInt("folder");
    }
    reader.GetString("ai", desc.m_AIFunction);
    ReadStats(reader, desc.m_Stats);
    ReadFlags(reader, desc);
    if (reader.FindKey("maxsway") != nullptr)
    {
        desc.m_MaxSway = RadiansFromFileDegrees(reader.GetFloat("maxsway"));
    }
    ReadFloat(reader, "moneydroprate", desc.m_MoneyDropRate);
    if (reader.FindKey("moneydropmin") != nullptr)
    {
        desc.m_MoneyDropMin = reader.GetInt("moneydropmin");
    }
    if (reader.FindKey("moneydropmax") != nullptr)
    {
        desc.m_MoneyDropMax = reader.GetInt("moneydropmax");
    }
    if (reader.FindKey("sparklecolor") != nullptr)
    {
        // Read as a signed number and converted, so a colour with its top bit set keeps its bit
        // pattern.
        desc.m_SparkleColour = static_cast<uint32_t>(reader.GetInt("sparklecolor"));
    }
    ReadFloat(reader, "sparklesize", desc.m_SparkleSize);
    return true;
}

int32_t CObjectSetFile::AddDefinition(std::unique_ptr<SMatterDesc> desc, const Corvath::CTagFile& reader)
{
    // Everything a child tag could add to is cleared before the definition is judged. Without
    // this, a shape or turret under a refused definition would be added to the one before it.
    m_Desc = nullptr;
    m_Ship = nullptr;
    m_Item = nullptr;
    m_Turret = nullptr;
    m_Drop = nullptr;
    m_Polygon = nullptr;
    if (m_Output->m_Definitions.size() >= kMaxDefinitions)
    {
        m_Failure = "too many definitions";
        return Corvath::TAG_FAIL;
    }
    if (!ReadCommonKeys(reader, *desc))
    {
        // One incomplete definition is left out together with its children, and the rest of the
        // file is still read.
        return Corvath::TAG_SKIP_CHILDREN;
    }
    // Set only when the definition is kept, which is how AddShip and OnItem tell. The pointer
    // stays good as the vector grows, since the vector moves the unique_ptrs and not the
    // definitions.
    m_Desc = desc.get();
    m_Output->m_Definitions.push_back(std::move(desc));
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::OnShip(std::string_view, Corvath::CTagFile& reader, void* user)
{
    return FileOf(user).AddShip(reader, false);
}

int32_t CObjectSetFile::OnDoor(std::string_view, Corvath::CTagFile& reader, void* user)
{
    return FileOf(user).AddShip(reader, true);
}

int32_t CObjectSetFile::AddShip(const Corvath::CTagFile& reader, const bool door)
{
    auto ship = std::make_unique<SShipDesc>();
    ship->m_Door = door;
    // Taken before the move, which empties the unique_ptr. It is used only when m_Desc shows the
    // ship was kept; otherwise the ship is already destroyed.
    SShipDesc* const made = ship.get();
    const int32_t verdict = AddDefinition(std::move(ship), reader);
    if (m_Desc != nullptr)
    {
        m_Ship = made;
    }
    return verdict;
}

int32_t CObjectSetFile::OnItem(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    auto item = std::make_unique<SItemDesc>();
    // The keys only items have are read before AddDefinition takes ownership.
    ReadFloat(reader, "life", item->m_Life);
    reader.GetString("pickuptext", item->m_PickupText);
    SItemDesc* const made = item.get();
    const int32_t verdict = file.AddDefinition(std::move(item), reader);
    if (file.m_Desc != nullptr)
    {
        file.m_Item = made;
    }
    return verdict;
}

int32_t CObjectSetFile::AddShape(std::unique_ptr<Corvath::SShapeDesc> shape, const Corvath::CTagFile& reader)
{
    // Any new shape ends the previous polygon, so a later vertex cannot be added to it.
    m_Polygon = nullptr;
    if (m_Desc == nullptr)
    {
        return Corvath::TAG_SKIP_CHILDREN;
    }
    if (m_Desc->m_Body.m_Shapes.Count() >= kMaxShapes)
    {
        m_Failure = "a body has too many shapes";
        return Corvath::TAG_FAIL;
    }
    // The keys common to all shapes are read here; the callers have already filled in the size of
    // their own kind.
    ReadShapeKeys(reader, *shape);
    m_Desc->AddShape(std::move(shape));
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::OnCircle(std::string_view, Corvath::CTagFile& reader, void* user)
{
    auto circle = std::make_unique<Corvath::SCircleShapeDesc>();
    ReadFloat(reader, "radius", circle->m_Radius);
    return FileOf(user).AddShape(std::move(circle), reader);
}

int32_t CObjectSetFile::OnBox(std::string_view, Corvath::CTagFile& reader, void* user)
{
    auto box = std::make_unique<Corvath::SBoxShapeDesc>();
    ReadFloat(reader, "width", box->m_Width);
    ReadFloat(reader, "height", box->m_Height);
    return FileOf(user).AddShape(std::move(box), reader);
}

int32_t CObjectSetFile::OnPolygon(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    auto polygon = std::make_unique<Corvath::SPolygonShapeDesc>();
    Corvath::SPolygonShapeDesc* const made = polygon.get();
    const int32_t verdict = file.AddShape(std::move(polygon), reader);
    // The polygon belongs to the body only after TAG_CONTINUE. On the other verdicts it has been
    // destroyed, and m_Polygon must stay null.
    if (verdict == Corvath::TAG_CONTINUE)
    {
        file.m_Polygon = made;
    }
    return verdict;
}

int32_t CObjectSetFile::OnVertex(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    // A vertex without an open polygon is ignored and does not fail the file.
    if (file.m_Polygon == nullptr)
    {
        return Corvath::TAG_CONTINUE;
    }
    if (file.m_Polygon->m_Vertices.size() >= kMaxVertices)
    {
        file.m_Failure = "a polygon has too many vertices";
        return Corvath::TAG_FAIL;
    }
    Corvath::SPolygonShapeDesc::Point point;
    ReadFloat(reader, "loc.x", point.x);
    ReadFloat(reader, "loc.y", point.y);
    file.m_Polygon->m_Vertices.push_back(point);
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::OnDrop(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    // Cleared before the checks, so the choices of a refused group cannot join the group before
    // it. It also drops a pointer that the emplace_back below could leave dangling.
    file.m_Drop = nullptr;
    if (file.m_Desc == nullptr)
    {
        return Corvath::TAG_SKIP_CHILDREN;
    }
    if (file.m_Desc->m_Drops.size() >= kMaxDrops)
    {
        file.m_Failure = "a ship has too many drop groups";
        return Corvath::TAG_FAIL;
    }
    SDropEntry& drop = file.m_Desc->m_Drops.emplace_back();
    // A group without a rate gets chance 1. A written rate is held between 0 and 1, and NaN
    // becomes 0.
    drop.m_Chance = reader.FindKey("rate") != nullptr ? Clamped(reader.GetFloat("rate"), 0.0f, 1.0f) : 1.0f;
    // Read as unsigned, so a negative count is as large as any.
    const uint32_t repeat =
        reader.FindKey("repeat") != nullptr ? static_cast<uint32_t>(reader.GetInt("repeat")) : 1;
    // -1 reads as 4294967295 and is cut to kMaxDropRepeat, while 0 stays 0. The limit is applied
    // before the cast back, so the result cannot turn negative.
    drop.m_Count = static_cast<int32_t>(repeat > kMaxDropRepeat ? kMaxDropRepeat : repeat);
    file.m_Drop = &drop;
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::OnDropChoice(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    if (file.m_Drop == nullptr)
    {
        return Corvath::TAG_CONTINUE;
    }
    if (file.m_Drop->m_Choices.size() >= kMaxDropChoices)
    {
        file.m_Failure = "a drop group has too many entries";
        return Corvath::TAG_FAIL;
    }
    SDropChoice choice;
    // Holds the dropped item's local id, without a slot, cut to 24 bits like the ids of the
    // definitions.
    choice.m_DefinitionIndex =
        static_cast<int32_t>(static_cast<uint32_t>(reader.GetInt("id")) & kLocalIdMask);
    // Only the lower end matters here: negative and NaN weights become 0, large ones stay as they
    // are. Weights need not add up to 1, and a missing rate counts as 1.
    choice.m_Weight =
        reader.FindKey("rate") != nullptr ? Clamped(reader.GetFloat("rate"), 0.0f, HUGE_VALF) : 1.0f;
    file.m_Drop->m_Choices.push_back(choice);
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::OnTurret(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    file.m_Turret = nullptr;
    // Null under an item as well, so only ships and doors get turrets.
    if (file.m_Ship == nullptr)
    {
        return Corvath::TAG_SKIP_CHILDREN;
    }
    if (file.m_Ship->m_Turrets.size() >= kMaxTurrets)
    {
        file.m_Failure = "a ship has too many turrets";
        return Corvath::TAG_FAIL;
    }
    // A missing type and a missing fire group both count as 1.
    const int32_t type = reader.FindKey("type") != nullptr ? reader.GetInt("type") : 1;
    auto turret = std::make_unique<CTurretComponent>(SComponentDesc{}, type);
    turret->SetFireGroup(reader.FindKey("firegroup") != nullptr ? reader.GetInt("firegroup") : 1);
    // Points at the turret itself, not at its unique_ptr, so it stays valid when m_Turrets grows.
    file.m_Turret = turret.get();
    file.m_Ship->m_Turrets.push_back(std::move(turret));
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::OnCannon(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CObjectSetFile& file = FileOf(user);
    if (file.m_Turret == nullptr)
    {
        return Corvath::TAG_CONTINUE;
    }
    if (static_cast<size_t>(file.m_Turret->GetCannonCount()) >= kMaxCannons)
    {
        file.m_Failure = "a turret has too many cannons";
        return Corvath::TAG_FAIL;
    }
    SCannonDesc cannon;
    // The turret's weapon type goes into the reading of the values, which is why OnTurret settles
    // the type before any cannon is read.
    ReadCannonValues(reader, file.m_Turret->GetWeaponType(), cannon);
    const std::pair<const char*, uint32_t*> colours[] = {{"color1", &cannon.m_Color1},
                                                         {"color2", &cannon.m_Color2},
                                                         {"controlcolor1", &cannon.m_ControlColor1},
                                                         {"controlcolor2", &cannon.m_ControlColor2}};
    // A colour the file does not give keeps the value the cannon already has at this point.
    for (const auto& [key, colour] : colours)
    {
        if (reader.FindKey(key) != nullptr)
        {
            *colour = static_cast<uint32_t>(reader.GetInt(key));
        }
    }
    file.m_Turret->InsertCannon(cannon, -1);
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::AddEffect(std::unique_ptr<CItemEffect> effect)
{
    // With no open item the effect is destroyed on return and the parse goes on.
    if (m_Item == nullptr)
    {
        return Corvath::TAG_CONTINUE;
    }
    if (m_Item->m_Effects.size() >= kMaxEffects)
    {
        m_Failure = "an item has too many effects";
        return Corvath::TAG_FAIL;
    }
    m_Item->m_Effects.push_back(std::move(effect));
    return Corvath::TAG_CONTINUE;
}

int32_t CObjectSetFile::OnPower(std::string_view, Corvath::CTagFile& reader, void* user)
{
    // Must stay in the same order as the names passed to TypeIndex: "speed" is index 1 and picks
    // kBonusSpeed. A missing or unknown type gives index 0, invincibility.
    constexpr int32_t kBonuses[] = {kBonusInvincibility, kBonusSpeed, kBonusWeaponRate};
    const std::optional<int32_t> type = TypeIndex(reader, {"invincible", "speed", "firerate"}, 0);
    if (!type)
    {
        FileOf(user).m_Failure = "a power type cannot be read";
        return Corvath::TAG_FAIL;
    }
    float value = 0.0f;
    float duration = CPowerEffect::kDefaultDuration;
    ReadFloat(reader, "value", value);
    ReadFloat(reader, "duration", duration);
    return FileOf(user).AddEffect(std::make_unique<CPowerEffect>(kBonuses[*type], value, duration));
}

int32_t CObjectSetFile::OnInstant(std::string_view, Corvath::CTagFile& reader, void* user)
{
    // The position in this list is itself the mode handed to CInstantEffect: "battery-value" gives
    // 2. Reordering the names would change what existing files mean; a missing or unknown type
    // counts as "shield-value".
    const std::optional<int32_t> mode =
        TypeIndex(reader, {"shield-value", "shield-percent", "battery-value", "battery-percent"}, 0);
    if (!mode)
    {
        FileOf(user).m_Failure = "an instant type cannot be read";
        return Corvath::TAG_FAIL;
    }
    float value = 0.0f;
    ReadFloat(reader, "value", value);
    return FileOf(user).AddEffect(std::make_unique<CInstantEffect>(*mode, value));
}

int32_t CObjectSetFile::OnMoney(std::string_view, Corvath::CTagFile& reader, void* user)
{
    // Money amounts are whole numbers, unlike the float values of the power and instant effects.
    return FileOf(user).AddEffect(std::make_unique<CMoneyEffect>(reader.GetInt("value")));
}

int32_t CObjectSetFile::OnEquipment(std::string_view, Corvath::CTagFile&, void* user)
{
    // The tag's presence is all that counts; none of its keys are read. The same holds for
    // "blueprint".
    return FileOf(user).AddEffect(std::make_unique<CEquipmentEffect>());
}

int32_t CObjectSetFile::OnBlueprint(std::string_view, Corvath::CTagFile&, void* user)
{
    return FileOf(user).AddEffect(std::make_unique<CBlueprintEffect>());
}
