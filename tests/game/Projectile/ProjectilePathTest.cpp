/*
 * Flies projectiles along formula paths and checks where they end up, what their draw records say
 * and what they report when they end. In most tests the maker returns one projectile through two
 * pointers: the mission's side, which owns it and is kept in the fixture, and the shot's side,
 * which is usable only while the fixture holds the first. Updating the owner moves the projectile,
 * and the draw record is read afterwards. The last test installs a recording object map and checks
 * the bytes that path setters hand to the network layer.
 */
#include "GameScript/EquationSolver.h"
#include "Projectile/ProjectileMaker.h"

#include "ProjectileTestSupport.h"

#include "GameObject/NetworkObjectMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace
{
class ProjectilePathTest : public ::testing::Test
{
protected:
    // A bullet as a cannon of that speed fires it from a carrier moving at (1, 2).
    IShot* Fire(const char* x, const char* y, float speed, float pathAngle)
    {
        SShotSpec spec = MakeSpec(kWeaponBullet);
        spec.m_Position = {5.0f, 6.0f, 0.0f};
        // The path's origin equals the spawn point, so the formulas' values count as offsets from
        // where the bullet starts.
        spec.m_PathOrigin = spec.m_Position;
        spec.m_Velocity = {1.0f, 2.0f, 0.0f};
        spec.m_HasPath = true;
        // The cannon speed enters as the factor on the formula's time: with x = "t" and speed 4,
        // half a second yields 2 units.
        spec.m_PathTimeFactor = speed;
        spec.m_PathAngle = pathAngle;
        spec.m_EquationX = x;
        spec.m_EquationY = y;
        IShot* shot = nullptr;
        // Assigning destroys the projectile of an earlier call, so a pointer returned by that call
        // must not be used again.
        m_Kept = m_Maker.MakeShot(spec, shot);
        return shot;
    }
    Corvath::Vector3 Position() const { return m_Kept->GetPosition(); }

    // Members are destroyed in reverse order, so the kept projectile goes first, while the mission
    // it reports its end to and the solver still exist.
    CRecordingMission m_Mission;
    CEquationSolver m_Solver;
    CProjectileMaker m_Maker{&m_Solver};
    std::unique_ptr<IMissionProjectile> m_Kept;
};

TEST_F(ProjectilePathTest, TheDefaultPathFliesStraightAtTheCannonSpeedOnTopOfTheCarrier)
{
    struct SCase
    {
        const char* name;
        float angle;
        Corvath::Vector3 expected;
        Corvath::Vector3 pathVelocity;
    };
    const float half = std::numbers::pi_v<float> / 2.0f;
    // Two updates of 0.25 s make 0.5 s: the carrier's (1, 2) adds (0.5, 1) and the path adds 4 *
    // 0.5 = 2 along its angle. The velocities add in the same way: (1 + 4, 2) at angle 0 and (1, 2
    // + 4) after a quarter turn.
    for (const SCase& c : {SCase{"along x", 0.0f, {5.0f + 0.5f + 2.0f, 6.0f + 1.0f, 0}, {5, 2, 0}},
                           SCase{"along y", half, {5.0f + 0.5f, 6.0f + 1.0f + 2.0f, 0}, {1, 6, 0}}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Fire("t", "0", 4.0f, c.angle), nullptr);
        ASSERT_TRUE(m_Kept->Update(0.25f));
        ASSERT_TRUE(m_Kept->Update(0.25f));
        // A tolerance is needed because the float nearest to half pi has a cosine that is not
        // exactly 0.
        EXPECT_NEAR(Position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(Position().y, c.expected.y, 1e-4f);
        const SProjectileDrawRecord record = m_Kept->GetDrawn()->GetDrawRecord();
        EXPECT_NEAR(record.m_PathVelocity.x, c.pathVelocity.x, 1e-3f);
        EXPECT_NEAR(record.m_PathVelocity.y, c.pathVelocity.y, 1e-3f);
    }
}

TEST_F(ProjectilePathTest, AFailingFormulaAddsNothingAndAMissingOneKeepsTheBulletInPlace)
{
    // This text compiles and fails only when it is evaluated, so the bullet still has both
    // equations and keeps flying: x = 5 + 1 + 2 = 8, y = 6 + 2 + 0 = 8.
    ASSERT_NE(Fire("t", "error('no')", 2.0f, 0.0f), nullptr);
    ASSERT_TRUE(m_Kept->Update(1.0f));
    EXPECT_NEAR(Position().x, 5.0f + 1.0f + 2.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 6.0f + 2.0f, 1e-4f) << "the failing y adds 0";

    // This y does not compile, so the equation is missing altogether. One missing equation is
    // enough to stop the whole motion: the valid x and the carrier's velocity add nothing either.
    ASSERT_NE(Fire("t", "this is not a formula", 2.0f, 0.0f), nullptr);
    ASSERT_TRUE(m_Kept->Update(1.0f));
    EXPECT_FLOAT_EQ(Position().x, 5.0f);
    EXPECT_FLOAT_EQ(Position().y, 6.0f);
}

TEST_F(ProjectilePathTest, CreationVelocitiesAreClampedPerComponent)
{
    SShotSpec spec = MakeSpec(kWeaponBullet);
    spec.m_Velocity = {50.0f, -40.0f, 0.0f};
    spec.m_HasPath = true;
    // With both formulas 0, only the creation velocity moves the bullet. Clamping each component
    // to 30 gives (30, -30) after a second, where shortening the vector to keep its direction
    // would give (30, -24).
    spec.m_EquationX = "0";
    spec.m_EquationY = "0";
    IShot* shot = nullptr;
    m_Kept = m_Maker.MakeShot(spec, shot);
    ASSERT_TRUE(m_Kept->Update(1.0f));
    EXPECT_FLOAT_EQ(Position().x, 30.0f);
    EXPECT_FLOAT_EQ(Position().y, -30.0f);
    const auto* const projectile = static_cast<const CProjectile*>(shot);
    EXPECT_FLOAT_EQ(projectile->GetCreationSpec().m_Velocity.x, 50.0f) << "the record keeps what was given";
}

TEST_F(ProjectilePathTest, TheMissionsEntryEndsTheProjectileAndLimitsABeamsAge)
{
    // The 4 s given here do not decide a nano cloud's life. With them half the life would be 2 s
    // and the age of 0.9 would stay as it is, whereas the cloud's own 1 s cuts it to 0.5.
    SShotSpec spec = MakeSpec(kWeaponNano, 4.0f);
    IShot* shot = nullptr;
    m_Kept = m_Maker.MakeShot(spec, shot);
    ASSERT_NE(shot, nullptr);
    shot->SetAge(0.9f);
    m_Kept->LimitAgeToHalfLife();
    EXPECT_FLOAT_EQ(shot->GetAge(), 0.5f) << "a nano cloud lives 1 s";
    m_Kept->EndAtNextUpdate();
    // The step is 0 and the age is below the cloud's life, so the false result can only come from
    // the requested end.
    EXPECT_FALSE(m_Kept->Update(0.0f));
}

TEST_F(ProjectilePathTest, ABeamsDrawRecordStartsAtItsCannonAndListsItsHitsNearestFirst)
{
    SModelFiles files;
    const ShipHolder owner = MakeShip(*MakeShipDesc());
    SShotSpec spec = MakeSpec(kWeaponLaser, 100.0f, 6.0f, 10.0f);
    spec.m_Owner = owner.get();
    spec.m_Velocity = {0.0f, 1.0f, 0.0f};
    IShot* shot = nullptr;
    m_Kept = m_Maker.MakeShot(spec, shot);
    auto* const laser = static_cast<CProjectile*>(shot);
    const ShipHolder a = MakeShip(*MakeShipDesc());
    const ShipHolder b = MakeShip(*MakeShipDesc());
    a->SetID(21);
    b->SetID(22);
    // The farther hit is reported first, so the order 2, 5 in the record shows sorting by distance
    // and not by arrival.
    laser->TouchBeam(*a, 5.0f);
    laser->TouchBeam(*b, 2.0f);
    shot->MoveTo({3.0f, 4.0f, 0.0f});
    shot->TurnTo(1.5f);
    // The update runs with a velocity of (0, 1), yet the beam still starts at (3, 4): a beam's
    // start follows MoveTo and is not carried along by its velocity.
    ASSERT_TRUE(m_Kept->Update(0.1f));
    // The owner has to be held before TakeOwnersHold, which passes that state on to the beam's
    // record.
    owner->AddGravityHolder(a.get());
    m_Kept->TakeOwnersHold();
    const SProjectileDrawRecord record = m_Kept->GetDrawn()->GetDrawRecord();
    EXPECT_EQ(record.m_WeaponType, kWeaponLaser);
    EXPECT_FLOAT_EQ(record.m_BeamStart.x, 3.0f);
    EXPECT_FLOAT_EQ(record.m_BeamStart.y, 4.0f);
    EXPECT_FLOAT_EQ(record.m_Anchor.x, 3.0f);
    EXPECT_FLOAT_EQ(record.m_BeamAngle, 1.5f);
    ASSERT_EQ(record.m_HitDistances.size(), 2u);
    EXPECT_FLOAT_EQ(record.m_HitDistances[0], 2.0f);
    EXPECT_FLOAT_EQ(record.m_HitDistances[1], 5.0f);
    EXPECT_TRUE(record.m_Held);
    // Nothing is recorded while the beam lives; destroying it is what adds the kill.
    EXPECT_EQ(m_Mission.m_Kills.size(), 0u);
    m_Kept.reset();
    EXPECT_EQ(m_Mission.m_Kills.size(), 1u) << "a beam's end is told to the network";
}

TEST_F(ProjectilePathTest, ABeamClearsItsCannonSlotWhenItEnds)
{
    IShot* slot = nullptr;
    SShotSpec spec = MakeSpec(kWeaponShock);
    // The beam keeps the slot's address and writes null through it when it ends. The slot is a
    // local here while the projectile is a fixture member, so the projectile must be reset before
    // the test returns.
    spec.m_BeamSlot = &slot;
    m_Kept = m_Maker.MakeShot(spec, slot);
    ASSERT_NE(slot, nullptr);
    m_Kept.reset();
    EXPECT_EQ(slot, nullptr);
}
} // namespace

namespace
{

// The network layer's map as a host has it, keeping the synchronised fields objects store.
class CRecordingObjectMap final : public INetworkObjectMap
{
public:
    // The map is registered globally for as long as it lives. Copying is deleted because the end
    // of a copy would unregister the original.
    CRecordingObjectMap() { SetNetworkObjectMap(this); }
    ~CRecordingObjectMap() { SetNetworkObjectMap(nullptr); }
    CRecordingObjectMap(const CRecordingObjectMap&) = delete;
    CRecordingObjectMap& operator=(const CRecordingObjectMap&) = delete;

    void ActivateObject(NetworkControlledObject&) override {}
    void DeactivateObject(NetworkControlledObject&) override {}
    void SetSyncField(NetworkControlledObject& part, uint32_t id, std::span<const uint8_t> bytes) override
    {
        // The bytes are copied, since a span does not own what it points to.
        m_Fields.push_back({part.GetNetworkId(), id, {bytes.begin(), bytes.end()}});
    }

    struct SField
    {
        uint32_t m_NetworkId;
        uint32_t m_Id;
        std::vector<uint8_t> m_Bytes;
    };
    std::vector<SField> m_Fields;
};

// The floats' bytes in this computer's order.
std::vector<uint8_t> BytesOf(const std::vector<float>& values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

TEST_F(ProjectilePathTest, EachPathSetterStoresItsSynchronisedField)
{
    // Declared before the bullet, so that it is still registered when the bullet is destroyed.
    CRecordingObjectMap map;
    SShotSpec spec = MakeSpec(kWeaponBullet);
    // The spec's number becomes the network id that the stored fields carry.
    spec.m_Number = 31;
    const ProjectileHolder bullet = MakeProjectile(spec);
    const Corvath::CountedPtr<CEquation> equation = m_Solver.Compile("t * 2");
    ASSERT_NE(equation.Get(), nullptr);
    // An equation travels as its chunk text, "return t * 2", and not as the source passed to
    // Compile. The reference stays good while the equation is held.
    const std::string& chunk = equation->GetChunkText();
    struct SRow
    {
        const char* m_Name;
        std::function<void(CProjectile&)> m_Set;
        uint32_t m_Id;
        std::vector<uint8_t> m_Bytes;
    };
    // The rows share one bullet and run in order, so the last one clears the y equation set by the
    // row before it and expects field 4 with no bytes.
    const SRow rows[] = {
        {"time factor", [](CProjectile& p) { p.SetTimeFactor(2.5f); }, 0, BytesOf({2.5f})},
        {"origin",
         [](CProjectile& p) {
             p.SetOrigin({1.0f, -2.0f, 3.0f});
         },
         1, BytesOf({1.0f, -2.0f, 3.0f})},
        {"path angle", [](CProjectile& p) { p.SetPathAngle(0.75f); }, 2, BytesOf({0.75f})},
        {"equation x", [&](CProjectile& p) { p.SetEquationX(equation); }, 3, {chunk.begin(), chunk.end()}},
        {"equation y", [&](CProjectile& p) { p.SetEquationY(equation); }, 4, {chunk.begin(), chunk.end()}},
        {"no equation", [](CProjectile& p) { p.SetEquationY({}); }, 4, {}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        // Dropping earlier entries makes the count of 1 prove that this setter stored its field
        // exactly once.
        map.m_Fields.clear();
        row.m_Set(*bullet);
        ASSERT_EQ(map.m_Fields.size(), 1u);
        EXPECT_EQ(map.m_Fields[0].m_NetworkId, 31u);
        EXPECT_EQ(map.m_Fields[0].m_Id, row.m_Id);
        EXPECT_EQ(map.m_Fields[0].m_Bytes, row.m_Bytes);
    }
}

} // namespace
