/*
 * Provides the functions that Lua enemy scripts call to move, aim, fire and read or change the
 * current enemy. A native gets the enemy from Me, tests the argument count with Given where it
 * takes arguments, and then passes the values to the enemy, its controlled object or that object's
 * body. When a test fails it does nothing and returns 0, so a script sees a missing value and no
 * error. The table at the end ties script names to these functions and to the templates from
 * ScriptNatives, which cover plain getters and setters.
 */
#include "GameScript/ScriptNatives.h"

#include "GameObject/MatterObject.h"

#include "Physics/Body.h"

#include <cmath>
#include <numbers>

using namespace ScriptNatives;

namespace
{
// The enemy must have a controlled object: the pointer is dereferenced without a test, so callers
// check only the enemy itself.
IMatterObject& ObjectOf(const CEnemy& me)
{
    return *me.GetControlledObject();
}

// The returned number tells Lua how many results were pushed, so natives that only act return 0.
int Move(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 2))
    {
        me->RequestMove(Number(state, 1), Number(state, 2));
    }
    return 0;
}

// Relative to the orientation at the time of the call: at 1.0, Turn(0.5) requests 1.5, while
// Face(0.5) requests 0.5. The sum is not wrapped here.
int Turn(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 1))
    {
        me->RequestFace(ObjectOf(*me).GetOrientation() + Number(state, 1));
    }
    return 0;
}

int Face(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 1))
    {
        me->RequestFace(Number(state, 1));
    }
    return 0;
}

// Without an argument the fire group; with one the groups it names; with more nothing.
int Fire(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    if (Given(state, 0))
    {
        me->RequestFire(me->GetFireGroup());
    }
    else if (Given(state, 1))
    {
        // The cast makes a negative number large: -1 becomes 4294967295.
        me->RequestFire(static_cast<uint32_t>(Integer(state, 1)));
    }
    return 0;
}

int AttackPoint(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 2))
    {
        me->AttackPoint(Number(state, 1), Number(state, 2));
    }
    return 0;
}

// Ends nothing: what a self-destruct does was never settled, and a script must not end the game.
int SelfDestruct(lua_State* /*state*/)
{
    return 0;
}

// A wrong argument count gives no result instead of false. Lua reads that as nil, which also fails
// a condition but is not equal to false.
int GetMyState(lua_State* state)
{
    const CEnemy* const me = Me(state);
    if (me == nullptr || !Given(state, 1))
    {
        return 0;
    }
    lua_pushboolean(state, me->GetScriptState(Integer(state, 1)) ? 1 : 0);
    return 1;
}

int SetMyState(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 2))
    {
        me->SetScriptState(Integer(state, 1), Boolean(state, 2));
    }
    return 0;
}

// Takes no arguments and does not count them, so extra ones are ignored, as in the other getters
// of this kind.
int GetMyOrientation(lua_State* state)
{
    const CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    lua_pushnumber(state, ObjectOf(*me).GetOrientation());
    return 1;
}

int SetMyOrientation(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 1))
    {
        ObjectOf(*me).SetOrientation(Number(state, 1), false);
    }
    return 0;
}

int GetMyLocation(lua_State* state)
{
    const CEnemy* const me = Me(state);
    // PushVector's return value goes to Lua as the number of results, so it must match what was
    // pushed.
    return me != nullptr ? PushVector(state, ObjectOf(*me).GetPosition()) : 0;
}

int SetMyLocation(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 3))
    {
        ObjectOf(*me).SetPosition(Number(state, 1), Number(state, 2), Number(state, 3), true);
    }
    return 0;
}

int GetMyVelocity(lua_State* state)
{
    const CEnemy* const me = Me(state);
    // An object without a velocity gives a default vector, so the script gets no result only when
    // there is no enemy.
    return me != nullptr ? PushVector(state, ObjectOf(*me).GetVelocity().value_or(Corvath::Vector3{})) : 0;
}

int SetMyVelocity(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 3))
    {
        ObjectOf(*me).SetVelocity(Number(state, 1), Number(state, 2), Number(state, 3));
    }
    return 0;
}

