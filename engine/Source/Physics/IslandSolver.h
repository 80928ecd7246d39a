#pragma once

#include "Physics/PlaneRotation.h"
#include "Physics/PlaneVector.h"
#include "Physics/PointMassMatrix.h"
#include "Toolbox/PtrArray.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Corvath
{

class CBody;
class CHingeConstraint;
class IJoint;
struct Contact;
struct ContactPair;
struct Island;

// Solves the islands of a step on copies of what its loops read, laid out side by side: the bodies'
// motion and masses by index, and each enforced contact as a row that names its bodies by index. The rows
// are built once per step from the islands' pooled contacts; motion, places and impulses are written back
// when an island is done. Hinges without a motor are rows too; other joints keep working on the bodies
// themselves: the motion of a joint's bodies is handed to them around each of its calls. Contacts push in the
// plane only: the rows leave the bodies' z motion and the other parts of their spin as they were. The arrays
// keep their size from step to step, so a warm simulation does not allocate.
class IslandSolver
{
public:
    // Builds and warm-starts the rows of every island, then for each island warm-starts its joints and
    // runs the velocity iterations.
    void SolveVelocities(const PtrArray<Island>& islands, uint32_t iterations, float dt);
    // After integration: the position iterations of every island solved in this step.
    void CorrectPositions(uint32_t iterations, float dt);

private:
    // A body's motion as the iterations change it, beside the masses they read with it.
    struct BodyState
    {
        PlaneVector velocity;
        float spin;
        float inverseMass;
        float inverseInertia;
    };
    struct BodyPlace
    {
        PlaneVector position;
        float angle;
    };
    // How much a push along a direction at a contact turns each body: its lever arm crossed with the
    // direction.
    struct Turns
    {
        float first;
        float second;
    };
    // What a contact's velocity iterations read and write. Friction works along the normal turned a
    // quarter turn.
    struct ContactRow
    {
        uint32_t first;
        uint32_t second;
        PlaneVector normal;
        Turns normalTurns;
        Turns tangentTurns;
        float normalMass;
        float tangentMass;
        float bias;
        float friction;
        float normalImpulse;
        float tangentImpulse;
        // Set on the first of two rows of the same pair, which share their normal: their normal impulses
        // are solved together, with the coupling of the two points through the bodies' turning. The 2 x 2
        // system of the two is K = [k11 coupling; coupling k22], each row holding its own diagonal entry,
        // the first also the inverse of the determinant.
        bool solvedWithNext;
        float coupling;
        float diagonal;
        float inverseDeterminant;
    };
    // What only the preparation of a row reads.
    struct RowStart
    {
        float restitution;
        bool touching;
        // For a contact that does not touch yet: the speed that closes its gap within the step.
        float gapSpeed;
    };
    // What a contact's position iterations read and write.
    struct CorrectionRow
    {
        uint32_t first;
        uint32_t second;
        PlaneVector normal;
        // The points of the two sides that turn with the bodies, and the radii of circle sides, whose rims
        // meet along the normal.
        PlaneVector firstAnchor;
        PlaneVector secondAnchor;
        float rims;
        float pushMass;
        float positionImpulse;
    };
    // A hinge without a motor between two bodies of the island, worked on the arrays.
    struct HingeRow
    {
        CHingeConstraint* hinge;
        uint32_t first;
        uint32_t second;
        // In the bodies' frames, and turned into world orientation at the start of the step.
        PlaneVector firstAnchor;
        PlaneVector secondAnchor;
        PlaneVector firstArm;
        PlaneVector secondArm;
        PointMassMatrix mass;
        PlaneVector impulse;
        // The mass for the arms after integration, which the position iterations use.
        PointMassMatrix correctionMass;
    };
    struct JointLink
    {
        IJoint* joint;
        // Index of each body in the arrays, or kNotHere for a body outside the island.
        uint32_t first;
        uint32_t second;
        // The joint's hinge row, or kNotHere for a joint that works on the bodies themselves.
        uint32_t hinge;
    };
    // Where an island's bodies, rows and joints lie in the arrays.
    struct IslandSpan
    {
        uint32_t firstBody;
        uint32_t endBody;
        uint32_t firstRow;
        uint32_t endRow;
        uint32_t firstJoint;
        uint32_t endJoint;
    };

    static constexpr uint32_t kNotHere = UINT32_MAX;

    // Rows next to each other mostly share a body, so each would wait for the one before. The iterations
    // take the rows of a few stretches of an island in turns instead: rows of different stretches share
    // few bodies, and the work of one overlaps that of the others. These are where the stretches begin,
    // and where the last one ends.
    static constexpr uint32_t kStretchCount = 4;
    // The stretches are worked two by two.
    static_assert(kStretchCount % 2 == 0);
    using Stretches = std::array<uint32_t, kStretchCount + 1>;
    Stretches StretchesOf(const IslandSpan& span) const;
    void SolveRowsInTurns(const Stretches& bounds);
    template <typename Visit> static void VisitInTurns(uint32_t first, uint32_t end, Visit&& visit);

    void AddIsland(Island& island, float dt);
    // The turn of the body a hinge row was last made for, kept for the next row.
    struct LastTurn
    {
        uint32_t body;
        PlaneRotation turn;
    };
    // The turn of a body by its angle at the start of the step.
    const PlaneRotation& TurnOf(uint32_t index, LastTurn& last) const;
    // The row of a joint the arrays can take, or kNotHere.
    uint32_t AddHingeRow(IJoint& joint, uint32_t first, uint32_t second, LastTurn& lastTurn);
    // The effective mass of a point pinned to two bodies at these arms.
    PointMassMatrix PinMass(uint32_t first, const PlaneVector& firstArm, uint32_t second,
                            const PlaneVector& secondArm) const;
    void WarmStartHinge(const HingeRow& row);
    void SolveHinge(HingeRow& row);
    // True when the hinge's gap was already within its tolerance.
    bool CorrectHinge(const HingeRow& row, uint32_t firstBody);
    void PrepareJoint(const JointLink& link);
    void SolveJoint(const JointLink& link, float dt);
    bool CorrectJoint(const JointLink& link, uint32_t firstBody, float dt);
    uint32_t IndexOf(const CBody* body, const IslandSpan& span) const;
    uint32_t IndexOf(const CBody* body, uint32_t place, const IslandSpan& span) const;
    void PrepareRow(ContactRow& row, const RowStart& start);
    // The motion of a row's two bodies, taken out of the arrays while its impulses are worked out, so that
    // the steps of a row read and write it in registers.
    struct RowBodies
    {
        BodyState first;
        BodyState second;
    };
    void PutBack(const RowBodies& bodies, uint32_t first, uint32_t second);
    // How fast the second body's contact point moves from the first's along a direction.
    static float SpeedAlong(const RowBodies& bodies, const PlaneVector& direction, const Turns& turns);
    // +impulse along the direction to the second body and -impulse to the first.
    static void PushAlong(RowBodies& bodies, const PlaneVector& direction, const Turns& turns, float impulse);
    static void SolveFriction(ContactRow& row, RowBodies& bodies, float slide);
    void SolveRow(ContactRow& row);
    void SolveRowOn(ContactRow& row, RowBodies& bodies);
    // Solves the row, or the pair of rows it starts; answers how many rows that took.
    uint32_t SolveRowsAt(uint32_t index);
    // Two rows of one pair: friction of each, then both normal impulses at once.
    void SolveRowPair(ContactRow& first, ContactRow& second);
    bool AreApart(const ContactRow& first, const ContactRow& second) const;
    // The pairs of rows starting at a and at b.
    void SolveRowPairsSideBySide(ContactRow* a, ContactRow* b);
    void SolveRowsSideBySide(ContactRow& a, ContactRow& b);
    // Their normal impulses, solved together.
    static void SolveNormalPair(ContactRow& first, ContactRow& second, RowBodies& bodies);
    bool CoupleRows(ContactRow& first, ContactRow& second) const;
    // False when the row had nothing to correct.
    bool CorrectRow(CorrectionRow& row);
    void ApplyAtArms(uint32_t firstIndex, const PlaneVector& firstArm, uint32_t secondIndex,
                     const PlaneVector& secondArm, const PlaneVector& impulse);
    void SolveIslandVelocities(const IslandSpan& span, uint32_t iterations, float dt);
    void CorrectIslandPositions(const IslandSpan& span, uint32_t iterations, float dt);
    // Hands a joint's bodies their current motion or place from the arrays, and takes back what the joint
    // made of it.
    void StoreMotionOf(uint32_t index);
    void StorePlaceOf(uint32_t index);
    void LendMotion(const JointLink& link);
    void TakeBackMotion(const JointLink& link);
    void LendPlace(const JointLink& link);
    void TakeBackPlace(const JointLink& link);

    std::vector<IslandSpan> m_Spans;
    std::vector<CBody*> m_Bodies;
    std::vector<BodyState> m_Motion;
    // Where the bodies were when the step's rows were made.
    std::vector<PlaneVector> m_Positions;
    std::vector<BodyPlace> m_Places;
    // The bodies' turns at the start of the position iterations.
    std::vector<PlaneRotation> m_Turns;
    std::vector<Contact*> m_Contacts;
    std::vector<ContactRow> m_Rows;
    std::vector<CorrectionRow> m_Corrections;
    std::vector<JointLink> m_Joints;
    std::vector<HingeRow> m_Hinges;
};

} // namespace Corvath
