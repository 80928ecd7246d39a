/*
 * Checks how a game registers, finds, creates and removes its objects, and how it searches for the
 * closest one. Probes with simple bodies stand in for real objects and enter through AddObject,
 * SpawnObject, which clones a template, or CreateObject, which asks a factory. Objects are
 * reference counted: a test's Held pointer owns one reference, the game's registration another and
 * its removal queue a third, and many checks read that count. The game also follows its objects'
 * events, moving them between sets by activity, activation mode and ghosting, so the order of
 * AddObject and SetActive matters.
 */
#include "TestGame.h"

#include "Core/NetworkAuthority.h"
#include "Core/ObjectFactory.h"

#include "GameObject/MatterObject.h"
#include "GameObject/NetworkMatterObject.h"
#include "GameObject/ObjectTypeTags.h"
#include "GameObject/SupportObject.h"

#include "Physics/Body.h"
#include "Physics/BodyDesc.h"
#include "Physics/ShapeDesc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
using GameTesting::CTestGame;
using GameTesting::SGameFixture;

Corvath::CBody* UnitCircleAt(const Corvath::Vector3& position)
{
    Corvath::SCircleShapeDesc circle;
    Corvath::SBodyDesc desc;
    desc.m_Position = position;
    // The description stores the address of the local circle, so the body has to be created before
    // this function returns.
    desc.m_Shapes.Append(&circle);
    return Corvath::CBody::Create(desc);
}

// A matter object of any kind with a unit circle body.
class CProbe : public IMatterObject
{
public:
    explicit CProbe(const uint32_t tag = kTagShip, const Corvath::Vector3& position = {}) : IMatterObject(tag)
    {
        SetBody(std::unique_ptr<Corvath::CBody>(UnitCircleAt(position)));
    }

    IGameObject* Clone() const override
    {
        // The constructor gives the clone a body of its own at the origin, and CopyFrom then
        // brings over the source's values. The result carries one reference, which belongs to the
        // caller.
        auto* const clone = new CProbe(GetTypeTag());
        clone->CopyFrom(*this);
        return clone;
    }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

// A matter object the network keeps in step.
class CNetworkProbe final : public INetworkMatterObject
{
public:
    CNetworkProbe() : INetworkMatterObject(kTagShip, 1)
    {
        SetBody(std::unique_ptr<Corvath::CBody>(UnitCircleAt({})));
    }

    IGameObject* Clone() const override
    {
        auto* const clone = new CNetworkProbe();
        clone->CopyFrom(*this);
        return clone;
    }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    bool WriteCreationRecord(uint8_t*, uint32_t) override { return true; }
    uint32_t GetKindCode() const override { return kNetKindShip; }
};

// An object without a body, as connectors are.
class CSupportProbe final : public ISupportObject
{
public:
    IGameObject* Clone() const override
    {
        auto* const clone = new CSupportProbe();
        clone->CopyFrom(*this);
        return clone;
    }
    Corvath::Vector3 GetPosition() const override { return {}; }
    void SetPosition(float, float, float, bool) override {}
    void Translate(float, float, float, bool) override {}
    float GetOrientation() const override { return 0.0f; }
    void SetOrientation(float, bool) override {}
    void Rotate(float, bool) override {}
    std::optional<Corvath::Vector3> GetVelocity() const override { return std::nullopt; }
    void SetVelocity(float, float, float) override {}
    std::optional<Corvath::Vector3> GetAngularVelocity() const override { return std::nullopt; }
    void SetAngularVelocity(float) override {}
    float GetScale() const override { return 1.0f; }
    void SetScale(float) override {}
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
};

// Objects are released, never deleted.
struct ReleaseObject
{
    void operator()(IGameObject* object) const { object->Release(); }
};
template <typename Object> using Held = std::unique_ptr<Object, ReleaseObject>;

template <typename Object = CProbe, typename... Arguments> Held<Object> Make(Arguments... arguments)
{
    // A new object starts with a count of 1, and the Held pointer takes over that reference
    // without adding one.
    return Held<Object>(new Object(arguments...));
}

// Registers a new probe under the id; the game holds the only reference.
CProbe* Register(CGame& game, const uint32_t id, const uint32_t tag = kTagShip,
                 const Corvath::Vector3& at = {})
{
    // The Held pointer gives up its reference on return, so the returned address is good only
    // while the object stays registered. A test that looks at an object after its removal must
    // hold it itself.
    const Held<CProbe> probe = Make<CProbe>(tag, at);
    probe->SetID(id);
    EXPECT_TRUE(game.AddObject(probe.get()));
    return probe.get();
}

class CFixedAuthority final : public INetworkAuthority
{
public:
    explicit CFixedAuthority(const bool authority) : m_Authority(authority) {}
    bool IsAuthority() const override { return m_Authority; }

private:
    bool m_Authority;
};

// Makes a probe for every definition and remembers which it was asked for.
class CProbeFactory final : public IObjectFactory
{
public:
    IGameObject* CreateObject(const uint32_t definitionId) override
    {
        m_Asked.push_back(definitionId);
        auto* const probe = new CProbe();
        probe->SetDefinitionId(definitionId);
        // The game takes over this one reference: the creation test finds a count of 1 once the
        // object is registered.
        return probe;
    }

