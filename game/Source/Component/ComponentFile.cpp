/*
 * Turns the text of a definitions file into component objects appended to the caller's list. Both
 * load methods end in Read, which registers handlers for the section tags, runs the parser and,
 * once the parse has succeeded, prepares the list. The handlers share state through the object
 * they get as user pointer: m_Working collects the keys common to all components, m_Output is the
 * target list, and m_Hull or m_Turret is the parent that nested sockets or cannons are added to.
 * Section order therefore matters, and these three pointers are set only while Read is parsing.
 */
#include "Component/ComponentFile.h"

#include "Component/ActiveArtifactComponent.h"
#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Component/TurretComponent.h"

#include "Toolbox/Log.h"
#include "Toolbox/TagFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
const Corvath::LogSource kLog{0x141, "Source/Component/ComponentFile"};

// The bonus keys, in bonus id order.
constexpr std::array<const char*, kBonusEmpty> kBonusKeys = {
    "weightbonus",  "enginebonus",       "controlspeedbonus", "shieldbonus",      "shieldregenbonus",
    "batterybonus", "batteryregenbonus", "gravitybonus",      "lightbonus",       "invincibility",
    "weaponarmor",  "collisionarmor",    "speedbonus",        "shieldsteal",      "batterysteal",
    "salvagebonus", "weaponcostbonus",   "weaponratebonus",   "weaponspeedbonus", "artifactcostbonus",
};

// The fallback stands in only for an absent key: a weight written as 0 stays 0 and does not become
// 1.
float FloatOr(const Corvath::CTagFile& reader, const char* key, const float fallback)
{
    return reader.FindKey(key) != nullptr ? reader.GetFloat(key) : fallback;
}

int32_t IntOr(const Corvath::CTagFile& reader, const char* key, const int32_t fallback)
{
    return reader.FindKey(key) != nullptr ? reader.GetInt(key) : fallback;
}

// The absolute value, also of the most negative integer.
uint32_t Magnitude(const int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    // Unsigned subtraction wraps, so no signed overflow occurs: -5 gives 5, and the most negative
    // integer gives 2147483648, which an int32_t could not hold.
    return value < 0 ? 0u - bits : bits;
}

void ReadStats(const Corvath::CTagFile& reader, SObjectStats& stats)
{
    stats.m_Weight = FloatOr(reader, "weight", 1.0f);
    stats.m_Engine = FloatOr(reader, "engine", 0.0f);
    stats.m_ControlSpeed = FloatOr(reader, "controlspeed", 0.0f);
    stats.m_Shield = FloatOr(reader, "shield", 0.0f);
    stats.m_ShieldRegen = FloatOr(reader, "shieldregen", 0.0f);
    stats.m_Battery = FloatOr(reader, "battery", 0.0f);
    stats.m_BatteryRegen = FloatOr(reader, "batteryregen", 0.0f);
    stats.m_Gravity = FloatOr(reader, "gravity", 0.0f);
    stats.m_GravityLength = FloatOr(reader, "gravitylength", 0.0f);
    stats.m_GravitySpring = FloatOr(reader, "gravityspring", 0.0f);
}

// Compares the text with each AbilityName, so the file must spell it exactly, case included. A
// missing or unknown name ends as kAbilityNone and does not fail the load.
int32_t AbilityFromName(const Corvath::CTagFile& reader)
{
    std::array<char, 32> name{};
    if (!reader.GetString("ability", name))
    {
        return kAbilityNone;
    }
    // The ids are walked as an unbroken run; an ability added after kAbilityOverdrive is found
    // only when this bound moves with it.
    for (int32_t ability = kAbilityNone; ability <= kAbilityOverdrive; ++ability)
    {
        if (std::strcmp(name.data(), CActiveArtifactComponent::AbilityName(ability)) == 0)
        {
            return ability;
        }
    }
    return kAbilityNone;
}

CComponentFile& FileOf(void* user)
{
    return *static_cast<CComponentFile*>(user);
}

} // namespace

CComponentFile::CComponentFile() = default;

bool CComponentFile::Load(ComponentList& components)
{
    return Read([](Corvath::CTagFile& reader) { return reader.ParseFile(kFileName); }, components);
}

bool CComponentFile::LoadText(const std::string_view text, ComponentList& components)
{
    return Read([text](Corvath::CTagFile& reader) { return reader.ParseText(text); }, components);
}

