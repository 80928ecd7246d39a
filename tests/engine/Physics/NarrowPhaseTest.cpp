/*
 * Runs the four narrow phase routines directly on hand-made pairs of bodies, with no simulation or
 * broad phase, and checks the contacts they leave in the pair and on both bodies. Cases are tables
 * of shapes and expected values. A body is built for each shape, a pair is taken from the pool and
 * given its two shapes, the matching routine fills in the contacts, and the checks read them.
 * LetGo then returns the pair and empties the pools, which are reached through free functions and
 * so are common to these tests. Separate tests cover the choice of reference face, the clipping of
 * an overhanging edge, and the anchors.
 */
#include "Physics/Collision/NarrowPhase.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Collision/PairPool.h"
#include "Physics/Contact.h"
#include "Physics/ContactPool.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

namespace
{

using Corvath::ContactPair;
using Corvath::Vector3;
using PhysicsTest::BodyOptions;
using PhysicsTest::BodyPtr;

// Setups are written positionally in the case table, so the order of the fields matters; a setup
// that leaves the velocity out is at rest.
struct ShapeSetup
{
    enum Kind
    {
        Circle,
        Box,
    };
    Kind kind;
    Vector3 position;
    // Radius of a circle, side of a square box.
    float size;
    Vector3 velocity = {};
};

// Options not named here keep their defaults, so the bodies are dynamic and solid. For a box, size
// goes in as both width and height.
BodyPtr Make(const ShapeSetup& setup)
{
    const BodyOptions options{.velocity = setup.velocity};
    return setup.kind == ShapeSetup::Circle
               ? PhysicsTest::MakeCircle(setup.position, setup.size, options)
               : PhysicsTest::MakeBox(setup.position, setup.size, setup.size, options);
}

// The routine must match the order of the shapes in the pair: a circle as first shape and a box as
// second need CollideCircleWithPolygon, and the swapped pair needs CollidePolygonWithCircle. The
// arguments here have to be given in the order in which Collide stores the shapes.
Corvath::PairHandler RoutineFor(ShapeSetup::Kind first, ShapeSetup::Kind second)
{
    if (first == ShapeSetup::Circle)
    {
        return second == ShapeSetup::Circle ? &Corvath::CollideCircles : &Corvath::CollideCircleWithPolygon;
    }
    return second == ShapeSetup::Circle ? &Corvath::CollidePolygonWithCircle : &Corvath::CollidePolygons;
}

// Lets the pair and its contacts go and empties the pools, as a simulation would when it ends.
void LetGo(ContactPair& pair, Corvath::CBody& first, Corvath::CBody& second)
{
    // The order matters: the pair is given back and both bodies drop their contacts while the
    // pools still exist, and only then are the pools emptied. The caller's reference to the pair
    // must not be used afterwards.
    Corvath::ReleasePair(&pair);
    first.ClearContacts();
    second.ClearContacts();
    Corvath::FreePairPool();
    Corvath::FreeContactPool();
}

// One row of the table. Rows are positional, and a row that ends early takes the defaults for the
// rest, which suits rows that expect no contacts.
struct NarrowCase
{
    // Also used as the test's name suffix, so it must be unique in the suite and made of letters,
    // digits and underscores only, as GoogleTest requires.
    const char* name;
    ShapeSetup first;
    ShapeSetup second;
    // Zero ends the test after the counts are compared, so the fields below don't matter then.
    uint32_t contactCount;
    // Of the first contact, when there is one.
    Vector3 normal = {};
    // The sign depends on the routine. Overlapping circles expect the overlap as a positive
    // number: radii 1 and 1 at distance 1.5 give 2 - 1.5 = 0.5. Two boxes expect the gap between
    // the faces: a face at x = 1 and another at x = 0.9 give 0.9 - 1 = -0.1, and a gap of 0.01
    // gives 0.01.
    float depth = 0.0f;
    Vector3 point = {};
    // False for faces still apart by the depth, within the contact margin.
    bool touching = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const NarrowCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds both bodies and the pair as members, so that they are cleaned up even when an ASSERT
// leaves the test body early.
class NarrowPhase : public testing::TestWithParam<NarrowCase>
{
protected:
    // Dereferences all three members, so a test on this fixture must have called Collide. The
    // bodies still exist here, because members are destroyed only after the destructor's body has
    // run.
    ~NarrowPhase() override { LetGo(*m_Pair, *m_First, *m_Second); }