    std::vector<uint32_t> m_Asked;
};

struct SNextIdCase
{
    std::vector<uint32_t> registered;
    std::vector<uint32_t> spawned; // 0 where the spawn is refused
};

TEST(GameObjectIds, NewObjectsTakeTheNextIdAfterTheLargestRegistered)
{
    // Without registered objects the ids start at 0x10000000. Otherwise they follow the largest
    // one, so 5 is followed by 6, and 5 with 0x10000010 by 0x10000011.
    const SNextIdCase cases[] = {
        {{}, {0x10000000, 0x10000001}},
        {{5, 0x10000010}, {0x10000011, 0x10000012}},
        {{5}, {6, 7}},
        {{0xFFFFFFFE}, {0xFFFFFFFF, 0, 1}}, // the id that wraps to 0 is refused, and the count goes on
    };
    for (const SNextIdCase& c : cases)
    {
        SGameFixture fixture;
        CTestGame game(fixture.Setup());
        for (const uint32_t id : c.registered)
        {
            Register(game, id);
        }
        const Held<CProbe> templateObject = Make();
        std::vector<uint32_t> spawned;
        for (size_t i = 0; i < c.spawned.size(); ++i)
        {
            // An id of 0 asks the game to choose one, which is why 0 can also stand for a refused
            // spawn in the results.
            const IGameObject* const object = game.SpawnObject(templateObject.get(), 0);
            spawned.push_back(object != nullptr ? object->GetID() : 0);
        }
        EXPECT_EQ(spawned, c.spawned);
    }
}

TEST(GameObjectIds, IdsOfPlayerSlotsGiveThePlayersShips)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    const Held<CProbe> ship = Make();
    // The ship is placed in its slot without being registered, so GetObject can find it only
    // through the slot.
    game.m_PlayerShips[1] = ship.get();
    CProbe* const registered = Register(game, 7);

    // The low byte is the slot: 0xFFFFFF01 gives slot 1, where the ship is. Slot 0 is empty, and
    // the ids ending in 05 and FF lead to no ship, so these give null.
    EXPECT_EQ(game.GetObject(0xFFFFFF01), ship.get());
    EXPECT_EQ(game.GetObject(0xFFFFFF00), nullptr);
    EXPECT_EQ(game.GetObject(0xFFFFFF05), nullptr);
    EXPECT_EQ(game.GetObject(0xFFFFFFFF), nullptr);
    EXPECT_EQ(game.GetObject(7), registered);
    EXPECT_EQ(game.GetObject(8), nullptr);
}

TEST(GameObjectLimit, TheTwoThousandAndFirstObjectIsRefused)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    CProbeFactory factory;
    game.SetObjectFactory(&factory);
    const Held<CProbe> templateObject = Make();
    for (size_t i = 0; i < CGame::kObjectLimit; ++i)
    {
        ASSERT_NE(game.SpawnObject(templateObject.get(), 0), nullptr) << i;
    }
    EXPECT_EQ(game.SpawnObject(templateObject.get(), 0), nullptr);
    // The limit also holds for an id given by the caller. For CreateObject, the factory must not
    // even be asked, since what it made would have nowhere to go.
    EXPECT_EQ(game.SpawnObject(templateObject.get(), 0x20000000), nullptr);
    EXPECT_EQ(game.CreateObject(0x01000001, 0), nullptr);
    EXPECT_TRUE(factory.m_Asked.empty());
    EXPECT_EQ(game.GetObjectCount(), 2000);

    // Removing one object makes room for exactly the kind of creation that was refused before.
    game.RemoveObject(game.GetObjectAt(0));
    EXPECT_NE(game.CreateObject(0x01000001, 0), nullptr);
}