// Controlled here means held by gravity; the enemy's own movement pattern plays no part.
int GetAmIBeingControlled(lua_State* state)
{
    const CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    lua_pushboolean(state, ObjectOf(*me).IsGravityHeld() ? 1 : 0);
    return 1;
}

int GetControllersDirection(lua_State* state)
{
    const CEnemy* const me = Me(state);
    if (me == nullptr)
    {
        return 0;
    }
    const IMatterObject* const holder = ObjectOf(*me).GetGravityHolder(0);
    // Without a holder the script gets 0, which looks the same as a holder whose orientation is 0.
    // GetAmIBeingControlled tells whether the enemy is held.
    lua_pushnumber(state, holder != nullptr ? holder->GetOrientation() : 0.0f);
    return 1;
}

// Clears the target when the argument is no userdata.
int SetCharacterTarget(lua_State* state)
{
    CEnemy* const me = Me(state);
    if (me != nullptr && Given(state, 1))
    {
        // The type is tested first, so nil, a number or a string clears the target and Character
        // is called only for userdata.
        me->SetCharacterTarget(lua_isuserdata(state, 1) != 0 ? Character(state, 1) : nullptr);
    }
    return 0;
}

int GetCharacterTarget(lua_State* state)
{
    const CEnemy* const me = Me(state);
    return me != nullptr ? PushCharacter(state, me->GetCharacterTarget()) : 0;
}

int Deathmatch(lua_State* state)
{
    if (CEnemy* const me = Me(state))
    {
        me->SetDeathmatch();
    }
    return 0;
}

// The body of the current enemy's object, when the call has exactly that many arguments.
Corvath::CBody* BodyFor(lua_State* state, const int arguments, CEnemy*& me)
{
    // Set before the other tests, so me can be valid while the result is null. Callers use it only
    // once they have a body; a call without one is ignored.
    me = Me(state);
    return me != nullptr && Given(state, arguments) ? ObjectOf(*me).GetBody() : nullptr;
}

// Changes the velocity directly, without scaling by mass. Mass times inverse mass is 1 for an
// ordinary body: mass 4 and inverse 0.25 add x and y in full. An inverse mass of 0, the usual mark
// of an immovable body, gives 0 and leaves the velocity unchanged. The z part is kept.
void AddVelocity(Corvath::CBody& body, const float x, const float y)
{
    const float perMass = body.GetMass() * body.GetInverseMass();
    const Corvath::Vector3& v = body.GetVelocity();
    body.SetVelocity({v.x + x * perMass, v.y + y * perMass, v.z});
}

// Only the spin about z changes; the amount is added as given, so callers apply inertia
// themselves.
void AddSpin(Corvath::CBody& body, const float spin)
{
    const Corvath::Vector3& w = body.GetAngularVelocity();
    body.SetAngularVelocity({w.x, w.y, w.z + spin});
}

int ApplyLinearImpulse(lua_State* state)
{
    CEnemy* me = nullptr;
    if (Corvath::CBody* const body = BodyFor(state, 2, me))
    {
        AddVelocity(*body, Number(state, 1), Number(state, 2));
    }
    return 0;
}

// Pushes in a random direction with a size between the two arguments, for draws from 0 to 1. With
// 2 and 6, draws of 0.25 and 0.5 give a quarter turn and a size of 4, so about (0, 4).
int ApplyRandomLinearImpulse(lua_State* state)
{
    CEnemy* me = nullptr;
    if (Corvath::CBody* const body = BodyFor(state, 2, me))
    {
        // Separate statements fix which draw sets the angle and which the size; as arguments of
        // one call their order would be open. They come after the body test, so an ignored call
        // uses up no draws.
        const float r1 = me->DrawSynced();
        const float r2 = me->DrawSynced();
        const float angle = r1 * 2.0f * std::numbers::pi_v<float>;
        const float low = Number(state, 1);
        const float size = low + (Number(state, 2) - low) * r2;
        AddVelocity(*body, std::cos(angle) * size, std::sin(angle) * size);
    }
    return 0;
}

