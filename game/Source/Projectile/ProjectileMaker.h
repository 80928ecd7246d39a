#pragma once

#include "Mission/MissionServices.h"

class CEquationSolver;
class CProjectile;

// Makes the projectiles of the shots that turrets, dying ships, missiles and waves fire. A bullet's path
// equations are compiled by the solver; without a solver, or when one does not compile, the bullet stays
// where it was fired.
class CProjectileMaker final : public IShotMaker
{
public:
    explicit CProjectileMaker(CEquationSolver* solver) : m_Solver(solver) {}
    std::unique_ptr<IMissionProjectile> MakeShot(const SShotSpec& spec, IShot*& shot) override;

    // The mission's entry for a projectile made elsewhere (by the network factory); takes one reference.
    static std::unique_ptr<IMissionProjectile> Keep(CProjectile* projectile);

private:
    CEquationSolver* const m_Solver;
};