TEST(GameObjectDuplicates, ARepeatedIdIsRefusedAndTheRegisteredObjectStays)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    const Held<CProbe> registered = Make();
    registered->SetID(7);
    ASSERT_TRUE(game.AddObject(registered.get()));
    // One reference is the test's and one the game's.
    EXPECT_EQ(registered->RefCount(), 2u);

    const Held<CProbe> templateObject = Make();
    EXPECT_EQ(game.SpawnObject(templateObject.get(), 7), nullptr);
    CProbeFactory factory;
    game.SetObjectFactory(&factory);
    EXPECT_EQ(game.CreateObject(0x01000002, 7), nullptr);
    // Adding the same object again is refused like any other repeated id. The checks below show
    // that this takes no further reference and leaves the object in its set once.
    EXPECT_FALSE(game.AddObject(registered.get()));

    EXPECT_EQ(game.GetObjectCount(), 1);
    EXPECT_EQ(game.GetObject(7), registered.get());
    EXPECT_EQ(registered->RefCount(), 2u);
    EXPECT_EQ(game.GetInactiveAutoObjects(), CGame::ObjectSet{registered.get()});

    // An object that only shares the id is not the registered one.
    const Held<CProbe> impostor = Make();
    impostor->SetID(7);
    // Removal compares the object itself and not just its id; otherwise the impostor would throw
    // out the registered object.
    EXPECT_FALSE(game.RemoveObject(impostor.get()));
    EXPECT_EQ(game.GetObject(7), registered.get());

    EXPECT_TRUE(game.RemoveObject(registered.get()));
    EXPECT_EQ(registered->RefCount(), 1u);
    EXPECT_EQ(game.GetObjectCount(), 0);
    EXPECT_TRUE(game.GetInactiveAutoObjects().empty());
    // Adding puts the body into the simulation, and removing takes it out, although the test still
    // holds the object.
    EXPECT_FALSE(registered->GetBody()->IsInSimulation());
    EXPECT_FALSE(game.RemoveObject(registered.get()));
}

// Once removed, an object no longer calls into the game, even after the game is gone (the sanitizer build
// catches a call into the deleted game).
TEST(GameObjectDuplicates, ARemovedObjectIsNoLongerFollowed)
{
    const Held<CProbe> object = Make();
    object->SetID(3);
    {
        SGameFixture fixture;
        CTestGame game(fixture.Setup());
        ASSERT_TRUE(game.AddObject(object.get()));
        // The refused second add must not make the game follow the object twice, or the single
        // removal below would leave one link behind.
        EXPECT_FALSE(game.AddObject(object.get()));
        game.RemoveObject(object.get());
        object->SetActive(true);
        EXPECT_TRUE(game.GetActiveAutoObjects().empty());
    }
    object->SetActive(false);
    object->SetGhost(1);
    EXPECT_EQ(object->RefCount(), 1u);
}

TEST(GameObjectLifetime, TheGameLetsGoOfItsObjectsWhenItEnds)
{
    const Held<CProbe> object = Make();
    object->SetID(3);
    {
        SGameFixture fixture;
        CTestGame game(fixture.Setup());
        ASSERT_TRUE(game.AddObject(object.get()));
        game.QueueRemoval(object.get());
        // The three references are the test's, the registration's and the removal queue's. The end
        // of the game has to give back the last two even though the removal pass never ran.
        EXPECT_EQ(object->RefCount(), 3u);
        EXPECT_TRUE(object->GetBody()->IsInSimulation());
    }
    EXPECT_EQ(object->RefCount(), 1u);
    EXPECT_FALSE(object->GetBody()->IsInSimulation());
    // The event now has no game to go to; a link left behind would call into a destroyed one.
    object->SetActive(true);
}