template <typename Parse> bool CComponentFile::Read(Parse parse, ComponentList& components)
{
    m_Output = &components;
    m_Hull = nullptr;
    m_Turret = nullptr;
    // Stays the logged reason unless a handler replaces it with a more exact one.
    m_Failure = "the file cannot be read";
    Corvath::CTagFile reader;
    AddTags(reader);
    const bool parsed = parse(reader);
    // The list belongs to the caller and the two parents live in it, so no pointer is kept past
    // the parse, whether it succeeded or not.
    m_Output = nullptr;
    m_Hull = nullptr;
    m_Turret = nullptr;
    if (!parsed)
    {
        Corvath::Log2Write(Corvath::LOG_ERR, kLog.MessageId(__LINE__), kLog.Path(),
                           "Components \"%s\" failed: %s", kFileName, m_Failure);
        return false;
    }
    for (const std::unique_ptr<CComponent>& component : components)
    {
        component->Prepare();
    }
    return true;
}

void CComponentFile::AddTags(Corvath::CTagFile& reader)
{
    // The root only groups the sections and has no handler. Each returned id serves as the parent
    // for the tags nested below it.
    const int32_t root = reader.AddTag(0, "components", nullptr, nullptr);
    const int32_t hull = reader.AddTag(root, "hull", &CComponentFile::OnHull, this);
    reader.AddTag(hull, "socket", &CComponentFile::OnSocket, this);
    reader.AddTag(root, "engine", &CComponentFile::OnPlain<CEngineComponent>, this);
    reader.AddTag(root, "shield", &CComponentFile::OnPlain<CShieldComponent>, this);
    reader.AddTag(root, "battery", &CComponentFile::OnPlain<CBatteryComponent>, this);
    const int32_t turret = reader.AddTag(root, "turret", &CComponentFile::OnTurret, this);
    reader.AddTag(turret, "cannon", &CComponentFile::OnCannon, this);
    reader.AddTag(root, "activeartifact", &CComponentFile::OnActiveArtifact, this);
    reader.AddTag(root, "passiveartifact", &CComponentFile::OnPlain<CPassiveArtifactComponent>, this);
}

// Fills m_Working for the current section; the calling handler then builds its component from it.
// On false, m_Failure holds the reason and the handler stops the parse.
bool CComponentFile::ReadCommonKeys(const Corvath::CTagFile& reader, const uint32_t kind)
{
    // Counts what the list held before the load as well: with 4096 entries in it, the next section
    // fails.
    if (m_Output->size() >= kMaxComponents)
    {
        m_Failure = "too many components";
        return false;
    }
    SComponentDesc& desc = m_Working;
    desc.m_Name.clear();
    if (reader.FindKey("name") == nullptr || !reader.GetString("name", desc.m_Name))
    {
        m_Failure = "a component has no name";
        return false;
    }
    desc.m_Id = IntOr(reader, "id", 0);
    desc.m_Description.clear();
    reader.GetString("description", desc.m_Description);
    // Unlike name and description, these four are not cleared first, because the previous
    // section's text has to survive a missing key. Resetting m_Working as a whole would break that
    // inheritance.
    reader.GetString("mesh", desc.m_Mesh);
    reader.GetString("material", desc.m_Material);
    reader.GetString("icon", desc.m_Icon);
    reader.GetString("iconhover", desc.m_IconHover);
    desc.m_Available = IntOr(reader, "available", 1) != 0;
    desc.m_Size = IntOr(reader, "size", kSizeSmall);
    // The most negative cost has no positive counterpart and becomes the largest.
    desc.m_Cost = static_cast<int32_t>(std::min<uint32_t>(Magnitude(IntOr(reader, "cost", 0)), INT32_MAX));
    desc.m_Kind = kind;
    // m_Working still holds the previous section's stats, so they go back to their defaults before
    // reading.
    desc.m_Stats = SObjectStats{};
    ReadStats(reader, desc.m_Stats);
    desc.m_Bonuses.clear();
    // All 20 bonuses get an entry, those at 0 included, so an entry's index equals its bonus id.
    // kBonusKeys must follow the enum's order, or values land under the wrong id.
    for (int32_t id = 0; id < kBonusEmpty; ++id)
    {
        desc.m_Bonuses.push_back({id, FloatOr(reader, kBonusKeys[static_cast<size_t>(id)], 0.0f)});
    }
    return true;
}

bool CComponentFile::Append(std::unique_ptr<CComponent> component)
{
    m_Output->push_back(std::move(component));
    return true;
}

template <typename Component>
int32_t CComponentFile::OnPlain(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CComponentFile& file = FileOf(user);
    // Drops both parents, so that a later socket or cannon cannot attach to a component of an
    // earlier section.
    file.m_Hull = nullptr;
    file.m_Turret = nullptr;
    if (!file.ReadCommonKeys(reader, Component().GetKind()))
    {
        return Corvath::TAG_FAIL;
    }
    file.Append(std::make_unique<Component>(file.m_Working));
    return Corvath::TAG_CONTINUE;
}

