#include "Physics/Collision/ContactMap.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Contact.h"
#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{

using Corvath::ContactMap;
using Corvath::ContactPair;
using PhysicsTest::BodyPtr;

struct RemovalCase
{
    const char* name;
    // Which of the pairs, by the order they were inserted in, are taken out.
    bool (*drop)(uint32_t index);
};

std::ostream& operator<<(std::ostream& out, const RemovalCase& c)
{
    return out << c.name;
}

// 128 pairs of shapes of 17 bodies: the table is then half full, where runs of probed slots are longest.
class ContactMapRemoval : public testing::TestWithParam<RemovalCase>
{
protected:
    ContactMapRemoval()
    {
        for (int i = 0; i < 17; ++i)
        {
            m_Bodies.push_back(PhysicsTest::MakeCircle({static_cast<float>(i), 0, 0}, 0.5f));
        }
        for (uint32_t i = 0; i < m_Bodies.size() && m_Pairs.size() < 128; ++i)
        {
            for (uint32_t j = i + 1; j < m_Bodies.size() && m_Pairs.size() < 128; ++j)
            {
                Corvath::IShape* a = m_Bodies[i]->GetShapes()[0];
                Corvath::IShape* b = m_Bodies[j]->GetShapes()[0];
                ContactPair& pair = m_Pairs.emplace_back();
                pair.m_FirstShape = Corvath::MadeBefore(*a, *b) ? a : b;
                pair.m_SecondShape = Corvath::MadeBefore(*a, *b) ? b : a;
            }
        }
        for (ContactPair& pair : m_Pairs)
        {
            m_Map.Insert(&pair);
        }
    }

    uint32_t IndexOf(const ContactPair& pair) const { return static_cast<uint32_t>(&pair - m_Pairs.data()); }

    std::vector<BodyPtr> m_Bodies;
    // Complete before the first insertion: the map holds pointers into it.
    std::vector<ContactPair> m_Pairs;
    ContactMap m_Map;
};

TEST_P(ContactMapRemoval, KeepsFindingTheRestInTheirOrder)
{
    std::vector<uint32_t> released;
    m_Map.RemoveWhere([&](const ContactPair& pair) { return GetParam().drop(IndexOf(pair)); },
                      [&](ContactPair* pair) { released.push_back(IndexOf(*pair)); });

    std::vector<uint32_t> expectedKept;
    std::vector<uint32_t> expectedReleased;
    for (uint32_t i = 0; i < m_Pairs.size(); ++i)
    {
        (GetParam().drop(i) ? expectedReleased : expectedKept).push_back(i);
    }
    EXPECT_EQ(released, expectedReleased);
    std::vector<uint32_t> kept;
    for (const ContactPair* const pair : m_Map.Pairs())
    {
        kept.push_back(IndexOf(*pair));
    }
    EXPECT_EQ(kept, expectedKept);
    for (uint32_t i = 0; i < m_Pairs.size(); ++i)
    {
        const ContactPair* const found = m_Map.Find(m_Pairs[i].m_FirstShape, m_Pairs[i].m_SecondShape);
        EXPECT_EQ(found, GetParam().drop(i) ? nullptr : &m_Pairs[i]) << "pair " << i;
    }

    // The slots freed take the pairs again.
    for (const uint32_t i : expectedReleased)
    {
        m_Map.Insert(&m_Pairs[i]);
    }
    for (ContactPair& pair : m_Pairs)
    {
        EXPECT_EQ(m_Map.Find(pair.m_FirstShape, pair.m_SecondShape), &pair) << "pair " << IndexOf(pair);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactMapRemoval,
                         testing::Values(RemovalCase{"None", [](uint32_t) { return false; }},
                                         RemovalCase{"All", [](uint32_t) { return true; }},
                                         RemovalCase{"EveryOther", [](uint32_t i) { return i % 2 == 0; }},
                                         RemovalCase{"EveryThird", [](uint32_t i) { return i % 3 == 1; }},
                                         RemovalCase{"FirstHalf", [](uint32_t i) { return i < 64; }},
                                         RemovalCase{"LastOne", [](uint32_t i) { return i == 127; }},
                                         RemovalCase{"AllButOne", [](uint32_t i) { return i != 77; }}),
                         [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

// A pair holds its shapes in the order they were made, wherever the allocator put them, so that a scene
// steps alike whatever the process did before it. Boxes made and let go first leave memory that the next
// ones take; let go in one order or the other, they place the floor's shape above or below the box's.
class PairOrder : public testing::TestWithParam<bool>
{
};

TEST_P(PairOrder, IsTheOrderTheShapesWereMade)
{
    const bool freedLastFirst = GetParam();
    std::vector<BodyPtr> earlier;
    earlier.push_back(PhysicsTest::MakeBox({0, 0, 0}, 1, 1));
    earlier.push_back(PhysicsTest::MakeBox({0, 0, 0}, 1, 1));
    if (freedLastFirst)
    {
        earlier.pop_back();
    }
    earlier.clear();

    PhysicsTest::Scene scene;
    Corvath::CBody& floor = scene.Add(PhysicsTest::MakeBox({0, -1, 0}, 10, 2, {.dynamic = false}));
    Corvath::CBody& box = scene.Add(PhysicsTest::MakeBox({0, 0.45f, 0}, 1, 1));
    scene.Simulation().Step(1.0f / 60.0f);
    ASSERT_FALSE(box.GetContacts().IsEmpty());
    for (const Corvath::Contact* const contact : box.GetContacts())
    {
        EXPECT_EQ(contact->m_Pair->m_FirstShape, floor.GetShapes()[0]);
        EXPECT_EQ(contact->m_Pair->m_SecondShape, box.GetShapes()[0]);
        EXPECT_EQ(contact->m_FirstBody, &floor);
        EXPECT_NEAR(contact->m_Normal.y, 1.0f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(FreedMemory, PairOrder, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "LetGoLastFirst" : "LetGoFirstFirst"; });

} // namespace