TEST(GameObjectCreation, DefinitionsAreMadeByTheFactoryWhereThisComputerDecides)
{
    SGameFixture fixture;
    SGameSetup setup = fixture.Setup();
    // This authority answers no, which makes the game a client.
    const CFixedAuthority client(false);
    setup.m_Network = &client;
    CTestGame game(setup);
    EXPECT_EQ(game.CreateObject(0x01000005, 40), nullptr); // no factory yet

    CProbeFactory factory;
    game.SetObjectFactory(&factory);
    // A client makes objects only under the ids the host gave them.
    EXPECT_EQ(game.CreateObject(0x01000005, 0), nullptr);
    IGameObject* const fromHost = game.CreateObject(0x01000006, 40);
    ASSERT_NE(fromHost, nullptr);
    EXPECT_EQ(fromHost->GetID(), 40u);
    EXPECT_EQ(fromHost->GetDefinitionId(), 0x01000006u);
    // The game adopted the factory's reference instead of adding its own, so the registration is
    // the only holder.
    EXPECT_EQ(fromHost->RefCount(), 1u);
    EXPECT_EQ(factory.m_Asked, (std::vector<uint32_t>{0x01000006}));

    // The refused creation still used its id.
    const CFixedAuthority host(true);
    SGameSetup hostSetup = fixture.Setup();
    hostSetup.m_Network = &host;
    CTestGame hosted(hostSetup);
    hosted.SetObjectFactory(&factory);
    EXPECT_EQ(hosted.CreateObject(0x01000005, 0)->GetID(), 0x10000000u);
    // The refused CreateObject took 0x10000000, so the next id is 0x10000001. The object
    // registered as 40 in between does not lower the count.
    EXPECT_EQ(game.SpawnObject(Make().get(), 0)->GetID(), 0x10000001u);
}

TEST(GameObjectCreation, OnlyTheDecidingComputerSpawnsNetworkedObjectsOfItsOwn)
{
    SGameFixture fixture;
    SGameSetup setup = fixture.Setup();
    const CFixedAuthority client(false);
    setup.m_Network = &client;
    CTestGame game(setup);
    const Held<CNetworkProbe> networked = Make<CNetworkProbe>();
    const Held<CProbe> local = Make();

    // A networked object without a given id would exist on this client alone, so the spawn is
    // refused. With the id 77 it is accepted, and the same number becomes its network id.
    EXPECT_EQ(game.SpawnObject(networked.get(), 0), nullptr);
    IGameObject* const given = game.SpawnObject(networked.get(), 77);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(static_cast<CNetworkProbe*>(given)->GetNetworkId(), 77u);
    IGameObject* const clone = game.SpawnObject(local.get(), 0);
    ASSERT_NE(clone, nullptr);
    // The id follows 77, the largest registered, so the refused spawn above used up none. A local
    // object may be spawned by a client with an id of its own choosing.
    EXPECT_EQ(clone->GetID(), 78u);
    EXPECT_EQ(game.SpawnObject(nullptr, 0), nullptr);
    EXPECT_EQ(game.CreateConnector(kTagSpringConnector), nullptr);
}

