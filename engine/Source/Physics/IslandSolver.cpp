#include "IslandSolver.h"

#include "Physics/Body.h"
#include "Physics/Contact.h"
#include "Physics/ContactConstraint.h"
#include "Physics/HingeConstraint.h"
#include "Physics/Island.h"
#include "Physics/Joint.h"
#include "Physics/VectorOperators.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Corvath
{

namespace
{

constexpr float kLargestCorrection = 0.2f;

// 1 / k for a unit direction d and the turns r1 x d, r2 x d of its lever arms:
// k = m1^-1 + m2^-1 + I1^-1 (r1 x d)^2 + I2^-1 (r2 x d)^2.
float EffectiveMass(float firstInverseMass, float firstInverseInertia, float firstTurn,
                    float secondInverseMass, float secondInverseInertia, float secondTurn)
{
    const float k = firstInverseMass + secondInverseMass + firstInverseInertia * firstTurn * firstTurn +
                    secondInverseInertia * secondTurn * secondTurn;
    return k == 0.0f ? 0.0f : 1.0f / k;
}

// The unit vector along v, or v itself when it has no length.
PlaneVector Unit(const PlaneVector& v)
{
    const float length = std::sqrt(Dot(v, v));
    return length == 0.0f ? v : v * (1.0f / length);
}

// The point of a contact's side that turns with the body: the anchor itself, or for a circle side the
// circle's centre, back from the rim by the radius against the side's outward normal. A circle's anchor
// turned with a spinning circle would leave the contact line and read as a gap.
PlaneVector TurningAnchor(CBody& body, const Vector3& anchor, float rim, const Vector3& outward)
{
    if (rim == 0.0f)
    {
        return InPlane(anchor);
    }
    return InPlane(anchor - PlaneRotation(body.GetAngle()).Undo(outward) * rim);
}

// The correction moves the bodies without turning them, so the mass that turns a gap into a push is that
// of the translation alone. The normal mass, which counts the turning too, would leave part of the gap
// of every contact off the line through the bodies' positions, and a loaded stack would sink a little
// further each step.
float TranslationMass(float firstInverseMass, float secondInverseMass)
{
    const float inverseMass = firstInverseMass + secondInverseMass;
    return inverseMass == 0.0f ? 0.0f : 1.0f / inverseMass;
}

} // namespace

namespace
{

// The pooled contacts of an island lie anywhere in memory: the row building asks for the contacts some
// steps ahead, so that they are in the cache when it gets there.
constexpr uint32_t kContactsAhead = 8;

[[gnu::always_inline]] inline void PrefetchAhead(const PtrArray<Contact>& contacts, uint32_t index)
{
    if (index + kContactsAhead < contacts.Count())
    {
        const Contact* const ahead = contacts[index + kContactsAhead];
        PrefetchContact(ahead);
    }
}

} // namespace

[[gnu::always_inline]] inline uint32_t IslandSolver::IndexOf(const CBody* body, const IslandSpan& span) const
{
    if (body == nullptr)
    {
        return kNotHere;
    }
    const uint32_t index = body->GetSolverIndex();
    return index >= span.firstBody && index < span.endBody && m_Bodies[index] == body ? index : kNotHere;
}

// The body's index from the place its island noted in the contact, which spares a look into the body.
[[gnu::always_inline]] inline uint32_t IslandSolver::IndexOf(const CBody* body, uint32_t place,
                                                             const IslandSpan& span) const
{
    const uint32_t index = span.firstBody + place;
    if (place != Contact::kNotNoted && index < span.endBody && m_Bodies[index] == body)
    {
        return index;
    }
    return IndexOf(body, span);
}

void IslandSolver::SolveVelocities(const PtrArray<Island>& islands, uint32_t iterations, float dt)
{
    m_Spans.clear();
    m_Bodies.clear();
    m_Motion.clear();
    m_Positions.clear();
    m_Contacts.clear();
    m_Rows.clear();
    m_Corrections.clear();
    m_Joints.clear();
    m_Hinges.clear();
    for (Island* const island : islands)
    {
        AddIsland(*island, dt);
    }
    for (const IslandSpan& span : m_Spans)
    {
        SolveIslandVelocities(span, iterations, dt);
    }
}

// The bodies' motion, and the rows of the enforced contacts with their lever arms and effective masses.
// Contacts that are not enforced get no impulse, and report none.
void IslandSolver::AddIsland(Island& island, float dt)
{
    IslandSpan span{};
    span.firstBody = static_cast<uint32_t>(m_Bodies.size());
    for (CBody* const body : island.m_Bodies)
    {
        body->SetSolverIndex(static_cast<uint32_t>(m_Bodies.size()));
        m_Bodies.push_back(body);
        m_Motion.push_back({InPlane(body->GetVelocity()), body->GetAngularVelocity().z,
                            body->GetSolverInverseMass(), body->GetSolverInverseInertia()});
        m_Positions.push_back(InPlane(body->GetPosition()));
    }
    span.endBody = static_cast<uint32_t>(m_Bodies.size());

    span.firstRow = static_cast<uint32_t>(m_Rows.size());
    // The island took its contacts from the bodies' lists, so the two contacts of a pair come one after
    // the other: the first, while not yet coupled, waits for the second.
    const ContactPair* waitingPair = nullptr;
    const PtrArray<Contact>& contacts = island.m_Contacts;
    for (uint32_t i = 0; i < contacts.Count(); ++i)
    {
        PrefetchAhead(contacts, i);
        Contact* const contact = contacts[i];
        const uint32_t first = IndexOf(contact->m_FirstBody, contact->m_FirstPlace, span);
        const uint32_t second = IndexOf(contact->m_SecondBody, contact->m_SecondPlace, span);
        if (!contact->m_Enforced || first == kNotHere || second == kNotHere)
        {
            contact->m_Constraint.ClearImpulses();
            waitingPair = nullptr;
            continue;
        }
        const BodyState& firstMass = m_Motion[first];
        const BodyState& secondMass = m_Motion[second];
        ContactRow row{};
        row.first = first;
        row.second = second;
        row.normal = InPlane(contact->m_Normal);
        const PlaneVector point = InPlane(contact->m_Point);
        const PlaneVector firstArm = point - m_Positions[first];
        const PlaneVector secondArm = point - m_Positions[second];
        const PlaneVector tangent = Unit(Perpendicular(row.normal));
        row.normalTurns = {Cross(firstArm, row.normal), Cross(secondArm, row.normal)};
        row.tangentTurns = {Cross(firstArm, tangent), Cross(secondArm, tangent)};
        row.normalMass =
            EffectiveMass(firstMass.inverseMass, firstMass.inverseInertia, row.normalTurns.first,
                          secondMass.inverseMass, secondMass.inverseInertia, row.normalTurns.second);
        row.tangentMass =
            EffectiveMass(firstMass.inverseMass, firstMass.inverseInertia, row.tangentTurns.first,
                          secondMass.inverseMass, secondMass.inverseInertia, row.tangentTurns.second);
        row.friction = contact->m_Friction;
        row.normalImpulse = contact->m_Constraint.GetNormalImpulse();
        row.tangentImpulse = contact->m_Constraint.GetTangentImpulse();
        // The island's rows are warm-started in their order before its joints; each island has its own
        // copies of the bodies' motion.
        PrepareRow(row, {contact->m_Restitution, contact->m_Touching,
                         contact->m_Touching || dt <= 0.0f ? 0.0f : std::max(contact->m_Depth, 0.0f) / dt});
        const bool coupled = waitingPair == contact->m_Pair && CoupleRows(m_Rows.back(), row);
        waitingPair = coupled ? nullptr : contact->m_Pair;
        m_Rows.push_back(row);
        m_Corrections.push_back(
            {first, second, row.normal,
             TurningAnchor(*m_Bodies[first], contact->m_FirstAnchor, contact->m_FirstRim, contact->m_Normal),
             TurningAnchor(*m_Bodies[second], contact->m_SecondAnchor, contact->m_SecondRim,
                           -contact->m_Normal),
             contact->m_FirstRim + contact->m_SecondRim,
             TranslationMass(firstMass.inverseMass, secondMass.inverseMass), 0.0f});
        m_Contacts.push_back(contact);
    }
    span.endRow = static_cast<uint32_t>(m_Rows.size());

    span.firstJoint = static_cast<uint32_t>(m_Joints.size());
    // A chain's hinges follow each other, each sharing a body with the one before.
    LastTurn lastTurn{kNotHere, PlaneRotation(0.0f)};
    for (IJoint* const joint : island.m_Joints)
    {
        if (joint->HasBothBodies())
        {
            const uint32_t first = IndexOf(joint->GetFirstBody(), span);
            const uint32_t second = IndexOf(joint->GetSecondBody(), span);
            m_Joints.push_back({joint, first, second, AddHingeRow(*joint, first, second, lastTurn)});
        }
    }
    span.endJoint = static_cast<uint32_t>(m_Joints.size());
    m_Spans.push_back(span);
}

PointMassMatrix IslandSolver::PinMass(uint32_t first, const PlaneVector& firstArm, uint32_t second,
                                      const PlaneVector& secondArm) const
{
    const BodyState& firstMass = m_Motion[first];
    const BodyState& secondMass = m_Motion[second];
    return PointMassMatrix::OfPinnedPoint(firstMass.inverseMass + secondMass.inverseMass,
                                          firstMass.inverseInertia, firstArm.x, firstArm.y,
                                          secondMass.inverseInertia, secondArm.x, secondArm.y);
}

const PlaneRotation& IslandSolver::TurnOf(uint32_t index, LastTurn& last) const
{
    if (last.body != index)
    {
        last = {index, PlaneRotation(m_Bodies[index]->GetAngle())};
    }
    return last.turn;
}

uint32_t IslandSolver::AddHingeRow(IJoint& joint, uint32_t first, uint32_t second, LastTurn& lastTurn)
{
    auto* const hinge = dynamic_cast<CHingeConstraint*>(&joint);
    if (hinge == nullptr || hinge->HasMotor() || first == kNotHere || second == kNotHere)
    {
        return kNotHere;
    }
    HingeRow row{};
    row.hinge = hinge;
    row.first = first;
    row.second = second;
    row.firstAnchor = InPlane(hinge->GetFirstAnchor());
    row.secondAnchor = InPlane(hinge->GetSecondAnchor());
    row.firstArm = TurnOf(first, lastTurn).Apply(row.firstAnchor);
    row.secondArm = TurnOf(second, lastTurn).Apply(row.secondAnchor);
    row.mass = PinMass(first, row.firstArm, second, row.secondArm);
    row.impulse = InPlane(hinge->GetAccumulatedImpulse());
    m_Hinges.push_back(row);
    return static_cast<uint32_t>(m_Hinges.size() - 1);
}

// +impulse to the second body at its arm and -impulse to the first at its own.
[[gnu::always_inline]] inline void IslandSolver::ApplyAtArms(uint32_t firstIndex, const PlaneVector& firstArm,
                                                             uint32_t secondIndex,
                                                             const PlaneVector& secondArm,
                                                             const PlaneVector& impulse)
{
    BodyState& first = m_Motion[firstIndex];
    BodyState& second = m_Motion[secondIndex];
    second.velocity += impulse * second.inverseMass;
    second.spin += Cross(secondArm, impulse) * second.inverseInertia;
    first.velocity -= impulse * first.inverseMass;
    first.spin -= Cross(firstArm, impulse) * first.inverseInertia;
}

// The restitution's target separating speed, from the approach before the contact's own impulses, and the
// warm start: a contact that goes on touching starts from the last step's impulses.
void IslandSolver::PrepareRow(ContactRow& row, const RowStart& start)
{
    RowBodies bodies{m_Motion[row.first], m_Motion[row.second]};
    const float approach = SpeedAlong(bodies, row.normal, row.normalTurns);
    row.bias = -start.restitution * approach;
    // A contact that does not touch yet lets the bodies approach by its gap within the step; when they
    // come faster they meet within the step and bounce as they would on touching.
    if (!start.touching)
    {
        row.bias = approach < -start.gapSpeed ? std::max(-start.gapSpeed, row.bias) : -start.gapSpeed;
    }
    PushAlong(bodies, row.normal, row.normalTurns, row.normalImpulse);
    PushAlong(bodies, Perpendicular(row.normal), row.tangentTurns, row.tangentImpulse);
    PutBack(bodies, row.first, row.second);
}

// Only the motion changed: the masses stay as they are in the arrays.
[[gnu::always_inline]] inline void IslandSolver::PutBack(const RowBodies& bodies, uint32_t first,
                                                         uint32_t second)
{
    m_Motion[first].velocity = bodies.first.velocity;
    m_Motion[first].spin = bodies.first.spin;
    m_Motion[second].velocity = bodies.second.velocity;
    m_Motion[second].spin = bodies.second.spin;
}

// The spin of a body moves the contact point at arm r along d by spin (r x d).
[[gnu::always_inline]] inline float IslandSolver::SpeedAlong(const RowBodies& bodies,
                                                             const PlaneVector& direction, const Turns& turns)
{
    return Dot(direction, bodies.second.velocity - bodies.first.velocity) +
           bodies.second.spin * turns.second - bodies.first.spin * turns.first;
}

[[gnu::always_inline]] inline void IslandSolver::PushAlong(RowBodies& bodies, const PlaneVector& direction,
                                                           const Turns& turns, float impulse)
{
    bodies.second.velocity += direction * (impulse * bodies.second.inverseMass);
    bodies.second.spin += turns.second * impulse * bodies.second.inverseInertia;
    bodies.first.velocity -= direction * (impulse * bodies.first.inverseMass);
    bodies.first.spin -= turns.first * impulse * bodies.first.inverseInertia;
}

[[gnu::always_inline]] inline void IslandSolver::SolveRow(ContactRow& row)
{
    RowBodies bodies{m_Motion[row.first], m_Motion[row.second]};
    SolveRowOn(row, bodies);
    PutBack(bodies, row.first, row.second);
}

[[gnu::always_inline]] inline void IslandSolver::SolveRowOn(ContactRow& row, RowBodies& bodies)
{
    const PlaneVector tangent = Perpendicular(row.normal);
    // Friction works on the sliding speed from before the normal impulse.
    const float slide = SpeedAlong(bodies, tangent, row.tangentTurns);

    // The accumulated impulse only pushes: a separating contact is not pulled back.
    const float normalImpulse = std::max(
        row.normalImpulse - (SpeedAlong(bodies, row.normal, row.normalTurns) - row.bias) * row.normalMass,
        0.0f);
    PushAlong(bodies, row.normal, row.normalTurns, normalImpulse - row.normalImpulse);
    row.normalImpulse = normalImpulse;

    SolveFriction(row, bodies, slide);
}

[[gnu::always_inline]] inline void IslandSolver::SolveFriction(ContactRow& row, RowBodies& bodies,
                                                               float slide)
{
    const float limit = row.friction * row.normalImpulse;
    const float tangentImpulse = std::clamp(row.tangentImpulse - slide * row.tangentMass, -limit, limit);
    PushAlong(bodies, Perpendicular(row.normal), row.tangentTurns, tangentImpulse - row.tangentImpulse);
    row.tangentImpulse = tangentImpulse;
}

namespace
{

// Two touching points whose coupling leaves the 2 x 2 system this ill-conditioned are solved one by one.
constexpr float kLargestCondition = 1000.0f;

} // namespace

// Marks two rows of one pair to be solved together, unless the coupling of the two points leaves their
// 2 x 2 system too ill-conditioned.
bool IslandSolver::CoupleRows(ContactRow& first, ContactRow& second) const
{
    if (first.normalMass == 0.0f || second.normalMass == 0.0f || first.normal.x != second.normal.x ||
        first.normal.y != second.normal.y)
    {
        return false;
    }
    const BodyState& firstMass = m_Motion[first.first];
    const BodyState& secondMass = m_Motion[first.second];
    const float k11 = 1.0f / first.normalMass;
    const float k22 = 1.0f / second.normalMass;
    const float k12 = firstMass.inverseMass + secondMass.inverseMass +
                      firstMass.inverseInertia * first.normalTurns.first * second.normalTurns.first +
                      secondMass.inverseInertia * first.normalTurns.second * second.normalTurns.second;
    if (!(k11 * k11 < kLargestCondition * (k11 * k22 - k12 * k12)))
    {
        return false;
    }
    first.solvedWithNext = true;
    first.coupling = k12;
    first.diagonal = k11;
    second.diagonal = k22;
    first.inverseDeterminant = 1.0f / (k11 * k22 - k12 * k12);
    return true;
}

// The two normal impulses x solve the complementarity problem w = K x + b, x >= 0, w >= 0, x.w = 0, where w
// are the normal speeds after the impulses: with both points pushing, with one of them, or with neither.
[[gnu::always_inline]] inline void IslandSolver::SolveRowPair(ContactRow& first, ContactRow& second)
{
    // Both rows join the same two bodies.
    RowBodies bodies{m_Motion[first.first], m_Motion[first.second]};
    const PlaneVector tangent = Perpendicular(first.normal);
    SolveFriction(first, bodies, SpeedAlong(bodies, tangent, first.tangentTurns));
    SolveFriction(second, bodies, SpeedAlong(bodies, tangent, second.tangentTurns));
    SolveNormalPair(first, second, bodies);
    PutBack(bodies, first.first, first.second);
}

[[gnu::always_inline]] inline void IslandSolver::SolveNormalPair(ContactRow& first, ContactRow& second,
                                                                 RowBodies& bodies)
{
    const float k11 = first.diagonal;
    const float k22 = second.diagonal;
    const float k12 = first.coupling;
    const float old1 = first.normalImpulse;
    const float old2 = second.normalImpulse;
    // The speeds that would remain with no impulse at all.
    const float b1 =
        SpeedAlong(bodies, first.normal, first.normalTurns) - first.bias - (k11 * old1 + k12 * old2);
    const float b2 =
        SpeedAlong(bodies, first.normal, second.normalTurns) - second.bias - (k12 * old1 + k22 * old2);

    float x1 = 0.0f;
    float x2 = 0.0f;
    const float both1 = (k12 * b2 - k22 * b1) * first.inverseDeterminant;
    const float both2 = (k12 * b1 - k11 * b2) * first.inverseDeterminant;
    const float firstAlone = -b1 * first.normalMass;
    const float secondAlone = -b2 * second.normalMass;
    if (both1 >= 0.0f && both2 >= 0.0f)
    {
        x1 = both1;
        x2 = both2;
    }
    else if (firstAlone >= 0.0f && k12 * firstAlone + b2 >= 0.0f)
    {
        x1 = firstAlone;
    }
    else if (secondAlone >= 0.0f && k12 * secondAlone + b1 >= 0.0f)
    {
        x2 = secondAlone;
    }
    else if (!(b1 >= 0.0f && b2 >= 0.0f))
    {
        // No combination fits (only through rounding): the impulses stay as they were.
        return;
    }
    // The impulses of both rows are applied at once, along the one normal of the pair.
    const float firstPush = x1 - old1;
    const float secondPush = x2 - old2;
    const PlaneVector push = first.normal * (firstPush + secondPush);
    bodies.second.velocity += push * bodies.second.inverseMass;
    bodies.second.spin += (first.normalTurns.second * firstPush + second.normalTurns.second * secondPush) *
                          bodies.second.inverseInertia;
    bodies.first.velocity -= push * bodies.first.inverseMass;
    bodies.first.spin -= (first.normalTurns.first * firstPush + second.normalTurns.first * secondPush) *
                         bodies.first.inverseInertia;
    first.normalImpulse = x1;
    second.normalImpulse = x2;
}

// The arrays hold the plane parts of the motion and the place; z and the other parts of the spin stay as
// the body has them.
void IslandSolver::StoreMotionOf(uint32_t index)
{
    CBody& body = *m_Bodies[index];
    const BodyState& motion = m_Motion[index];
    const Vector3& velocity = body.GetVelocity();
    const Vector3& spin = body.GetAngularVelocity();
    body.StoreMotion({motion.velocity.x, motion.velocity.y, velocity.z}, {spin.x, spin.y, motion.spin});
}

void IslandSolver::StorePlaceOf(uint32_t index)
{
    CBody& body = *m_Bodies[index];
    const BodyPlace& place = m_Places[index];
    body.StorePlace({place.position.x, place.position.y, body.GetPosition().z}, place.angle);
}

void IslandSolver::LendMotion(const JointLink& link)
{
    for (const uint32_t index : {link.first, link.second})
    {
        if (index != kNotHere)
        {
            StoreMotionOf(index);
        }
    }
}

void IslandSolver::TakeBackMotion(const JointLink& link)
{
    for (const uint32_t index : {link.first, link.second})
    {
        if (index != kNotHere)
        {
            m_Motion[index].velocity = InPlane(m_Bodies[index]->GetVelocity());
            m_Motion[index].spin = m_Bodies[index]->GetAngularVelocity().z;
        }
    }
}

// The joint holds the bodies with last step's impulse before the iterations refine it.
void IslandSolver::WarmStartHinge(const HingeRow& row)
{
    ApplyAtArms(row.first, row.firstArm, row.second, row.secondArm, row.impulse);
}

// Takes out the drift of the two anchors apart.
[[gnu::always_inline]] inline void IslandSolver::SolveHinge(HingeRow& row)
{
    const BodyState& first = m_Motion[row.first];
    const BodyState& second = m_Motion[row.second];
    const PlaneVector drift = (second.velocity + SpinAt(second.spin, row.secondArm)) -
                              (first.velocity + SpinAt(first.spin, row.firstArm));
    const PlaneVector impulse = InPlane(row.mass.Times({-drift.x, -drift.y, 0.0f}));
    row.impulse += impulse;
    ApplyAtArms(row.first, row.firstArm, row.second, row.secondArm, impulse);
}

void IslandSolver::PrepareJoint(const JointLink& link)
{
    if (link.hinge != kNotHere)
    {
        WarmStartHinge(m_Hinges[link.hinge]);
        return;
    }
    LendMotion(link);
    link.joint->PreStep();
    TakeBackMotion(link);
}

[[gnu::always_inline]] inline void IslandSolver::SolveJoint(const JointLink& link, float dt)
{
    if (link.hinge != kNotHere)
    {
        SolveHinge(m_Hinges[link.hinge]);
        return;
    }
    LendMotion(link);
    link.joint->ApplyImpulse(dt);
    TakeBackMotion(link);
}

// Joints, like rows, mostly share a body with the one before (a chain's links follow each other): visit(i)
// takes the next index of each of a few equal stretches of [first, end) in turn. Only the velocity
// iterations take joints so: a position pass in the joints' own order hands each correction on along a
// chain within the pass, and a chain taken in stretches came apart half as far again.
template <typename Visit> void IslandSolver::VisitInTurns(uint32_t first, uint32_t end, Visit&& visit)
{
    const uint32_t length = (end - first + kStretchCount - 1) / kStretchCount;
    for (uint32_t offset = 0; offset < length; ++offset)
    {
        for (uint32_t k = 0; k < kStretchCount; ++k)
        {
            const uint32_t index = first + k * length + offset;
            if (index < end)
            {
                visit(index);
            }
        }
    }
}

IslandSolver::Stretches IslandSolver::StretchesOf(const IslandSpan& span) const
{
    Stretches bounds{};
    const uint64_t count = span.endRow - span.firstRow;
    for (uint32_t k = 0; k <= kStretchCount; ++k)
    {
        uint32_t bound = span.firstRow + static_cast<uint32_t>(count * k / kStretchCount);
        // The two rows of a pair stay in one stretch.
        if (bound != span.firstRow && bound < span.endRow && m_Rows[bound - 1].solvedWithNext)
        {
            ++bound;
        }
        bounds[k] = k == 0 ? bound : std::max(bound, bounds[k - 1]);
    }
    return bounds;
}

[[gnu::always_inline]] inline uint32_t IslandSolver::SolveRowsAt(uint32_t index)
{
    ContactRow& row = m_Rows[index];
    if (row.solvedWithNext)
    {
        SolveRowPair(row, m_Rows[index + 1]);
        return 2;
    }
    SolveRow(row);
    return 1;
}

namespace
{

// A body without mass and inertia keeps its motion exactly, whatever pushes it.
bool Moves(float inverseMass, float inverseInertia)
{
    return inverseMass != 0.0f || inverseInertia != 0.0f;
}

} // namespace

// Two rows that share no body that moves give the same results worked out at once as one after the other.
[[gnu::always_inline]] inline bool IslandSolver::AreApart(const ContactRow& first,
                                                          const ContactRow& second) const
{
    for (const uint32_t body : {first.first, first.second})
    {
        if ((body == second.first || body == second.second) &&
            Moves(m_Motion[body].inverseMass, m_Motion[body].inverseInertia))
        {
            return false;
        }
    }
    return true;
}

// The rows of two pairs that share no moving body, worked step by step side by side, so that each waits
// less on its own results.
[[gnu::always_inline]] inline void IslandSolver::SolveRowPairsSideBySide(ContactRow* a, ContactRow* b)
{
    RowBodies aBodies{m_Motion[a[0].first], m_Motion[a[0].second]};
    RowBodies bBodies{m_Motion[b[0].first], m_Motion[b[0].second]};
    const PlaneVector aTangent = Perpendicular(a[0].normal);
    const PlaneVector bTangent = Perpendicular(b[0].normal);
    SolveFriction(a[0], aBodies, SpeedAlong(aBodies, aTangent, a[0].tangentTurns));
    SolveFriction(b[0], bBodies, SpeedAlong(bBodies, bTangent, b[0].tangentTurns));
    SolveFriction(a[1], aBodies, SpeedAlong(aBodies, aTangent, a[1].tangentTurns));
    SolveFriction(b[1], bBodies, SpeedAlong(bBodies, bTangent, b[1].tangentTurns));
    SolveNormalPair(a[0], a[1], aBodies);
    SolveNormalPair(b[0], b[1], bBodies);
    PutBack(aBodies, a[0].first, a[0].second);
    PutBack(bBodies, b[0].first, b[0].second);
}

// The same for two rows of their own.
[[gnu::always_inline]] inline void IslandSolver::SolveRowsSideBySide(ContactRow& a, ContactRow& b)
{
    RowBodies aBodies{m_Motion[a.first], m_Motion[a.second]};
    RowBodies bBodies{m_Motion[b.first], m_Motion[b.second]};
    SolveRowOn(a, aBodies);
    SolveRowOn(b, bBodies);
    PutBack(aBodies, a.first, a.second);
    PutBack(bBodies, b.first, b.second);
}

// One velocity iteration over the rows: the next row, or pair of rows, of each stretch in turn. Two
// stretches' pairs of rows, or rows of their own, that share no moving body are worked side by side.
void IslandSolver::SolveRowsInTurns(const Stretches& bounds)
{
    std::array<uint32_t, kStretchCount> next{};
    std::copy_n(bounds.begin(), kStretchCount, next.begin());
    ContactRow* const rows = m_Rows.data();
    bool left = true;
    while (left)
    {
        left = false;
        for (uint32_t k = 0; k < kStretchCount; k += 2)
        {
            const bool inFirst = next[k] < bounds[k + 1];
            const bool inSecond = next[k + 1] < bounds[k + 2];
            if (inFirst && inSecond && rows[next[k]].solvedWithNext == rows[next[k + 1]].solvedWithNext &&
                AreApart(rows[next[k]], rows[next[k + 1]]))
            {
                if (rows[next[k]].solvedWithNext)
                {
                    SolveRowPairsSideBySide(rows + next[k], rows + next[k + 1]);
                    next[k] += 2;
                    next[k + 1] += 2;
                }
                else
                {
                    SolveRowsSideBySide(rows[next[k]], rows[next[k + 1]]);
                    ++next[k];
                    ++next[k + 1];
                }
                left = true;
                continue;
            }
            if (inFirst)
            {
                next[k] += SolveRowsAt(next[k]);
                left = true;
            }
            if (inSecond)
            {
                next[k + 1] += SolveRowsAt(next[k + 1]);
                left = true;
            }
        }
    }
}

void IslandSolver::SolveIslandVelocities(const IslandSpan& span, uint32_t iterations, float dt)
{
    ContactRow* const rows = m_Rows.data();
    for (uint32_t i = span.firstJoint; i < span.endJoint; ++i)
    {
        PrepareJoint(m_Joints[i]);
    }
    const Stretches stretches = StretchesOf(span);
    for (uint32_t iteration = 0; iteration < iterations; ++iteration)
    {
        SolveRowsInTurns(stretches);
        VisitInTurns(span.firstJoint, span.endJoint, [&](uint32_t i) { SolveJoint(m_Joints[i], dt); });
    }
    for (uint32_t i = span.firstBody; i < span.endBody; ++i)
    {
        StoreMotionOf(i);
    }
    for (uint32_t i = span.firstRow; i < span.endRow; ++i)
    {
        m_Contacts[i]->m_Constraint.StoreImpulses(rows[i].normalImpulse, rows[i].tangentImpulse);
    }
    for (uint32_t i = span.firstJoint; i < span.endJoint; ++i)
    {
        if (m_Joints[i].hinge != kNotHere)
        {
            const HingeRow& row = m_Hinges[m_Joints[i].hinge];
            row.hinge->StoreAccumulatedImpulse({row.impulse.x, row.impulse.y, 0.0f});
        }
    }
}

void IslandSolver::CorrectPositions(uint32_t iterations, float dt)
{
    m_Places.resize(m_Bodies.size());
    for (const IslandSpan& span : m_Spans)
    {
        // An island without rows or joints has nothing to correct.
        if (span.firstRow != span.endRow || span.firstJoint != span.endJoint)
        {
            CorrectIslandPositions(span, iterations, dt);
        }
    }
}

[[gnu::always_inline]] inline bool IslandSolver::CorrectRow(CorrectionRow& row)
{
    BodyPlace& first = m_Places[row.first];
    BodyPlace& second = m_Places[row.second];
    const PlaneVector gap = (second.position + row.secondAnchor) - (first.position + row.firstAnchor);
    // Penetration beyond the allowance is worked off, at most a fixed depth per call.
    const float error =
        std::clamp(Dot(row.normal, gap) - row.rims + kAllowedPenetration, -kLargestCorrection, 0.0f);
    const float positionImpulse = std::max(row.positionImpulse - error * row.pushMass, 0.0f);
    if (positionImpulse == row.positionImpulse)
    {
        return false;
    }
    const PlaneVector push = row.normal * (positionImpulse - row.positionImpulse);
    row.positionImpulse = positionImpulse;
    second.position += push * m_Motion[row.second].inverseMass;
    first.position -= push * m_Motion[row.first].inverseMass;
    return true;
}

void IslandSolver::LendPlace(const JointLink& link)
{
    for (const uint32_t index : {link.first, link.second})
    {
        if (index != kNotHere)
        {
            StorePlaceOf(index);
        }
    }
}

void IslandSolver::TakeBackPlace(const JointLink& link)
{
    for (const uint32_t index : {link.first, link.second})
    {
        if (index != kNotHere)
        {
            m_Places[index] = {InPlane(m_Bodies[index]->GetPosition()), m_Bodies[index]->GetAngle()};
        }
    }
}

// Moves and turns both bodies so that the anchors meet again, at most a fixed distance per call. The
// bodies' turns follow their angles; the mass is that of the arms when the corrections began.
[[gnu::always_inline]] inline bool IslandSolver::CorrectHinge(const HingeRow& row, uint32_t firstBody)
{
    BodyPlace& first = m_Places[row.first];
    BodyPlace& second = m_Places[row.second];
    PlaneRotation& firstTurn = m_Turns[row.first - firstBody];
    PlaneRotation& secondTurn = m_Turns[row.second - firstBody];
    const PlaneVector firstArm = firstTurn.Apply(row.firstAnchor);
    const PlaneVector secondArm = secondTurn.Apply(row.secondAnchor);
    PlaneVector error = (second.position + secondArm) - (first.position + firstArm);
    const float squaredGap = Dot(error, error);
    constexpr float kLargest = CHingeConstraint::kLargestGapCorrection;
    if (squaredGap > kLargest * kLargest)
    {
        error = error * (kLargest / std::sqrt(squaredGap));
    }
    const BodyState& firstMass = m_Motion[row.first];
    const BodyState& secondMass = m_Motion[row.second];
    const PlaneVector push = InPlane(row.correctionMass.Times({error.x, error.y, 0.0f}));
    const float firstTurnBy = Cross(firstArm, push) * firstMass.inverseInertia;
    const float secondTurnBy = -Cross(secondArm, push) * secondMass.inverseInertia;
    first.position += push * firstMass.inverseMass;
    first.angle += firstTurnBy;
    firstTurn.TurnBy(firstTurnBy);
    second.position -= push * secondMass.inverseMass;
    second.angle += secondTurnBy;
    secondTurn.TurnBy(secondTurnBy);
    constexpr float kTolerance = CHingeConstraint::kGapTolerance;
    return squaredGap <= kTolerance * kTolerance;
}

bool IslandSolver::CorrectJoint(const JointLink& link, uint32_t firstBody, float dt)
{
    if (link.hinge != kNotHere)
    {
        return CorrectHinge(m_Hinges[link.hinge], firstBody);
    }
    LendPlace(link);
    const bool held = link.joint->CorrectPosition(dt);
    TakeBackPlace(link);
    for (const uint32_t index : {link.first, link.second})
    {
        if (index != kNotHere)
        {
            m_Turns[index - firstBody] = PlaneRotation(m_Places[index].angle);
        }
    }
    return held;
}

// Contacts move the bodies without turning them: their anchors are turned into world orientation once,
// with the bodies' angles after integration.
void IslandSolver::CorrectIslandPositions(const IslandSpan& span, uint32_t iterations, float dt)
{
    m_Turns.clear();
    for (uint32_t i = span.firstBody; i < span.endBody; ++i)
    {
        CBody& body = *m_Bodies[i];
        const float angle = body.GetAngle();
        m_Places[i] = {InPlane(body.GetPosition()), angle};
        m_Turns.emplace_back(angle);
    }
    CorrectionRow* const rows = m_Corrections.data();
    for (uint32_t i = span.firstRow; i < span.endRow; ++i)
    {
        rows[i].firstAnchor = m_Turns[rows[i].first - span.firstBody].Apply(rows[i].firstAnchor);
        rows[i].secondAnchor = m_Turns[rows[i].second - span.firstBody].Apply(rows[i].secondAnchor);
    }
    for (uint32_t i = span.firstJoint; i < span.endJoint; ++i)
    {
        if (m_Joints[i].hinge != kNotHere)
        {
            HingeRow& hinge = m_Hinges[m_Joints[i].hinge];
            hinge.correctionMass =
                PinMass(hinge.first, m_Turns[hinge.first - span.firstBody].Apply(hinge.firstAnchor),
                        hinge.second, m_Turns[hinge.second - span.firstBody].Apply(hinge.secondAnchor));
        }
    }
    for (uint32_t iteration = 0; iteration < iterations; ++iteration)
    {
        bool moved = false;
        for (uint32_t i = span.firstRow; i < span.endRow; ++i)
        {
            moved = CorrectRow(rows[i]) || moved;
        }
        bool jointsHeld = true;
        for (uint32_t i = span.firstJoint; i < span.endJoint; ++i)
        {
            jointsHeld = CorrectJoint(m_Joints[i], span.firstBody, dt) && jointsHeld;
        }
        // A pass in which no contact moved and every joint was held leaves little for another one.
        if (!moved && jointsHeld)
        {
            break;
        }
    }
    for (uint32_t i = span.firstBody; i < span.endBody; ++i)
    {
        if (m_Bodies[i]->IsDynamic())
        {
            StorePlaceOf(i);
        }
    }
}

} // namespace Corvath
