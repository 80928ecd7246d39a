#pragma once

#include "Physics/Collision/ContactMap.h"
#include "Toolbox/PtrArray.h"

#include <cstdint>
#include <memory>

namespace Corvath
{

class CBody;
class ICollisionSpace;
class IForceGenerator;
class IJoint;
class IslandSolver;
struct ContactPair;
struct Island;

// One physics world: bodies, joints and collision spaces, advanced by Step. Bodies that touch or are joined
// form islands solved one after the other; an island in which nothing moved keeps its pairs and contacts
// into the next step without a pair search, and the pairs of moving bodies live on while their bounds meet.
// Collision events go to the bodies' handlers at the end of each step; handlers must not add, remove or
// delete bodies or change shapes during Step. Main thread only.
class CSimulation
{
public:
    CSimulation();
    CSimulation(const CSimulation&) = delete;
    CSimulation& operator=(const CSimulation&) = delete;
    // Clears; the collision spaces are deleted only by DeleteCollisionSpaces.
    virtual ~CSimulation();

    void Step(float dt);

    // Not owned. A body is added once.
    void AddBody(CBody* body);
    // Nothing more than clearing its flag when the body is not listed.
    void RemoveBody(CBody* body);
    // Not owned; null is ignored.
    void AddConstraint(IJoint* joint);
    void RemoveConstraint(IJoint* joint);
    // Owned from now on.
    void AddCollisionSpace(ICollisionSpace* space);
    void DeleteCollisionSpaces();
    // Not owned.
    void AddForceGenerator(IForceGenerator* generator);
    void RemoveForceGenerator(IForceGenerator* generator);
    // Lets go of every body, joint, pair and island, takes the bodies' shapes out of the spaces and frees
    // the shared pools. Bodies keep their flag; the owner deletes them and then the spaces.
    void Clear();

    uint32_t GetIterations() const { return m_Iterations; }
    void SetIterations(uint32_t iterations) { m_Iterations = iterations; }
    bool GetPositionCorrection() const { return m_PositionCorrection; }
    void SetPositionCorrection(bool enabled) { m_PositionCorrection = enabled; }

    const PtrArray<CBody>& GetDynamicBodies() const { return m_DynamicBodies; }
    const PtrArray<CBody>& GetStaticBodies() const { return m_StaticBodies; }
    const PtrArray<IJoint>& GetJoints() const { return m_Joints; }
    const PtrArray<Island>& GetIslands() const { return m_Islands; }
    // The pairs of the last step.
    const ContactMap& GetContactMap() const { return m_ContactMap; }

    // What is wrong between steps with the links of islands, pairs, contacts and bodies, or null when
    // they all agree. Sanitizer builds check it at the end of every step.
    const char* FindBrokenLink() const;

private:
    void BeginStep();
    void ApplyForceGenerators(float dt);
    void UpdateBroadPhase();
    void GenerateContacts();
    void ReleasePairsNotFound();
    void BuildIslands();
    void GrowIsland(Island& island, CBody* start);
    void SolveVelocities(float dt);
    void IntegrateBodies(float dt);
    void CorrectPositions(float dt);
    void SendCollisionEvents();

    // Refreshes the shapes of moved bodies on the way; true when no dynamic body moved. Any other island is
    // dissolved on the same walk over its bodies, in the full form.
    static bool StaysAsleep(Island& island);
    // Returns the island to the pool. The full form also makes its bodies forget its contacts.
    static void Dissolve(Island* island, bool forgetContacts);
    // The rest of dissolving, once every body has left the island.
    static void ReleaseLinks(Island* island);

    PtrArray<IForceGenerator> m_ForceGenerators;
    PtrArray<ICollisionSpace> m_CollisionSpaces;
    PtrArray<CBody> m_StaticBodies;
    PtrArray<CBody> m_DynamicBodies;
    PtrArray<IJoint> m_Joints;
    // Pairs live on from step to step while their shapes' bounds meet.
    ContactMap m_ContactMap;
    // RemoveBody left pairs without a shape since the last step.
    bool m_PairsLostBodies = false;
    PtrArray<Island> m_Islands;
    uint32_t m_Iterations = 10;
    bool m_PositionCorrection = true;
    // Kept between steps so that a running simulation does not allocate.
    PtrArray<CBody> m_SearchStack;
    std::unique_ptr<IslandSolver> m_Solver;
    PtrArray<ContactPair> m_EventPairs;
};

} // namespace Corvath