TEST(GameObjectSets, EventsMoveObjectsBetweenTheSets)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    CProbe* const automatic = Register(game, 1);
    const Held<CProbe> manualProbe = Make();
    manualProbe->SetID(2);
    // The activation mode and the ghost count are set before AddObject, so these objects go
    // straight into the matching set when they are registered.
    manualProbe->SetAutoActivation(false);
    game.AddObject(manualProbe.get());
    CProbe* const manual = manualProbe.get();
    const Held<CProbe> ghostProbe = Make();
    ghostProbe->SetID(3);
    ghostProbe->SetGhost(4);
    game.AddObject(ghostProbe.get());
    const Held<CSupportProbe> support = Make<CSupportProbe>();
    support->SetID(4);
    game.AddObject(support.get());

    using Set = CGame::ObjectSet;
    EXPECT_EQ(game.GetInactiveAutoObjects(), Set{automatic});
    EXPECT_EQ(game.GetInactiveManualObjects(), Set{manual});
    EXPECT_EQ(game.GetGhostedObjects(), Set{ghostProbe.get()});
    EXPECT_EQ(game.GetSupportObjects(), Set{support.get()});

    automatic->SetActive(true);
    manual->SetActive(true);
    // Support objects have one set whatever their activity, so this event must not move the
    // connector-like probe.
    support->SetActive(true);
    EXPECT_EQ(game.GetActiveAutoObjects(), Set{automatic});
    EXPECT_EQ(game.GetActiveManualObjects(), Set{manual});
    EXPECT_TRUE(game.GetInactiveAutoObjects().empty());
    EXPECT_EQ(game.GetSupportObjects(), Set{support.get()});

    // A ghost count above 0 takes the object out of the activity sets, and it returns when the
    // count is back at 0.
    automatic->AddGhost(1);
    EXPECT_EQ(game.GetGhostedObjects(), (Set{ghostProbe.get(), automatic}));
    EXPECT_TRUE(game.GetActiveAutoObjects().empty());
    automatic->SetActive(false); // ignored while ghosted
    EXPECT_EQ(game.GetGhostedObjects(), (Set{ghostProbe.get(), automatic}));
    // The activity set while ghosted picks the set on return: this probe was told to be inactive
    // and lands among the inactive ones, while ghostProbe, told to be active, goes to the active
    // ones.
    automatic->SubtractGhost(1);
    EXPECT_EQ(game.GetInactiveAutoObjects(), Set{automatic});

    ghostProbe->SetActive(true);
    ghostProbe->SetGhost(0);
    EXPECT_EQ(game.GetActiveAutoObjects(), Set{ghostProbe.get()});
    EXPECT_TRUE(game.GetGhostedObjects().empty());

    manual->SetActive(false);
    EXPECT_EQ(game.GetInactiveManualObjects(), Set{manual});
    EXPECT_TRUE(game.GetActiveManualObjects().empty());
}

TEST(GameObjectSets, ObjectsWaitingForRemovalAreHeldUntilThePass)
{
    SGameFixture fixture;
    CTestGame game(fixture.Setup());
    const Held<CProbe> object = Make();
    object->SetID(9);
    game.AddObject(object.get());
    game.QueueRemoval(object.get());
    // Queuing twice must count once: the expected 3 are the test's reference, the registration's
    // and a single one for the queue.
    game.QueueRemoval(object.get());
    EXPECT_TRUE(game.IsPendingRemoval(object.get()));
    EXPECT_EQ(object->RefCount(), 3u);

    // The pass unregisters the object and drops the queue's reference as well, which leaves the
    // test's alone.
    game.RemovePendingObjects();
    EXPECT_FALSE(game.IsPendingRemoval(object.get()));
    EXPECT_EQ(game.GetObject(9), nullptr);
    EXPECT_EQ(object->RefCount(), 1u);
}

struct SSuitabilityCase
{
    int32_t difficulty;
    int32_t players;
    std::vector<uint32_t> kept; // ids of the objects below that stay
};

TEST(GameObjectSuitability, ObjectsLeaveWhenTheirMasksMissTheDifficultyOrThePlayerCount)
{
    // id 1 everywhere; 2 only very easy; 3 only at hard and very hard; 4 only for one player; 5 for three or
    // four players.
    struct SObjectMasks
    {
        uint32_t id;
        uint32_t difficulty;
        uint32_t players;
    };
    // Bit n of a mask stands for level n+1 or for n+1 players. 0x18 therefore means levels 4 and
    // 5, and 0x0C three or four players.
    const SObjectMasks objects[] = {
        {1, 0xFFFFFFFF, 0xFFFFFFFF}, {2, 0x01, 0xFFFFFFFF}, {3, 0x18, 0xFFFFFFFF},
        {4, 0xFFFFFFFF, 0x01},       {5, 0xFFFFFFFF, 0x0C},
    };
    // At difficulty 4 with three players the bits are 0x08 and 0x04: object 2 misses the first,
    // object 4 misses the second, and 1, 3 and 5 stay.
    const SSuitabilityCase cases[] = {
        {1, 1, {1, 2, 4}},       {4, 3, {1, 3, 5}}, {5, 4, {1, 3, 5}}, {2, 2, {1}},
        {3, 0, {1, 4, 5}}, // no players counts as any number of them
        {0, 2, {1, 2, 3}}, // a difficulty outside 1 to 5 counts as every level
        {7, 0, {1, 2, 3, 4, 5}},
    };
    for (const SSuitabilityCase& c : cases)
    {
        SGameFixture fixture;
        SGameSetup setup = fixture.Setup();
        setup.m_Difficulty = c.difficulty;
        CTestGame game(setup);
        game.m_PlayerCount = c.players;
        for (const SObjectMasks& masks : objects)
        {
            CProbe* const probe = Register(game, masks.id);
            probe->SetDifficulty(masks.difficulty);
            probe->SetPlayers(masks.players);
        }
        game.RemoveUnsuitableObjects();
        std::vector<uint32_t> kept;
        for (int32_t i = 0; i < game.GetObjectCount(); ++i)
        {
            kept.push_back(game.GetObjectAt(i)->GetID());
        }
        // The lists are compared in order, so GetObjectAt must still give the remaining objects by
        // ascending id after the removals.
        EXPECT_EQ(kept, c.kept) << "difficulty " << c.difficulty << ", players " << c.players;
    }
}

