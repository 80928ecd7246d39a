#pragma once

#include <cstdint>
#include <span>

class CEquationSolver;
class CProjectile;
class IRunningMission;

// Rebuilds a projectile that the host made from its creation record: the owner and the hit list by the
// objects' ids (unknown ones are skipped), the path equations only when the solver already holds their
// texts (a peer's text is never compiled). The projectile comes with one reference for the caller, who
// gives it to the mission (CProjectileMaker::Keep). Null, logged, for a record that is short, names a
// weapon type outside 0 to 9, counts more hits than it holds, has an unterminated text or a value that is
// not a number.
CProjectile* CreateNetProjectile(IRunningMission& game, const CEquationSolver* solver, uint32_t networkId,
                                 std::span<const uint8_t> record);
