#pragma once

#include "Physics/Body.h"
#include "Physics/CollisionEvent.h"
#include "Physics/EventHandler.h"

#include <algorithm>
#include <vector>

namespace PhysicsTest
{

// Records the collision events of the bodies it is registered with. Events between different bodies come
// in the order of object addresses, so questions are asked per body, never about the order.
class CollisionLog final : public Corvath::CEventHandler<Corvath::CCollisionEvent>
{
public:
    struct Record
    {
        Corvath::CBody* body;
        Corvath::CBody* other;
        Corvath::ContactPair* pair;
    };

    void OnEvent(const Corvath::CCollisionEvent& event) override
    {
        m_Records.push_back({event.m_Body, event.m_Other, event.m_Pair});
    }

    long Count(const Corvath::CBody& body, const Corvath::CBody& other) const
    {
        return std::count_if(m_Records.begin(), m_Records.end(),
                             [&](const Record& record)
                             { return record.body == &body && record.other == &other; });
    }

    long CountFor(const Corvath::CBody& body) const
    {
        return std::count_if(m_Records.begin(), m_Records.end(),
                             [&](const Record& record) { return record.body == &body; });
    }

    const std::vector<Record>& Records() const { return m_Records; }
    void Clear() { m_Records.clear(); }

private:
    std::vector<Record> m_Records;
};

} // namespace PhysicsTest
