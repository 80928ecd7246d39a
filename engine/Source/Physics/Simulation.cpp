#include "Physics/Simulation.h"

#include "IslandSolver.h"
#include "Physics/Body.h"
#include "Physics/Collision/ContactPair.h"
#include "Physics/Collision/PairPool.h"
#include "Physics/Collision/PairPrefetch.h"
#include "Physics/Collision/Space/CollisionSpace.h"
#include "Physics/Contact.h"
#include "Physics/ContactMaterial.h"
#include "Physics/ContactPool.h"
#include "Physics/ForceGenerator.h"
#include "Physics/Island.h"
#include "Physics/IslandPool.h"
#include "Physics/Joint.h"
#include "Toolbox/Panic.h"

#include <algorithm>

namespace Corvath
{

namespace
{

#ifdef QT_CHECK_PHYSICS_STEPS
constexpr bool kCheckEveryStep = true;
#else
constexpr bool kCheckEveryStep = false;
#endif

// A pair whose shapes' reaches meet without a contact is linked to neither body: the leaving body's shapes
// are taken out of it here, as Detach does for the pairs it reaches through its contacts, so that the next
// search does not read them once the body is deleted.
void ForgetShapesOf(const CBody& body, const ContactMap& map)
{
    for (ContactPair* const pair : map.Pairs())
    {
        for (const IShape* const shape : body.GetShapes())
        {
            if (pair->m_FirstShape == shape)
            {
                pair->m_FirstShape = nullptr;
            }
            if (pair->m_SecondShape == shape)
            {
                pair->m_SecondShape = nullptr;
            }
        }
    }
}

// How far ahead the walks over an island's contacts and bodies, which lie anywhere in memory, ask for them.
constexpr uint32_t kContactsAhead = 8;
constexpr uint32_t kBodiesAhead = 4;

// A walk over the bodies asks for each body, its shape list, its shapes and their space lists, which lie
// anywhere in memory, some bodies ahead, one step of the chain at a time.
[[gnu::always_inline]] inline void PrefetchBodiesAhead(const PtrArray<CBody>& bodies, uint32_t index)
{
    constexpr uint32_t kBodyAhead = 16;
    constexpr uint32_t kShapeListAhead = 8;
    constexpr uint32_t kShapesAhead = 4;
    constexpr uint32_t kSpaceListsAhead = 2;
    const uint32_t count = bodies.Count();
    if (index + kBodyAhead < count)
    {
        PrefetchBytes(bodies[index + kBodyAhead], sizeof(CBody));
    }
    if (index + kShapeListAhead < count)
    {
        __builtin_prefetch(bodies[index + kShapeListAhead]->GetShapes().begin());
    }
    if (index + kShapesAhead < count)
    {
        for (const IShape* const shape : bodies[index + kShapesAhead]->GetShapes())
        {
            PrefetchBytes(shape, sizeof(CBoxShape));
        }
    }
    if (index + kSpaceListsAhead < count)
    {
        for (IShape* const shape : bodies[index + kSpaceListsAhead]->GetShapes())
        {
            __builtin_prefetch(shape->GetSpaces().begin());
        }
    }
}

} // namespace

CSimulation::CSimulation() : m_Solver(std::make_unique<IslandSolver>())
{
}

CSimulation::~CSimulation()
{
    Clear();
}

void CSimulation::Step(float dt)
{
    BeginStep();
    ApplyForceGenerators(dt);
    UpdateBroadPhase();
    GenerateContacts();
    BuildIslands();
    SolveVelocities(dt);
    IntegrateBodies(dt);
    CorrectPositions(dt);
    SendCollisionEvents();
    if constexpr (kCheckEveryStep)
    {
        if (const char* const fault = FindBrokenLink())
        {
            Panic(__LINE__, "Source/Physics/Simulation", "FindBrokenLink() == nullptr", fault);
        }
    }
}

void CSimulation::AddBody(CBody* body)
{
    body->SetInSimulation(true);
    (body->IsDynamic() ? m_DynamicBodies : m_StaticBodies).Append(body);
    if (body->AreShapesStale())
    {
        body->UpdateShapes();
    }
    for (ICollisionSpace* const space : m_CollisionSpaces)
    {
        for (IShape* const shape : body->GetShapes())
        {
            if (space->Contains(*shape))
            {
                space->AddShape(*shape);
            }
        }
    }
}

void CSimulation::RemoveBody(CBody* body)
{
    body->SetInSimulation(false);
    if (!(body->IsDynamic() ? m_DynamicBodies : m_StaticBodies).RemoveKeepingOrder(body))
    {
        return;
    }
    m_PairsLostBodies = true;
    while (!body->GetIslands().IsEmpty())
    {
        Island* const island = body->GetIslands().Last();
        island->m_Bodies.Remove(body);
        island->m_Rebuild = true;
        body->RemoveIsland(island);
    }
    for (ICollisionSpace* const space : m_CollisionSpaces)
    {
        for (IShape* const shape : body->GetShapes())
        {
            space->RemoveShape(*shape);
        }
    }
    body->Detach();
    ForgetShapesOf(*body, m_ContactMap);
}

void CSimulation::AddConstraint(IJoint* joint)
{
    if (joint == nullptr)
    {
        return;
    }
    for (CBody* const body : {joint->GetFirstBody(), joint->GetSecondBody()})
    {
        if (body != nullptr)
        {
            body->AddConstraint(joint);
        }
    }
    m_Joints.Append(joint);
}

void CSimulation::RemoveConstraint(IJoint* joint)
{
    if (joint == nullptr || !m_Joints.Contains(joint))
    {
        return;
    }
    for (CBody* const body : {joint->GetFirstBody(), joint->GetSecondBody()})
    {
        if (body != nullptr)
        {
            body->RemoveConstraint(joint);
        }
    }
    m_Joints.RemoveKeepingOrder(joint);
    joint->AskForPairSearch();
    if (Island* const island = joint->GetIsland())
    {
        island->m_Joints.Remove(joint);
        island->m_Rebuild = true;
        joint->SetIsland(nullptr);
    }
}

void CSimulation::AddCollisionSpace(ICollisionSpace* space)
{
    m_CollisionSpaces.Append(space);
}

void CSimulation::DeleteCollisionSpaces()
{
    for (ICollisionSpace* const space : m_CollisionSpaces)
    {
        delete space;
    }
    m_CollisionSpaces.Clear();
}

void CSimulation::AddForceGenerator(IForceGenerator* generator)
{
    m_ForceGenerators.Append(generator);
}

void CSimulation::RemoveForceGenerator(IForceGenerator* generator)
{
    m_ForceGenerators.RemoveKeepingOrder(generator);
}

void CSimulation::Clear()
{
    for (Island* const island : m_Islands)
    {
        Dissolve(island, true);
    }
    m_Islands.Clear();
    m_Joints.Clear();
    for (ContactPair* const pair : m_ContactMap.Pairs())
    {
        ReleasePair(pair);
    }
    m_ContactMap.Clear();
    for (PtrArray<CBody>* const bodies : {&m_DynamicBodies, &m_StaticBodies})
    {
        for (CBody* const body : *bodies)
        {
            // Shapes left in the spaces would still find pairs in a later step, for bodies nobody solves.
            for (ICollisionSpace* const space : m_CollisionSpaces)
            {
                for (IShape* const shape : body->GetShapes())
                {
                    space->RemoveShape(*shape);
                }
            }
            body->Detach();
        }
        bodies->Clear();
    }
    FreeIslandPool();
    FreeContactPool();
    FreePairPool();
}

namespace
{

// What dissolving an island does to one of its bodies, besides forgetting whom it heard of.
void LeaveIsland(CBody& body, Island* island, bool forgetContacts)
{
    body.RemoveIsland(island);
    if (forgetContacts)
    {
        // A dynamic body's contacts all belong to its one island; a static body's may belong to others.
        if (body.IsDynamic())
        {
            body.ClearContacts();
        }
        else
        {
            body.RemoveContactsOfIsland(island);
        }
    }
}

} // namespace

bool CSimulation::StaysAsleep(Island& island)
{
    const PtrArray<CBody>& bodies = island.m_Bodies;
    // The bodies from this one on leave the island as the walk meets them, the ones before it after.
    uint32_t firstMoved = bodies.Count();
    for (uint32_t i = 0; i < bodies.Count(); ++i)
    {
        if (i + kBodiesAhead < bodies.Count())
        {
            bodies[i + kBodiesAhead]->PrefetchLinks();
        }
        // The shapes of a body that moved are placed anew here.
        PrefetchBodiesAhead(bodies, i);
        CBody* const body = bodies[i];
        body->ClearNotified();
        if (body->IsDynamic() && body->HasMoved())
        {
            if (body->AreShapesStale())
            {
                body->UpdateShapes();
            }
            firstMoved = std::min(firstMoved, i);
        }
        if (firstMoved != bodies.Count())
        {
            LeaveIsland(*body, &island, true);
        }
    }
    if (firstMoved == bodies.Count())
    {
        island.m_Asleep = true;
        return true;
    }
    for (uint32_t i = 0; i < firstMoved; ++i)
    {
        LeaveIsland(*bodies[i], &island, true);
    }
    ReleaseLinks(&island);
    return false;
}

void CSimulation::Dissolve(Island* island, bool forgetContacts)
{
    const PtrArray<CBody>& bodies = island->m_Bodies;
    for (uint32_t i = 0; i < bodies.Count(); ++i)
    {
        if (i + kBodiesAhead < bodies.Count())
        {
            bodies[i + kBodiesAhead]->PrefetchLinks();
        }
        CBody* const body = bodies[i];
        body->ClearNotified();
        LeaveIsland(*body, island, forgetContacts);
    }
    ReleaseLinks(island);
}

void CSimulation::ReleaseLinks(Island* island)
{
    for (ContactPair* const pair : island->m_Pairs)
    {
        pair->m_InIsland = false;
    }
    const PtrArray<Contact>& contacts = island->m_Contacts;
    for (uint32_t i = 0; i < contacts.Count(); ++i)
    {
        // The contacts lie anywhere in memory: they are asked for some steps ahead.
        if (i + kContactsAhead < contacts.Count())
        {
            PrefetchContact(contacts[i + kContactsAhead]);
        }
        contacts[i]->m_Island = nullptr;
    }
    for (IJoint* const joint : island->m_Joints)
    {
        joint->SetIsland(nullptr);
    }
    island->m_Bodies.Clear();
    island->m_Pairs.Clear();
    island->m_Contacts.Clear();
    island->m_Joints.Clear();
    island->m_Rebuild = false;
    island->m_Asleep = false;
    ReleaseIsland(island);
}

void CSimulation::BeginStep()
{
    uint32_t kept = 0;
    for (Island* const island : m_Islands)
    {
        if (island->m_Rebuild)
        {
            Dissolve(island, true);
        }
        else if (StaysAsleep(*island))
        {
            m_Islands[kept++] = island;
        }
    }
    m_Islands.Truncate(kept);

    // A pair that lost a body to RemoveBody goes; the others wait for the pair search to meet them again.
    if (m_PairsLostBodies)
    {
        m_ContactMap.RemoveWhere([](const ContactPair& pair)
                                 { return pair.m_FirstShape == nullptr || pair.m_SecondShape == nullptr; },
                                 &ReleasePair);
        m_PairsLostBodies = false;
    }
    m_ContactMap.BeginSearchRound();
}

void CSimulation::ApplyForceGenerators(float dt)
{
    for (IForceGenerator* const generator : m_ForceGenerators)
    {
        for (CBody* const body : m_DynamicBodies)
        {
            generator->Apply(*body, dt);
        }
    }
}

void CSimulation::UpdateBroadPhase()
{
    for (ICollisionSpace* const space : m_CollisionSpaces)
    {
        for (uint32_t i = 0; i < m_DynamicBodies.Count(); ++i)
        {
            PrefetchBodiesAhead(m_DynamicBodies, i);
            CBody* const body = m_DynamicBodies[i];
            if (!body->HasMoved())
            {
                continue;
            }
            if (body->AreShapesStale())
            {
                body->UpdateShapes();
            }
            for (IShape* const shape : body->GetShapes())
            {
                const bool belongs = space->Contains(*shape);
                const bool registered = shape->GetSpaces().Contains(space);
                if (belongs && !registered)
                {
                    space->AddShape(*shape);
                }
                else if (!belongs && registered)
                {
                    space->RemoveShape(*shape);
                }
            }
        }
        space->Update();
    }
}

namespace
{

// Pairs of sleeping islands kept their contacts; of the others, those the pair search did not meet again
// are over: their bounds parted, or their shapes no longer may collide.
bool IsOver(const ContactPair& pair, uint32_t round)
{
    return !pair.m_InIsland && pair.m_LastMet != round;
}

} // namespace

void CSimulation::GenerateContacts()
{
    for (ICollisionSpace* const space : m_CollisionSpaces)
    {
        space->GeneratePairs(m_ContactMap);
    }
    // The pairs that raise this step's collision events are noted on the walk that mixes the materials:
    // nothing changes their contacts or the bodies' handlers before the events go out. The same walk counts
    // the pairs that are over, which are let go after it only when there are any.
    m_EventPairs.Clear();
    const uint32_t round = m_ContactMap.GetSearchRound();
    uint32_t over = 0;
    const PtrArray<ContactPair>& pairs = m_ContactMap.Pairs();
    for (uint32_t i = 0; i < pairs.Count(); ++i)
    {
        PrefetchPairsAhead(pairs, i, kResultsLookAhead);
        ContactPair* const pair = pairs[i];
        if (IsOver(*pair, round))
        {
            ++over;
        }
        else if (!pair->m_Contacts.IsEmpty())
        {
            MixMaterial(*pair);
            if (pair->m_FirstShape->GetBody()->HasHandlers() || pair->m_SecondShape->GetBody()->HasHandlers())
            {
                m_EventPairs.Append(pair);
            }
        }
    }
    if (over != 0)
    {
        ReleasePairsNotFound();
    }
}

void CSimulation::ReleasePairsNotFound()
{
    m_ContactMap.RemoveWhere([round = m_ContactMap.GetSearchRound()](const ContactPair& pair)
                             { return IsOver(pair, round); },
                             &ReleasePair);
}

void CSimulation::BuildIslands()
{
    uint32_t kept = 0;
    for (Island* const island : m_Islands)
    {
        if (island->m_Rebuild)
        {
            // The step's new contacts stay on the bodies for the islands built below.
            Dissolve(island, false);
        }
        else
        {
            m_Islands[kept++] = island;
        }
    }
    m_Islands.Truncate(kept);

    for (CBody* const body : m_DynamicBodies)
    {
        if (body->GetIslands().IsEmpty())
        {
            Island* const island = TakeIsland();
            GrowIsland(*island, body);
            m_Islands.Append(island);
        }
    }
}

namespace
{

void PrefetchLinksOf(const Contact& contact)
{
    __builtin_prefetch(contact.m_Pair);
    for (const CBody* const body : {contact.m_FirstBody, contact.m_SecondBody})
    {
        if (body != nullptr)
        {
            body->PrefetchLinks();
        }
    }
}

} // namespace

// Depth-first over contacts and joints. Static bodies join the island but do not lead further.
void CSimulation::GrowIsland(Island& island, CBody* start)
{
    m_SearchStack.Clear();
    m_SearchStack.Append(start);
    while (!m_SearchStack.IsEmpty())
    {
        CBody* const body = m_SearchStack.PopLast();
        if (!body->GetIslands().IsEmpty())
        {
            if (body->IsDynamic())
            {
                if (body->GetIslands()[0] != &island)
                {
                    Panic(215, "Source/Physics/Simulation", "body->GetIslands()[0] == &island",
                          "A dynamic body was met in a second island");
                }
                continue;
            }
            if (body->GetIslands().Contains(&island))
            {
                continue;
            }
        }
        const uint32_t place = island.m_Bodies.Count();
        island.m_Bodies.Append(body);
        body->AddIsland(&island);
        if (!body->IsDynamic())
        {
            continue;
        }
        // The contacts lie apart in memory: all of them are asked for at once rather than one by one, and
        // the pair and the bodies of each a little before they are read.
        const PtrArray<Contact>& contacts = body->GetContacts();
        for (const Contact* const contact : contacts)
        {
            PrefetchContact(contact);
        }
        for (uint32_t i = 0; i < contacts.Count(); ++i)
        {
            Contact* const contact = contacts[i];
            if (i + 1 < contacts.Count())
            {
                PrefetchLinksOf(*contacts[i + 1]);
            }
            // The other body, when it is dynamic, notes its own place when the walk reaches it.
            const bool first = contact->m_FirstBody == body;
            if (contact->m_Island != nullptr)
            {
                (first ? contact->m_FirstPlace : contact->m_SecondPlace) = place;
                continue;
            }
            contact->m_FirstPlace = first ? place : Contact::kNotNoted;
            contact->m_SecondPlace = first ? Contact::kNotNoted : place;
            island.m_Contacts.Append(contact);
            contact->m_Island = &island;
            if (!contact->m_Pair->m_InIsland)
            {
                island.m_Pairs.Append(contact->m_Pair);
                contact->m_Pair->m_InIsland = true;
            }
            // The body itself is in the island already.
            m_SearchStack.Append(first ? contact->m_SecondBody : contact->m_FirstBody);
        }
        for (IJoint* const joint : body->GetJoints())
        {
            if (joint->GetIsland() != nullptr)
            {
                continue;
            }
            island.m_Joints.Append(joint);
            joint->SetIsland(&island);
            for (CBody* const jointBody : {joint->GetFirstBody(), joint->GetSecondBody()})
            {
                if (jointBody != nullptr && jointBody != body && jointBody->IsInSimulation())
                {
                    m_SearchStack.Append(jointBody);
                }
            }
        }
    }
}

void CSimulation::SolveVelocities(float dt)
{
    m_Solver->SolveVelocities(m_Islands, m_Iterations, dt);
}

void CSimulation::IntegrateBodies(float dt)
{
    constexpr uint32_t kAhead = 8;
    for (uint32_t i = 0; i < m_DynamicBodies.Count(); ++i)
    {
        if (i + kAhead < m_DynamicBodies.Count())
        {
            PrefetchBytes(m_DynamicBodies[i + kAhead], sizeof(CBody));
        }
        m_DynamicBodies[i]->Integrate(dt);
    }
}

void CSimulation::CorrectPositions(float dt)
{
    if (m_PositionCorrection && m_Iterations != 0)
    {
        m_Solver->CorrectPositions(m_Iterations, dt);
    }
}

namespace
{

bool BodiesOf(const ContactPair& pair, CBody*& first, CBody*& second)
{
    first = pair.m_FirstShape != nullptr ? pair.m_FirstShape->GetBody() : nullptr;
    second = pair.m_SecondShape != nullptr ? pair.m_SecondShape->GetBody() : nullptr;
    return first != nullptr && second != nullptr;
}

} // namespace

// Each body hears once per step about each other body it touches, however many pairs the two share. Only
// pairs of bodies with handlers can raise events (noted while the contacts were made); those are taken in
// key order.
void CSimulation::SendCollisionEvents()
{
    std::sort(m_EventPairs.begin(), m_EventPairs.end(), PairKeyLess);
    for (ContactPair* const pair : m_EventPairs)
    {
        CBody* first = nullptr;
        CBody* second = nullptr;
        if (BodiesOf(*pair, first, second))
        {
            first->NotifyCollision(second, pair);
        }
        if (BodiesOf(*pair, first, second))
        {
            second->NotifyCollision(first, pair);
        }
    }
}

} // namespace Corvath
