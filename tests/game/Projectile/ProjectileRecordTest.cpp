/*
 * Checks the byte record that carries a projectile to another machine, both as written and as read
 * back. A known bullet is written and compared with a record assembled by hand, then rebuilt from
 * its bytes with the mission resolving object ids and the solver resolving equation texts. The
 * fixed part comes first, followed by a hit count, the hit ids and two zero-terminated texts, so
 * the offsets used after the fixed part depend on the number of hits. Damaged records must yield
 * no projectile at all.
 */
#include "GameScript/EquationSolver.h"
#include "Projectile/ProjectileFactory.h"

#include "ProjectileTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Little-endian bytes of the values, in order.
class CBytes
{
public:
    // The width follows from the type, so callers name it for literals: Add<uint8_t>(1) appends
    // one byte, where a plain Add(1) would append an int.
    template <typename Value> CBytes& Add(Value value)
    {
        uint8_t raw[sizeof(value)];
        std::memcpy(raw, &value, sizeof(value));
        m_Bytes.insert(m_Bytes.end(), raw, raw + sizeof(value));
        return *this;
    }
    // The closing zero is part of the layout, so an empty text still takes one byte.
    CBytes& Text(const std::string& text)
    {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        m_Bytes.push_back(0);
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};

class ProjectileRecordTest : public ::testing::Test
{
protected:
    SShotSpec BulletSpec() const
    {
        // The helper copies size 1 into size 2 and sets the forces to 2; both are replaced below,
        // so that a record mixing up the two sizes would differ.
        SShotSpec s = MakeSpec(kWeaponBullet, 2.5f, 7.0f, 0.25f);
        s.m_Number = 31;
        s.m_Forces = 6;
        s.m_Position = {1.0f, 2.0f, 0.0f};
        s.m_Angle = 0.5f;
        s.m_Velocity = {3.0f, -4.0f, 0.0f};
        s.m_Size2 = 0.125f;
        s.m_MaxVelocity = 20.0f;
        s.m_MinVelocity = 1.0f;
        s.m_Colour1 = 0xFF102030u;
        s.m_Colour2 = 0x80405060u;
        s.m_ControlColour1 = 0x11223344u;
        s.m_ControlColour2 = 0x55667788u;
        s.m_Gravity = false;
        s.m_ExplodeAllies = true;
        s.m_AdjustSize = true;
        s.m_ExplosionSize = 1.5f;
        s.m_ExplosionLife = 0.75f;
        s.m_Scale = 2.0f;
        s.m_Weight = 3.0f;
        s.m_PathTimeFactor = 6.0f;
        s.m_PathAngle = 0.25f;
        s.m_PathOrigin = {1.0f, 2.0f, 0.0f};
        return s;
    }

