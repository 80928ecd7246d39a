/*
 * Creates the projectile of a shot and wraps it in an entry that forwards the mission's calls to
 * it. The entry owns one reference and releases it when destroyed, so the lifetime of the entry is
 * the mission's hold. Projectiles made elsewhere enter through the same wrapper.
 */
#include "Projectile/ProjectileMaker.h"

#include "GameScript/EquationSolver.h"
#include "Projectile/Projectile.h"

namespace
{
// The mission's hold on a counted projectile: one reference, released when the mission lets go.
class CProjectileEntry final : public IMissionProjectile
{
public:
    // Takes over the caller's reference without adding one. The pointer must not be null, as the
    // destructor and the forwarding calls use it unchecked.
    explicit CProjectileEntry(CProjectile* projectile) : m_Projectile(projectile) {}
    ~CProjectileEntry() override { m_Projectile->Release(); }
    // A copy would release the same reference twice.
    CProjectileEntry(const CProjectileEntry&) = delete;
    CProjectileEntry& operator=(const CProjectileEntry&) = delete;

    int32_t GetWeaponType() const override { return m_Projectile->GetWeaponType(); }
    float GetStrength() const override { return m_Projectile->GetStrength(); }
    Corvath::Vector3 GetPosition() const override { return m_Projectile->GetPosition(); }
    bool Update(const float dt) override { return m_Projectile->Update(dt); }
    void EndAtNextUpdate() override { m_Projectile->EndAtNextUpdate(); }
    void LimitAgeToHalfLife() override { m_Projectile->LimitAgeToHalfLife(); }
    void TakeOwnersHold() override { m_Projectile->TakeOwnersHold(); }
    void AddToWorld(Corvath::CSimulation& simulation) override { m_Projectile->AddToWorld(simulation); }
    void RemoveFromWorld(Corvath::CSimulation& simulation) override
    {
        m_Projectile->RemoveFromWorld(simulation);
    }
    IDrawnProjectile* GetDrawn() override { return m_Projectile; }

private:
    CProjectile* const m_Projectile;
};
} // namespace

std::unique_ptr<IMissionProjectile> CProjectileMaker::Keep(CProjectile* const projectile)
{
    return std::make_unique<CProjectileEntry>(projectile);
}

std::unique_ptr<IMissionProjectile> CProjectileMaker::MakeShot(const SShotSpec& spec, IShot*& shot)
{
    // Cleared first so that a failed creation leaves no stale pointer with the caller. On success
    // it names the same object as the returned entry but holds no reference, so it must not be
    // used after the projectile is released.
    shot = nullptr;
    CProjectile* const projectile = CProjectile::Create(spec);
    if (projectile == nullptr)
    {
        return nullptr;
    }
    if (spec.m_HasPath && m_Solver != nullptr)
    {
        projectile->SetEquationX(m_Solver->Compile(spec.m_EquationX));
        projectile->SetEquationY(m_Solver->Compile(spec.m_EquationY));
    }
    shot = projectile;
    return Keep(projectile);
}
