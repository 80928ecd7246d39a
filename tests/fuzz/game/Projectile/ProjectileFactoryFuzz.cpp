// Any bytes as the creation record of a projectile that a host sent. A refused record must make nothing; an
// accepted one must name a weapon type 0 to 9, keep a finite place, hold only hit ids the game knows, leave
// no new equation in the solver, and step and write itself back without harm.

#include "GameScript/EquationSolver.h"
#include "Projectile/Projectile.h"
#include "Projectile/ProjectileFactory.h"

#include "FuzzMemoryBound.h"
#include "ShipDoubles.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace
{
void Fail(const char* what)
{
    std::fprintf(stderr, "projectile_factory_fuzz: %s\n", what);
    std::abort();
}

// The one object of the game, which records may name as owner or hit.
constexpr uint32_t kKnownId = 7;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SModelFiles files;
    static const std::unique_ptr<SShipDesc> desc = MakeShipDesc();
    static const ShipHolder known = MakeShip(*desc);
    static CEquationSolver solver;
    // Texts a record may find: the default path.
    static const Corvath::CountedPtr<CEquation> held[2] = {solver.Compile("t"), solver.Compile("0")};
    const FuzzMemoryBound memory(size);
    CRecordingMission mission;
    mission.m_Find = [](uint32_t id) -> IGameObject* { return id == kKnownId ? known.get() : nullptr; };

    CProjectile* const made = CreateNetProjectile(mission, &solver, 3, std::span<const uint8_t>(data, size));
    if (made == nullptr)
    {
        return 0;
    }
    if (size < CProjectile::kMinCreationRecordSize || made->GetWeaponType() < 0 || made->GetWeaponType() > 9)
    {
        Fail("a short record or an unknown weapon type was accepted");
    }
    for (const uint32_t id : made->GetHitList())
    {
        if (id != kKnownId)
        {
            Fail("an unknown hit id was kept");
        }
    }
    if (solver.Find("return t").Get() != held[0].Get() || solver.Find("return 1").Get() != nullptr)
    {
        Fail("the solver's cache changed");
    }
    for (int i = 0; i < 3; ++i)
    {
        made->Update(1.0f / 30.0f);
    }
    const Corvath::Vector3 at = made->GetPosition();
    if (!std::isfinite(at.x) || !std::isfinite(at.y))
    {
        Fail("the projectile stands at a point that is not a number");
    }
    std::vector<uint8_t> again(size + 8);
    if (!made->WriteCreation(again.data(), static_cast<uint32_t>(again.size())))
    {
        Fail("an accepted record does not write back");
    }
    made->Release();
    return 0;
}
