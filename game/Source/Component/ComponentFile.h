#pragma once

#include "Component/ComponentDesc.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Corvath
{
class CTagFile;
}

class CComponent;
class CHullComponent;
class CTurretComponent;
struct SCannonDesc;

using ComponentList = std::vector<std::unique_ptr<CComponent>>;

// Reads the game's component definitions: hulls with their sockets, engines, shields, batteries, turrets
// with their cannons and both kinds of artifact. A section that leaves out a mesh, material or icon name
// takes the one of the component section before it.
class CComponentFile
{
public:
    static constexpr const char* kFileName = "Data/components.txt";
    // Refused beyond these; the game's file holds a few hundred components of a few sockets or cannons.
    static constexpr size_t kMaxComponents = 4096;
    static constexpr size_t kMaxSockets = 64;
    static constexpr size_t kMaxCannons = 64;

    CComponentFile();
    virtual ~CComponentFile() = default;

    // Appends the file's components in file order and, when the whole file parsed, prepares every
    // component of the list. False, with an error logged, when the file is missing or a section fails (a
    // component without a name, or past a limit); what was appended before the failure stays, unprepared.
    bool Load(ComponentList& components);
    bool LoadText(std::string_view text, ComponentList& components);

private:
    template <typename Parse> bool Read(Parse parse, ComponentList& components);
    void AddTags(Corvath::CTagFile& reader);
    bool ReadCommonKeys(const Corvath::CTagFile& reader, uint32_t kind);
    bool Append(std::unique_ptr<CComponent> component);

    static int32_t OnHull(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnSocket(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnTurret(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnCannon(std::string_view, Corvath::CTagFile& reader, void* user);
    static int32_t OnActiveArtifact(std::string_view, Corvath::CTagFile& reader, void* user);
    template <typename Component>
    static int32_t OnPlain(std::string_view, Corvath::CTagFile& reader, void* user);

    SComponentDesc m_Working;
    ComponentList* m_Output = nullptr;
    CHullComponent* m_Hull = nullptr;
    CTurretComponent* m_Turret = nullptr;
    const char* m_Failure = nullptr;
};

// The cannon keys both definition files share; rate and speed as the file gives them.
// The equation texts are read only for bullets (weapon type 1), whose paths they are.
void ReadCannonValues(const Corvath::CTagFile& reader, int32_t weaponType, SCannonDesc& cannon);