// A search from the origin among active objects; self sits at the origin facing +x.
class GameClosestObject : public ::testing::Test
{
protected:
    // Force bit 0x01 makes self hostile to the 0x02 that Active uses by default. An empty mask
    // would count as all forces.
    GameClosestObject() { self->SetForces(0x01); }

    CProbe* Active(const uint32_t id, const Corvath::Vector3& at, const uint32_t tag = kTagShip,
                   const uint32_t forces = 0x02, const bool automatic = true)
    {
        const Held<CProbe> probe = Make<CProbe>(tag, at);
        probe->SetID(id);
        probe->SetForces(forces);
        probe->SetAutoActivation(automatic);
        game.AddObject(probe.get());
        // The probe is activated after it is added, so the game learns of it through the event and
        // moves it to an active set.
        probe->SetActive(true);
        return probe.get();
    }

    IGameObject* Search(const bool players = false, const bool ignoreForces = false,
                        const bool inFront = false)
    {
        return game.FindClosestObject(0.0f, 0.0f, 0.0f, self.get(), players, ignoreForces, inFront);
    }

    static Corvath::Vector3 AtDegrees(const float degrees, const float distance)
    {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        return {distance * std::cos(radians), distance * std::sin(radians), 0.0f};
    }

    SGameFixture fixture;
    CTestGame game{fixture.Setup()};
    Held<CProbe> self = Make();
};

TEST_F(GameClosestObject, TheNearestActiveObjectWinsAndATieKeepsTheFirst)
{
    // The distance is 5, from 3 and 4, the same as that of the second object at -5, so the one
    // registered first must win. The later object at 4.9 is really nearer and replaces it.
    CProbe* const first = Active(1, {3.0f, 4.0f, 0.0f});
    Active(2, {-5.0f, 0.0f, 0.0f});
    Active(3, {8.0f, 0.0f, 0.0f});
    EXPECT_EQ(Search(), first);
    CProbe* const nearer = Active(4, {0.0f, 4.9f, 0.0f});
    EXPECT_EQ(Search(), nearer);
}

TEST_F(GameClosestObject, ItemsObjectsOffThePlaneSelfAndInactiveObjectsAreNotCandidates)
{
    // Each of these is left out for a different reason: the first is an item, the second lies off
    // the plane at z = 2, the third was never activated, and self is the searcher.
    Active(1, {1.0f, 0.0f, 0.0f}, kTagItem);
    Active(2, {0.0f, 1.0f, 2.0f});
    Register(game, 3, kTagShip, {0.0f, -1.0f, 0.0f});
    game.AddObject(self.get());
    self->SetActive(true);
    EXPECT_EQ(Search(), nullptr);
    // An object at distance 0 still counts, so self is left out by identity and not by its
    // position.
    CProbe* const ship = Active(4, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Search(), ship);
}