int ApplyAngularImpulse(lua_State* state)
{
    CEnemy* me = nullptr;
    if (Corvath::CBody* const body = BodyFor(state, 1, me))
    {
        // Scaled by the inverse inertia, so the same argument turns a body with more inertia less:
        // 4 with an inverse of 0.5 adds 2.
        AddSpin(*body, Number(state, 1) * body->GetInverseInertia());
    }
    return 0;
}

int ApplyRandomAngularImpulse(lua_State* state)
{
    CEnemy* me = nullptr;
    if (Corvath::CBody* const body = BodyFor(state, 2, me))
    {
        const float r = me->DrawSynced();
        const float low = Number(state, 1);
        // For draws from 0 to 1 the first argument is the middle of the spread, and the difference
        // is its reach to each side: 1 and 3 give -1 at 0, 1 at 0.5 and 3 at 1.
        const float amount = low + (Number(state, 2) - low) * (2.0f * r - 1.0f);
        // Inertia and its inverse cancel for an ordinary body, so the amount is the change in spin
        // itself, unlike in ApplyAngularImpulse. An inverse of 0 still stops it.
        AddSpin(*body, amount * body->GetInertia() * body->GetInverseInertia());
    }
    return 0;
}

// The strings are the names scripts use, so changing one breaks the scripts that call it. The
// member named in each template argument decides which enemy value an entry reads or sets, so a
// getter and its setter must be changed together. The null pair at the end marks the end of the
// list for Lua and must stay last.
const luaL_Reg kAIFunctions[] = {
    {"Move", &Move},
    {"Turn", &Turn},
    {"Face", &Face},
    {"OvalMovement", &SetMovement<EMovementPattern::Oval>},
    {"SineMovement", &SetMovement<EMovementPattern::Sine>},
    {"PatrolMovement", &SetMovement<EMovementPattern::Patrol>},
    {"ChaseMovement", &OnCharacter<&CEnemy::ChaseMovement>},
    {"BlockMovement", &OnCharacter<&CEnemy::BlockMovement>},
    {"LatchMovement", &OnCharacter<&CEnemy::LatchMovement>},
    {"SpinMovement", &SetMovement<EMovementPattern::Spin>},
    {"DirectionalMovement", &SetMovement<EMovementPattern::Directional>},
    {"HaltMyMovement", &SetMovement<EMovementPattern::Halt>},
    {"Fire", &Fire},
    {"AttackSpin", &SetAttack<EAttackPattern::Spin>},
    {"AttackCharacter", &OnCharacter<&CEnemy::AttackCharacter>},
    {"AttackPoint", &AttackPoint},
    {"HaltMyAttack", &SetAttack<EAttackPattern::Halt>},
    {"EnableDisableAttack", &SetValue<&CEnemy::SetAttackEnabled>},
    {"SelfDestruct", &SelfDestruct},
    {"GetMyState", &GetMyState},
    {"SetMyState", &SetMyState},
    {"GetMyOriginLocation", &GetPoint<&CEnemy::GetOriginLocation>},
    {"GetMyTargetLocation", &GetPoint<&CEnemy::GetTargetLocation>},
    {"GetMyOriginDirection", &GetNumber<&CEnemy::GetOriginDirection>},
    {"GetMyOrientation", &GetMyOrientation},
    {"SetMyOrientation", &SetMyOrientation},
    {"GetMyLocation", &GetMyLocation},
    {"SetMyLocation", &SetMyLocation},
    {"GetMyVelocity", &GetMyVelocity},
    {"SetMyVelocity", &SetMyVelocity},
    {"GetAmIBeingControlled", &GetAmIBeingControlled},
    {"GetControllersDirection", &GetControllersDirection},
    {"GetMovementOrigin", &GetPoint<&CEnemy::GetMovementOrigin>},
    {"SetMovementOrigin", &SetPoint<&CEnemy::SetMovementOrigin>},
    {"GetMovementTarget", &GetPoint<&CEnemy::GetMovementTarget>},
    {"SetMovementTarget", &SetPoint<&CEnemy::SetMovementTarget>},
    {"SetRandomMovementTarget", &SetPoint<&CEnemy::SetRandomMovementTarget>},
    {"GetCharacterTarget", &GetCharacterTarget},
    {"SetCharacterTarget", &SetCharacterTarget},
    {"GetPointTarget", &GetPoint<&CEnemy::GetPointTarget>},
    {"SetPointTarget", &SetPoint<&CEnemy::SetPointTarget>},
    {"GetMovementDirection", &GetFlag<&CEnemy::GetMovementDirection>},
    {"SetMovementDirection", &SetValue<&CEnemy::SetMovementDirection>},
    {"GetAttackDirection", &GetFlag<&CEnemy::GetAttackDirection>},
    {"SetAttackDirection", &SetValue<&CEnemy::SetAttackDirection>},
    {"GetFireGroup", &GetNumber<&CEnemy::GetFireGroup>},
    {"SetFireGroup", &SetValue<&CEnemy::SetFireGroup>},
    {"GetViewableDistance", &GetNumber<&CEnemy::GetViewableDistance>},
    {"SetViewableDistance", &SetValue<&CEnemy::SetViewableDistance>},
    {"GetChaseProximity", &GetNumber<&CEnemy::GetChaseProximity>},
    {"SetChaseProximity", &SetValue<&CEnemy::SetChaseProximity>},
    {"GetSpreadAttack", &GetFlag<&CEnemy::GetSpreadAttack>},
    {"SetSpreadAttack", &SetValue<&CEnemy::SetSpreadAttack>},
    {"GetWaveAmplitude", &GetNumber<&CEnemy::GetWaveAmplitude>},
    {"SetWaveAmplitude", &SetValue<&CEnemy::SetWaveAmplitude>},
    {"GetWaveFrequency", &GetNumber<&CEnemy::GetWaveFrequency>},
    {"SetWaveFrequency", &SetValue<&CEnemy::SetWaveFrequency>},
    {"GetWaveCorrectionTime", &GetNumber<&CEnemy::GetWaveCorrectionTime>},
    {"SetWaveCorrectionTime", &SetValue<&CEnemy::SetWaveCorrectionTime>},
    {"GetMovementSpeed", &GetNumber<&CEnemy::GetMovementSpeed>},
    {"SetMovementSpeed", &SetValue<&CEnemy::SetMovementSpeed>},
    {"GetTurningSpeed", &GetNumber<&CEnemy::GetTurningSpeed>},
    {"SetTurningSpeed", &SetValue<&CEnemy::SetTurningSpeed>},
    {"GetTurningArc", &GetNumber<&CEnemy::GetTurningArc>},
    {"SetTurningArc", &SetValue<&CEnemy::SetTurningArc>},
    {"GetAxialUpdate", &GetNumber<&CEnemy::GetAxialUpdate>},
    {"SetAxialUpdate", &SetValue<&CEnemy::SetAxialUpdate>},
    {"GetDirectionOffset", &GetNumber<&CEnemy::GetDirectionOffset>},
    {"SetDirectionOffset", &SetValue<&CEnemy::SetDirectionOffset>},
    {"GetAttackSpeed", &GetNumber<&CEnemy::GetAttackSpeed>},
    {"SetAttackSpeed", &SetValue<&CEnemy::SetAttackSpeed>},
    {"GetAttackOffset", &GetNumber<&CEnemy::GetAttackOffset>},
    {"SetAttackOffset", &SetValue<&CEnemy::SetAttackOffset>},
    {"GetMovementOffset", &GetNumber<&CEnemy::GetMovementOffset>},
    {"SetMovementOffset", &SetValue<&CEnemy::SetMovementOffset>},
    {"Deathmatch", &Deathmatch},
    {"ApplyLinearImpulse", &ApplyLinearImpulse},
    {"ApplyRandomLinearImpulse", &ApplyRandomLinearImpulse},
    {"ApplyAngularImpulse", &ApplyAngularImpulse},
    {"ApplyRandomAngularImpulse", &ApplyRandomAngularImpulse},
    {"GetScriptTime", &GetNumber<&CEnemy::GetScriptTime>},
    {"SetScriptTime", &SetValue<&CEnemy::SetScriptTime>},
    {nullptr, nullptr},
};
} // namespace

// The table is static, so the pointer stays valid for the whole run. No length is returned; a
// reader goes on until the null name.
const luaL_Reg* AIFunctions()
{
    return kAIFunctions;
}