int32_t CComponentFile::OnHull(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CComponentFile& file = FileOf(user);
    file.m_Turret = nullptr;
    if (!file.ReadCommonKeys(reader, kComponentHull))
    {
        return Corvath::TAG_FAIL;
    }
    auto hull = std::make_unique<CHullComponent>(file.m_Working);
    // The raw pointer stays good after the move: ownership passes to the list, and a growing list
    // moves the unique_ptr, not the hull.
    file.m_Hull = hull.get();
    file.Append(std::move(hull));
    return Corvath::TAG_CONTINUE;
}

int32_t CComponentFile::OnSocket(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CComponentFile& file = FileOf(user);
    const uint32_t type = Magnitude(IntOr(reader, "type", 0));
    // The type is a mask of kinds. 0 (also a missing key) accepts nothing and 1 is the hull bit
    // alone, so such sockets are skipped without failing the load; 6, or -6, accepts engines and
    // shields.
    if (file.m_Hull == nullptr || type <= 1)
    {
        return Corvath::TAG_CONTINUE;
    }
    if (static_cast<size_t>(file.m_Hull->GetSocketCount()) >= kMaxSockets)
    {
        file.m_Failure = "a hull has too many sockets";
        return Corvath::TAG_FAIL;
    }
    SSocketDesc& socket = file.m_Hull->AddSocket();
    socket.m_Type = type;
    // The preview first takes the location, then its own keys override it axis by axis: locx 2
    // without previewx gives a preview x of 2.
    socket.m_LocationX = socket.m_PreviewX = FloatOr(reader, "locx", 0.0f);
    socket.m_LocationY = socket.m_PreviewY = FloatOr(reader, "locy", 0.0f);
    socket.m_LocationZ = socket.m_PreviewZ = FloatOr(reader, "locz", 0.0f);
    socket.m_PreviewX = FloatOr(reader, "previewx", socket.m_PreviewX);
    socket.m_PreviewY = FloatOr(reader, "previewy", socket.m_PreviewY);
    socket.m_PreviewZ = FloatOr(reader, "previewz", socket.m_PreviewZ);
    socket.m_Size = IntOr(reader, "size", 0);
    return Corvath::TAG_CONTINUE;
}

int32_t CComponentFile::OnTurret(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CComponentFile& file = FileOf(user);
    file.m_Hull = nullptr;
    if (!file.ReadCommonKeys(reader, kComponentTurret))
    {
        return Corvath::TAG_FAIL;
    }
    auto turret = std::make_unique<CTurretComponent>(file.m_Working, IntOr(reader, "type", 0));
    turret->SetFireGroup(1);
    file.m_Turret = turret.get();
    file.Append(std::move(turret));
    return Corvath::TAG_CONTINUE;
}

int32_t CComponentFile::OnCannon(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CComponentFile& file = FileOf(user);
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
    ReadCannonValues(reader, file.m_Turret->GetWeaponType(), cannon);
    // ReadCannonValues passes on the file's sign, which is dropped here: a rate of -0.5 becomes
    // 0.5.
    cannon.m_Rate = std::abs(cannon.m_Rate);
    cannon.m_Speed = std::abs(cannon.m_Speed);
    if (reader.FindKey("color1") != nullptr)
    {
        // Each color key sets the matching control color too. GetInt is signed and the cast keeps
        // the bits: -1 becomes 0xFFFFFFFF.
        cannon.m_Color1 = cannon.m_ControlColor1 = static_cast<uint32_t>(reader.GetInt("color1"));
    }
    if (reader.FindKey("color2") != nullptr)
    {
        cannon.m_Color2 = cannon.m_ControlColor2 = static_cast<uint32_t>(reader.GetInt("color2"));
    }
    file.m_Turret->InsertCannon(cannon, -1);
    return Corvath::TAG_CONTINUE;
}

int32_t CComponentFile::OnActiveArtifact(std::string_view, Corvath::CTagFile& reader, void* user)
{
    CComponentFile& file = FileOf(user);
    file.m_Hull = nullptr;
    file.m_Turret = nullptr;
    if (!file.ReadCommonKeys(reader, kComponentActiveArtifact))
    {
        return Corvath::TAG_FAIL;
    }
    SAbilityDesc ability;
    ability.m_Ability = AbilityFromName(reader);
    ability.m_Strength = FloatOr(reader, "strength", 0.5f);
    ability.m_Radius = FloatOr(reader, "radius", 1.0f);
    ability.m_Duration = FloatOr(reader, "duration", 0.0f);
    ability.m_Cooldown = FloatOr(reader, "cooldown", 0.0f);
    ability.m_Charges = IntOr(reader, "charges", -1);
    ability.m_StartEnergy = FloatOr(reader, "startenergy", 0.0f);
    ability.m_ContinueEnergy = FloatOr(reader, "continueenergy", 0.0f);
    file.Append(std::make_unique<CActiveArtifactComponent>(file.m_Working, ability));
    return Corvath::TAG_CONTINUE;
}