TEST_F(GameClosestObject, OnlyHostileAutomaticObjectsCountUnlessForcesAreIgnored)
{
    CProbe* const friendAuto = Active(1, {1.0f, 0.0f, 0.0f}, kTagShip, 0x01);
    CProbe* const friendManual = Active(2, {2.0f, 0.0f, 0.0f}, kTagShip, 0x01, false);
    CProbe* const enemy = Active(3, {3.0f, 0.0f, 0.0f}, kTagShip, 0x02);
    EXPECT_EQ(Search(false, true), friendAuto);
    // Hostility is asked only of automatically activated objects. The friendly manual one at
    // distance 2 therefore beats the enemy at 3, while the friendly automatic one at 1 is passed
    // over.
    EXPECT_EQ(Search(), friendManual);
    game.RemoveObject(friendManual);
    EXPECT_EQ(Search(), enemy);
}

TEST_F(GameClosestObject, InFrontMeansWithinSevenAndAHalfDegreesOfTheHeading)
{
    struct SBearing
    {
        float selfDegrees;
        float targetDegrees;
        bool found;
    };
    // The angle is measured from self's heading, not from the x axis: a target at 95 degrees is 5
    // off a heading of 90 and is found, while one at 0 is 90 off and is not.
    const SBearing cases[] = {
        {0.0f, 7.0f, true},    {0.0f, -7.0f, true},  {0.0f, 8.0f, false},
        {0.0f, 180.0f, false}, {90.0f, 95.0f, true}, {90.0f, 0.0f, false},
    };
    for (const SBearing& c : cases)
    {
        // A game of its own for each bearing keeps the targets of earlier rounds out of the
        // search.
        SGameFixture localFixture;
        CTestGame local(localFixture.Setup());
        const Held<CProbe> target = Make<CProbe>(kTagShip, AtDegrees(c.targetDegrees, 10.0f));
        target->SetID(1);
        target->SetForces(0x02);
        local.AddObject(target.get());
        target->SetActive(true);
        self->SetOrientation(c.selfDegrees * std::numbers::pi_v<float> / 180.0f, true);
        const IGameObject* const found =
            local.FindClosestObject(0.0f, 0.0f, 0.0f, self.get(), false, false, true);
        EXPECT_EQ(found != nullptr, c.found) << c.selfDegrees << " " << c.targetDegrees;
        // The same search without the heading condition finds the target, so a miss above is due
        // to the angle alone.
        EXPECT_EQ(local.FindClosestObject(0.0f, 0.0f, 0.0f, self.get(), false, false, false), target.get());
    }
}

TEST_F(GameClosestObject, LivingPlayersShipsCountWhenAskedFor)
{
    const Held<CProbe> dead = Make<CProbe>(kTagShip, Corvath::Vector3{1.0f, 0.0f, 0.0f});
    const Held<CProbe> living = Make<CProbe>(kTagShip, Corvath::Vector3{2.0f, 0.0f, 0.0f});
    SObjectStats stats;
    stats.m_Shield = 10.0f;
    living->SetStats(stats);
    // A shield of 5 makes this ship count as living. The other ship is given neither stats nor
    // shield and is passed over, although it is nearer.
    living->SetShield(5.0f, false);
    game.m_PlayerShips[0] = dead.get();
    game.m_PlayerShips[2] = living.get();
    CProbe* const enemy = Active(1, {3.0f, 0.0f, 0.0f});

    EXPECT_EQ(Search(), enemy);
    EXPECT_EQ(Search(true), living.get());
    // At equal distance the registered object is kept and the player's ship does not replace it.
    living->SetPosition(3.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(Search(true), enemy);
}

TEST_F(GameClosestObject, NothingBeyondTheSearchReachIsFound)
{
    Active(1, {1700.0f, 0.0f, 0.0f});
    const IGameObject* const near = Search();
    EXPECT_NE(near, nullptr);
    SGameFixture farFixture;
    // A second game holds just the distant object, as the one at 1700 would otherwise be found
    // first. The reach lies between 1700 and 1800.
    CTestGame far(farFixture.Setup());
    const Held<CProbe> distant = Make<CProbe>(kTagShip, Corvath::Vector3{1800.0f, 0.0f, 0.0f});
    distant->SetID(1);
    distant->SetForces(0x02);
    far.AddObject(distant.get());
    distant->SetActive(true);
    EXPECT_EQ(far.FindClosestObject(0.0f, 0.0f, 0.0f, self.get(), false, false, false), nullptr);
}
} // namespace
