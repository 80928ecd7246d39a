/*
 * Checks how fireballs trade area and strength on contact, wear down on walls, fade near the end
 * of their life and get reported to the mission by id. A test builds shots from a spec, calls
 * OnContact by hand in place of the physics, then reads sizes, or calls Update to learn whether
 * the shot lives on. Shots reach the fixture's recording mission without being handed it, so the
 * clock, authority, sounds and reports are set and read there.
 */
#include "ProjectileTestSupport.h"

#include "GameObject/ObjectTypeTags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

class ProjectileFireballTest : public ::testing::Test
{
protected:
    ProjectileHolder MakeFireball(float size1, uint32_t id, const Corvath::Vector3& at = {})
    {
        SShotSpec spec = MakeSpec(kWeaponFireball, 10.0f, 4.0f, size1);
        spec.m_Number = id;
        spec.m_Position = at;
        return MakeProjectile(spec);
    }
    // Size2 acts as the radius: a fireball made with size 1 starts at an area of pi, and the
    // expected amounts are fractions of that.
    float Area(const CProjectile& fireball) const { return kPi * fireball.GetSize2() * fireball.GetSize2(); }

    CRecordingMission m_Mission;
};

TEST_F(ProjectileFireballTest, TheLargerFireballTakesAQuarterOfItsOwnStartingDiscAndPushesTheOtherAway)
{
    ProjectileHolder big = MakeFireball(1.0f, 1, {0, 0, 0});
    ProjectileHolder small = MakeFireball(0.9f, 2, {1, 0, 0});
    const float bigArea = Area(*big);
    const float smallArea = Area(*small);
    // A contact is one-sided. This call lets the smaller one act and must change nothing; the
    // transfer waits for the larger one's own call.
    small->OnContact(big.get());
    EXPECT_FLOAT_EQ(Area(*small), smallArea) << "the smaller one absorbs nothing";
    big->OnContact(small.get());
    // A quarter of big's starting pi. Small falls from 0.81 pi to 0.56 pi, and big's strength
    // grows with the square root of the area ratio: 4 * sqrt(1.25), about 4.47.
    const float taken = kPi * 0.25f;
    EXPECT_NEAR(Area(*big), bigArea + taken, 1e-4f);
    EXPECT_NEAR(Area(*small), smallArea - taken, 1e-4f);
    EXPECT_NEAR(big->GetStrength(), 4.0f * std::sqrt((bigArea + taken) / bigArea), 1e-4f);
    EXPECT_LT(big->GetPosition().x, 0.0f);
    EXPECT_GT(small->GetPosition().x, 1.0f);
    EXPECT_TRUE(small->Update(0.01f));
    ASSERT_EQ(m_Mission.m_Sounds.size(), 2u);
    EXPECT_EQ(m_Mission.m_Sounds[0].m_Id, 4041u);
}

TEST_F(ProjectileFireballTest, AFireballTooSmallToKeepItsLeastAreaIsTakenWhole)
{
    ProjectileHolder big = MakeFireball(1.0f, 1);
    // Radius 0.5 gives 0.25 pi, exactly the quarter that big takes, so nothing would remain and
    // small ends at its next Update.
    ProjectileHolder small = MakeFireball(0.5f, 2);
    const float before = Area(*big);
    big->OnContact(small.get());
    EXPECT_NEAR(Area(*big), before + kPi * 0.25f, 1e-4f);
    EXPECT_FALSE(small->Update(0.01f));
}

TEST_F(ProjectileFireballTest, OfTwoEqualFireballsTheYoungerAbsorbs)
{
    ProjectileHolder older = MakeFireball(1.0f, 1);
    ProjectileHolder younger = MakeFireball(1.0f, 2);
    // With equal sizes the age has to break the tie, so that one side absorbs and the other's call
    // leaves the areas alone.
    older->SetAge(0.5f);
    younger->SetAge(0.2f);
    const float before = Area(*older);
    older->OnContact(younger.get());
    EXPECT_FLOAT_EQ(Area(*older), before);
    younger->OnContact(older.get());
    EXPECT_GT(Area(*younger), before);
}

TEST_F(ProjectileFireballTest, AWallWearsAFireballDownAnEighthOfItsStartingDiscAtMostEveryFifthOfASecond)
{
    ProjectileHolder fireball = MakeFireball(1.0f, 1);
    const TouchedHolder wall = MakeTouched(kTagMapTile, 9);
    fireball->OnContact(wall.get());
    EXPECT_NEAR(Area(*fireball), kPi * 0.875f, 1e-4f);
    // The mission's clock spaces the wear: 0.1 is within a fifth of a second of the first touch,
    // 0.3 is past it.
    m_Mission.m_Time = 0.1;
    fireball->OnContact(wall.get());
    EXPECT_NEAR(Area(*fireball), kPi * 0.875f, 1e-4f) << "too soon";
    m_Mission.m_Time = 0.3;
    fireball->OnContact(wall.get());
    EXPECT_NEAR(Area(*fireball), kPi * 0.75f, 1e-4f);
}

TEST_F(ProjectileFireballTest, AWallEndsAFireballThatWouldKeepLessThanItsLeastArea)
{
    // Starts at 0.04 pi; losing an eighth would leave 0.035 pi, which is expected to be under the
    // least area.
    ProjectileHolder fireball = MakeFireball(0.2f, 1);
    const TouchedHolder wall = MakeTouched(kTagMapTile, 9);
    fireball->OnContact(wall.get());
    EXPECT_FALSE(fireball->Update(0.01f));
}

TEST_F(ProjectileFireballTest, ATinyFireballEndsOnAnyContactAndShrinksInItsLastSecond)
{
    ProjectileHolder tiny = MakeFireball(0.005f, 1);
    ProjectileHolder other = MakeFireball(0.004f, 2);
    tiny->OnContact(other.get());
    EXPECT_FALSE(tiny->Update(0.01f));

    ProjectileHolder fading = MakeFireball(1.0f, 3);
    // The step takes the age to 9.5 of a life of 10. Size follows the time left within the last
    // second, so 1.0 becomes 0.5.
    fading->SetAge(9.0f);
    ASSERT_TRUE(fading->Update(0.5f));
    EXPECT_NEAR(fading->GetSize1(), 0.5f, 1e-5f);
}
} // namespace

namespace
{

TEST_F(ProjectileFireballTest, EveryFireballContactOffTheAuthorityIsReportedByItsId)
{
    struct SRow
    {
        const char* m_Name;
        bool m_Authority;
        int32_t m_Type;
        uint32_t m_OtherTag;
        std::vector<uint32_t> m_Reported;
    };
    const SRow rows[] = {
        {"a fireball touching a wall off the host", false, kWeaponFireball, kTagMapTile, {7}},
        {"a fireball touching an item, which it ignores", false, kWeaponFireball, kTagItem, {7}},
        {"where the world is decided, nothing", true, kWeaponFireball, kTagMapTile, {}},
        {"a bullet, nothing", false, kWeaponBullet, kTagMapTile, {}},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        m_Mission.m_Authority = row.m_Authority;
        m_Mission.m_FireballContacts.clear();
        SShotSpec spec = MakeSpec(row.m_Type);
        // The shot is 7 and the touched object 9, so a report naming the wrong side would show up.
        spec.m_Number = 7;
        const ProjectileHolder shot = MakeProjectile(spec);
        const TouchedHolder other = MakeTouched(row.m_OtherTag, 9, {0.5f, 0.0f, 0.0f});
        shot->OnContact(other.get());
        EXPECT_EQ(m_Mission.m_FireballContacts, row.m_Reported);
    }
}

} // namespace