    CRecordingMission m_Mission;
    CEquationSolver m_Solver;
};

TEST_F(ProjectileRecordTest, TheCreationRecordHasItsFixedLayoutHitListAndChunkTexts)
{
    ProjectileHolder bullet = MakeProjectile(BulletSpec());
    const Corvath::CountedPtr<CEquation> x = m_Solver.Compile("t * 2");
    bullet->SetEquationX(x);
    bullet->AddToHitList(0x01020304u);
    CBytes golden;
    // No owner is set, which the record shows as -1; the forces and the weapon type follow, the
    // type at offset 8.
    golden.Add<int32_t>(-1).Add<uint32_t>(6).Add<int32_t>(1);
    // Position, angle, velocity x and y, life, strength, both sizes, then the maximum velocity
    // before the minimum.
    for (const float v : {1.0f, 2.0f, 0.0f, 0.5f, 3.0f, -4.0f, 2.5f, 7.0f, 0.25f, 0.125f, 20.0f, 1.0f})
    {
        golden.Add(v);
    }
    // Four colours, then the gravity, explode-allies and adjust-size flags, each widened to four
    // bytes.
    for (const uint32_t v : {0xFF102030u, 0x80405060u, 0x11223344u, 0x55667788u, 0u, 1u, 1u})
    {
        golden.Add(v);
    }
    // Explosion size and life, scale and weight, three zeros, then the path's time factor, angle
    // and origin. The fixed part is thus 12 + 48 + 28 + 48 = 136 bytes.
    for (const float v : {1.5f, 0.75f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 6.0f, 0.25f, 1.0f, 2.0f, 0.0f})
    {
        golden.Add(v);
    }
    ASSERT_EQ(golden.m_Bytes.size(), CProjectile::kRecordHitCountOffset);
    golden.Add<uint8_t>(1).Add<uint32_t>(0x01020304u).Text("return t * 2").Text("");
    // 139 is the fixed part plus the count byte and two terminators; the hit id adds 4 and the x
    // text its 12 characters, 155 in all.
    ASSERT_EQ(golden.m_Bytes.size(), 139u + 4u + 12u);

    // The filler makes a byte the writer skipped show up in the comparison.
    std::vector<uint8_t> written(golden.m_Bytes.size(), 0xEE);
    ASSERT_TRUE(bullet->WriteCreation(written.data(), static_cast<uint32_t>(written.size())));
    EXPECT_EQ(written, golden.m_Bytes);
    // One byte too few must fail instead of giving a shortened record. The minimum size fails as
    // well, because this bullet has a hit and a text on top of it.
    EXPECT_FALSE(bullet->WriteCreation(written.data(), static_cast<uint32_t>(written.size() - 1)));
    EXPECT_FALSE(bullet->WriteCreationRecord(written.data(), CProjectile::kMinCreationRecordSize));
    // The size the network layer announces the record with.
    EXPECT_EQ(bullet->GetCreationRecordSize(), golden.m_Bytes.size());
}

TEST_F(ProjectileRecordTest, AReceivingMachineRebuildsThePathOwnerAndKnownHits)
{
    const ShipHolder owner = []
    {
        // Static, so the files outlive the lambda that returns the ship.
        static SModelFiles files;
        ShipHolder ship = MakeShip(*MakeShipDesc());
        ship->SetID(44);
        return ship;
    }();
    const TouchedHolder known = MakeTouched(kTagMapTile, 70);
    // Only 44 and 70 can be found. The cast gives the nested conditional a common pointer type for
    // the ship and the tile.
    m_Mission.m_Find = [&](uint32_t id) -> IGameObject* {
        return id == 44 ? static_cast<IGameObject*>(owner.get()) : id == 70 ? known.get() : nullptr;
    };
    SShotSpec spec = BulletSpec();
    spec.m_Owner = owner.get();
    ProjectileHolder sent = MakeProjectile(spec);
    const Corvath::CountedPtr<CEquation> x = m_Solver.Compile("t");
    sent->SetEquationX(x);
    sent->SetEquationY(Corvath::CountedPtr<CEquation>::Adopt(nullptr));
    sent->AddToHitList(70);
    // No object answers to 71, so the rebuilt hit list leaves it out.
    sent->AddToHitList(71);
    // More room than the record needs; the reader gets all 400 bytes and accepts the unused tail.
    std::vector<uint8_t> record(400);
    ASSERT_TRUE(sent->WriteCreation(record.data(), static_cast<uint32_t>(record.size())));

    ProjectileHolder made(CreateNetProjectile(m_Mission, &m_Solver, 901, record));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNetworkId(), 901u);
    EXPECT_EQ(made->GetOwner(), owner.get());
    EXPECT_EQ(made->GetOwnerNetworkId(), static_cast<int32_t>(sent->GetOwnerNetworkId()));
    EXPECT_EQ(made->GetHitList(), std::vector<uint32_t>{70});
    EXPECT_FLOAT_EQ(made->GetCreationSpec().m_Strength, 7.0f);
    std::vector<uint8_t> again(400);
    ASSERT_TRUE(made->WriteCreation(again.data(), static_cast<uint32_t>(again.size())));
    // Compares bytes 12 to 135, from the position to the path's origin. The hit count at 136 must
    // differ, 2 against 1.
    EXPECT_EQ(std::memcmp(again.data() + 12, record.data() + 12, 124), 0) << "same values and path";
    // The x text starts at 136 + 1 + 4 = 141, after the count and the one remaining hit. It comes
    // back because this solver had already compiled the same formula.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.data()) + 141), "return t");
}

TEST_F(ProjectileRecordTest, APeersEquationTextIsOnlyLookedUpNeverCompiled)
{
    ProjectileHolder sent = MakeProjectile(BulletSpec());
    // A second solver compiles the formula, so the receiving one has never met its text.
    CEquationSolver other;
    sent->SetEquationX(other.Compile("t + 41"));
    std::vector<uint8_t> record(400);
    ASSERT_TRUE(sent->WriteCreation(record.data(), static_cast<uint32_t>(record.size())));
    ProjectileHolder made(CreateNetProjectile(m_Mission, &m_Solver, 5, record));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(m_Solver.Find("return t + 41"), nullptr);
    std::vector<uint8_t> again(400);
    ASSERT_TRUE(made->WriteCreation(again.data(), static_cast<uint32_t>(again.size())));
    // Without hits the x text starts right after the count byte, at 137, and a zero there means it
    // is empty.
    EXPECT_EQ(again[137], 0) << "no equation x was taken";
}

TEST_F(ProjectileRecordTest, AHostileRecordIsRefused)
{
    ProjectileHolder sent = MakeProjectile(BulletSpec());
    // The minimum size is enough because this bullet has no hits and no equations.
    std::vector<uint8_t> good(CProjectile::kMinCreationRecordSize);
    ASSERT_TRUE(sent->WriteCreation(good.data(), static_cast<uint32_t>(good.size())));
    // The undamaged bytes are accepted, even without a solver, so each refusal below comes from
    // the change its case makes.
    ASSERT_NE(ProjectileHolder(CreateNetProjectile(m_Mission, nullptr, 1, good)), nullptr);
    // The bytes overwrite the good record at the offset, then the cut shortens it from the end.
    struct SCase
    {
        const char* name;
        size_t offset;
        std::vector<uint8_t> bytes;
        size_t cut;
    };
    const float nan = std::nanf("");
    std::vector<uint8_t> nanBytes(4);
    std::memcpy(nanBytes.data(), &nan, 4);
    // A count of 1 at 136 promises a four-byte id where only two bytes remain, and the 'x' at 138
    // replaces the second text's terminator.
    const SCase cases[] = {
        {"weapon type 10", 8, {10, 0, 0, 0}, 0},
        {"weapon type -1", 8, {0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"hits beyond the bytes", 136, {1}, 0},
        {"unterminated text", 138, {'x'}, 0},
        {"short", 0, {}, 1},
        {"a position that is no number", 12, nanBytes, 0},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.offset));
        bad.resize(bad.size() - c.cut);
        EXPECT_EQ(CreateNetProjectile(m_Mission, &m_Solver, 1, bad), nullptr);
    }
}
} // namespace