    // The first shape is first in the pair whatever the order the shapes were made in, so that the normal's
    // direction is known.
    void Collide(const NarrowCase& c)
    {
        m_First = Make(c.first);
        m_Second = Make(c.second);
        // Takes the place of the broad phase: the pair gets just its two shapes, each the only
        // shape of its body, and starts without contacts.
        m_Pair = Corvath::TakePair();
        m_Pair->m_FirstShape = m_First->GetShapes()[0];
        m_Pair->m_SecondShape = m_Second->GetShapes()[0];
        RoutineFor(c.first.kind, c.second.kind)(*m_Pair);
    }

    // Owns the body; the shape pointers in the pair lead into it, so it must live until LetGo has
    // run.
    BodyPtr m_First;
    BodyPtr m_Second;
    // Not owned through this pointer: LetGo hands the pair back.
    ContactPair* m_Pair = nullptr;
};

TEST_P(NarrowPhase, FindsTheContactsOfANewPair)
{
    const NarrowCase& c = GetParam();
    Collide(c);
    // ASSERT rather than EXPECT, because the first contact is read below and must exist.
    ASSERT_EQ(m_Pair->m_Contacts.Count(), c.contactCount);
    // Each contact must be listed by both bodies as well as by the pair, so the three counts
    // agree.
    EXPECT_EQ(m_First->GetContacts().Count(), c.contactCount);
    EXPECT_EQ(m_Second->GetContacts().Count(), c.contactCount);
    if (c.contactCount == 0)
    {
        return;
    }
    // Only the first contact is compared, so where two are expected the table also fixes which one
    // comes first. SquaresOverlapping, for example, starts at the lower corner (1, -1).
    const Corvath::Contact& contact = *m_Pair->m_Contacts[0];
    EXPECT_NEAR(contact.m_Normal.x, c.normal.x, 1e-6f);
    EXPECT_NEAR(contact.m_Normal.y, c.normal.y, 1e-6f);
    EXPECT_NEAR(contact.m_Depth, c.depth, 1e-5f);
    EXPECT_NEAR(contact.m_Point.x, c.point.x, 1e-5f);
    EXPECT_NEAR(contact.m_Point.y, c.point.y, 1e-5f);
    EXPECT_EQ(contact.m_Touching, c.touching);
    // The contact must lead back to its pair and name the bodies in the pair's order, which is
    // also the order the normal's direction goes by.
    EXPECT_EQ(contact.m_Pair, m_Pair);
    EXPECT_EQ(contact.m_FirstBody, m_First.get());
    EXPECT_EQ(contact.m_SecondBody, m_Second.get());
}

constexpr ShapeSetup::Kind kCircle = ShapeSetup::Circle;
constexpr ShapeSetup::Kind kBox = ShapeSetup::Box;

INSTANTIATE_TEST_SUITE_P(
    Cases, NarrowPhase,
    testing::Values(NarrowCase{"CirclesOverlapping",
                               {kCircle, {0, 0, 0}, 1},
                               {kCircle, {1.5f, 0, 0}, 1},
                               1,
                               {1, 0, 0},
                               0.5f,
                               {0.75f, 0, 0}},
                    NarrowCase{"CirclesCoincidentFirstMoving",
                               {kCircle, {2, 2, 0}, 1, {2, 0, 0}},
                               {kCircle, {2, 2, 0}, 1},
                               1,
                               {-1, 0, 0},
                               2.0f,
                               {2, 2, 0}},
                    NarrowCase{"CirclesCoincidentSecondFaster",
                               {kCircle, {0, 0, 0}, 1, {1, 0, 0}},
                               {kCircle, {0, 0, 0}, 1, {0, -3, 0}},
                               1,
                               {0, 1, 0},
                               2.0f,
                               {0, 0, 0}},
                    NarrowCase{"CirclesCoincidentAtRest",
                               {kCircle, {0, 0, 0}, 1},
                               {kCircle, {0, 0, 0}, 1},
                               1,
                               {1, 0, 0},
                               2.0f,
                               {0, 0, 0}},
                    NarrowCase{"CirclesTouching", {kCircle, {0, 0, 0}, 1}, {kCircle, {2, 0, 0}, 1}, 0},
                    NarrowCase{"CircleOnABox",
                               {kCircle, {0, 2.4f, 0}, 0.5f},
                               {kBox, {0, 0, 0}, 4},
                               1,
                               {0, -1, 0},
                               0.1f,
                               {0, 2, 0}},
                    NarrowCase{"CircleDeepInsideABox",
                               {kCircle, {0, 0.5f, 0}, 0.5f},
                               {kBox, {0, 0, 0}, 4},
                               1,
                               {0, -1, 0},
                               -1.0f,
                               {0, 2, 0}},
                    NarrowCase{"CircleClearOfABox", {kCircle, {0, 2.6f, 0}, 0.5f}, {kBox, {0, 0, 0}, 4}, 0},
                    NarrowCase{"BoxUnderACircle",
                               {kBox, {0, 0, 0}, 4},
                               {kCircle, {0, 2.4f, 0}, 0.5f},
                               1,
                               {0, 1, 0},
                               0.1f,
                               {0, 2, 0}},
                    NarrowCase{"BoxBesideACircleCorner",
                               {kBox, {0, 0, 0}, 2},
                               {kCircle, {1.3f, 1.4f, 0}, 0.6f},
                               1,
                               {0.6f, 0.8f, 0},
                               0.1f,
                               {1, 1, 0}},
                    NarrowCase{"SquaresOverlapping",
                               {kBox, {0, 0, 0}, 2},
                               {kBox, {1.9f, 0, 0}, 2},
                               2,
                               {1, 0, 0},
                               -0.1f,
                               {1, -1, 0}},
                    NarrowCase{"SquaresOverlappingSecondFirst",
                               {kBox, {1.9f, 0, 0}, 2},
                               {kBox, {0, 0, 0}, 2},
                               2,
                               {-1, 0, 0},
                               -0.1f,
                               {0.9f, 1, 0}},
                    // Faces against each other, or apart by less than the margin, make contacts that do
                    // not touch yet; a wider gap makes none.
                    NarrowCase{"SquaresEdgeToEdge",
                               {kBox, {0, 0, 0}, 2},
                               {kBox, {0, 2, 0}, 2},
                               2,
                               {0, 1, 0},
                               0.0f,
                               {1, 1, 0},
                               false},
                    NarrowCase{"SquaresWithinTheMargin",
                               {kBox, {0, 0, 0}, 2},
                               {kBox, {0, 2.01f, 0}, 2},
                               2,
                               {0, 1, 0},
                               0.01f,
                               {1, 1, 0},
                               false},
                    NarrowCase{"SquaresBeyondTheMargin", {kBox, {0, 0, 0}, 2}, {kBox, {0, 2.03f, 0}, 2}, 0},
                    NarrowCase{"SquareOverhangingAFace",
                               {kBox, {0, 0, 0}, 2},
                               {kBox, {1.5f, 1.9f, 0}, 2},
                               2,
                               {0, 1, 0},
                               -0.1f,
                               {1, 1, 0}},
                    NarrowCase{"SquaresApart", {kBox, {0, 0, 0}, 2}, {kBox, {2.5f, 0, 0}, 2}, 0}),
    [](const testing::TestParamInfo<NarrowCase>& info) { return info.param.name; });

// Which polygon's face the contacts lie on. Faces resting flat on each other are about equally good: a
// tilt too small to matter must not hand the contacts to the second polygon's face, or rounding alone
// moves them from one body's corners to the other's from step to step and a stack never settles. A face
// that is clearly better is still taken.
struct ReferenceCase
{
    const char* name;
    // The first box, 2 by 2, and the second, either a 2 by 2 box or a floor 20 wide and 2 high.
    Vector3 firstPosition;
    // In radians, as is secondAngle. A tilt of 2e-4 is far above the 1e-6 tolerance on the normal,
    // so the normal shows which box's face was taken.
    float firstAngle;
    Vector3 secondPosition;
    float secondAngle;
    // Changes only the width of the second box, from 2 to 20; both kinds are 2 high, so a floor at
    // the origin has its top at y = 1.
    bool secondIsFloor;
    // From the first shape toward the second.
    Vector3 normal;
};

void PrintTo(const ReferenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class NarrowPhaseReference : public testing::TestWithParam<ReferenceCase>
{
};

// The reference face is not read directly but told from the normal. With an upright first box and
// a second tilted by 2e-4, the first box's face gives exactly (0, 1), while the second's would be
// off by about 2e-4 in x.
TEST_P(NarrowPhaseReference, TakesTheSecondFaceOnlyWhenItIsClearlyBetter)
{
    const ReferenceCase& c = GetParam();
    // MakeBox takes no angle, so the descriptors are filled in here. The body descriptor holds a
    // pointer to the local box, which must therefore exist until Create returns.
    const auto make = [](const Vector3& position, float angle, float width)
    {
        Corvath::SBoxShapeDesc box;
        box.m_Width = width;
        box.m_Height = 2.0f;
        Corvath::SBodyDesc desc;
        desc.m_Position = position;
        desc.m_Angle = angle;
        desc.m_Shapes.Append(&box);
        return BodyPtr(Corvath::CBody::Create(desc));
    };
    const BodyPtr first = make(c.firstPosition, c.firstAngle, 2.0f);
    const BodyPtr second = make(c.secondPosition, c.secondAngle, c.secondIsFloor ? 20.0f : 2.0f);
    ContactPair& pair = *Corvath::TakePair();
    pair.m_FirstShape = first->GetShapes()[0];
    pair.m_SecondShape = second->GetShapes()[0];
    Corvath::CollidePolygons(pair);
    // An empty pair would let the loop below pass without checking anything.
    ASSERT_FALSE(pair.m_Contacts.IsEmpty());
    for (const Corvath::Contact* const contact : pair.m_Contacts)
    {
        EXPECT_NEAR(contact->m_Normal.x, c.normal.x, 1e-6f);
        EXPECT_NEAR(contact->m_Normal.y, c.normal.y, 1e-6f);
    }
    LetGo(pair, *first, *second);
}

// In the third row the first box is the tilted one, so its own top normal (-sin 2e-4, cos 2e-4),
// about (-2e-4, 1), is expected. In the last row the box's lowest corner is at 2.2 - (cos 0.3 +
// sin 0.3), about 0.949, so it sinks 0.051 into the floor. There the floor's face is clearly
// better, and its normal is turned to (0, -1) to point from the first shape to the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, NarrowPhaseReference,
    testing::Values(
        ReferenceCase{"BoxOnABoxTiltedAHairOneWay", {0, 0, 0}, 0.0f, {0, 1.95f, 0}, 2e-4f, false, {0, 1, 0}},
        ReferenceCase{
            "BoxOnABoxTiltedAHairTheOtherWay", {0, 0, 0}, 0.0f, {0, 1.95f, 0}, -2e-4f, false, {0, 1, 0}},
        ReferenceCase{
            "BoxTiltedAHairUnderABox", {0, 0, 0}, 2e-4f, {0, 1.95f, 0}, 0.0f, false, {-2e-4f, 1, 0}},
        ReferenceCase{"CornerOfATiltedBoxOnAFloor", {0, 2.2f, 0}, 0.3f, {0, 0, 0}, 0.0f, true, {0, -1, 0}}),
    [](const testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

// A tilted square reaching past the end of the face it lies on: the contact beyond the face's end is
// measured where the square's edge passes the face's corner, not at the square's far corner.
TEST(NarrowPhaseClipping, MeasuresAnOverhangingEdgeAtTheFacesEnd)
{
    Corvath::SBoxShapeDesc box;
    box.m_Width = 2.0f;
    box.m_Height = 2.0f;
    Corvath::SBodyDesc tilted;
    tilted.m_Position = {1.5f, 1.9f, 0};
    tilted.m_Angle = 0.1f;
    tilted.m_Shapes.Append(&box);
    const BodyPtr face = PhysicsTest::MakeBox({0, 0, 0}, 20, 2);
    const BodyPtr square(Corvath::CBody::Create(tilted));
    // Moves the 20 wide box from [-10, 10] to [-19, 1] in x, so that its top face ends at x = 1, y
    // = 1, the corner that the checks below rely on.
    face->SetPosition({-9, 0, 0}, true);
    // The body was moved after its shapes were made, so they are brought up to date before the
    // routine reads them.
    face->UpdateShapes();
    ContactPair& pair = *Corvath::TakePair();
    // Orders the pair by which shape was made first. The checks below don't look at the normal, so
    // they hold for either order.
    const bool faceFirst = Corvath::MadeBefore(*face->GetShapes()[0], *square->GetShapes()[0]);
    pair.m_FirstShape = faceFirst ? face->GetShapes()[0] : square->GetShapes()[0];
    pair.m_SecondShape = faceFirst ? square->GetShapes()[0] : face->GetShapes()[0];
    Corvath::CollidePolygons(pair);
    // The square's bottom edge, from its lower left to its lower right corner.
    const Vector3 left = square->ToWorld({-1, -1, 0});
    const Vector3 right = square->ToWorld({1, -1, 0});
    // Height of the square's bottom edge at x = 1, by linear interpolation. The corners are near
    // (0.605, 0.805) and (2.595, 1.005), which gives about 0.845 and so a depth of -0.155.
    // Measured at the far corner, the depth would be about +0.005 and look like a gap.
    const float edgeAtFaceEnd = left.y + (1.0f - left.x) * (right.y - left.y) / (right.x - left.x);
    bool foundAtFaceEnd = false;
    for (const Corvath::Contact* const contact : pair.m_Contacts)
    {
        // Finds the contact by its x, since neither the number of contacts nor their order is part
        // of this test.
        if (std::fabs(contact->m_Point.x - 1.0f) < 1e-5f)
        {
            foundAtFaceEnd = true;
            EXPECT_NEAR(contact->m_Depth, edgeAtFaceEnd - 1.0f, 1e-5f);
            EXPECT_TRUE(contact->m_Touching);
        }
    }
    // Without this the test would pass when no contact lies at the face's end, as the checks in
    // the loop would not run.
    EXPECT_TRUE(foundAtFaceEnd);
    LetGo(pair, *face, *square);
}

TEST(NarrowPhaseAnchors, AreTheContactPointInEachBodysFrame)
{
    Corvath::SBoxShapeDesc box;
    box.m_Width = 2.0f;
    box.m_Height = 2.0f;
    Corvath::SBodyDesc turned;
    turned.m_Position = {1.9f, 0, 0};
    // A square turned by a quarter covers the same area as an upright one, so the contacts stay
    // simple while the body's frame differs from the world's. The second body's point (0.9, 1) is
    // (-1, 1) from its centre in the world but (1, 1) in its frame; an anchor left in world axes
    // would land at the wrong y.
    turned.m_Angle = 3.14159265f / 2.0f;
    turned.m_Shapes.Append(&box);
    const BodyPtr first = PhysicsTest::MakeBox({0, 0, 0}, 2, 2);
    const BodyPtr second(Corvath::CBody::Create(turned));
    ContactPair& pair = *Corvath::TakePair();
    pair.m_FirstShape = first->GetShapes()[0];
    pair.m_SecondShape = second->GetShapes()[0];
    Corvath::CollidePolygons(pair);
    ASSERT_EQ(pair.m_Contacts.Count(), 2u);
    for (const Corvath::Contact* const contact : pair.m_Contacts)
    {
        // Placing each anchor with its body gives the point on that body's side of the overlap.
        const Vector3 onFirst = first->ToWorld(contact->m_FirstAnchor);
        const Vector3 onSecond = second->ToWorld(contact->m_SecondAnchor);
        // The first box's right side is at x = 1 and the second's left side at 1.9 - 1 = 0.9, so
        // the two anchors of a contact lie 0.1 apart along the normal and share the same y.
        EXPECT_NEAR(onFirst.x, 1.0f, 1e-5f);
        EXPECT_NEAR(onSecond.x, 0.9f, 1e-5f);
        EXPECT_NEAR(onFirst.y, onSecond.y, 1e-5f);
    }
    LetGo(pair, *first, *second);
}

} // namespace
