/*
 * Checks that switching a networked object on and off, or destroying it, keeps the registered
 * object map in step. A client's map is imitated by a double that registers itself while it lives,
 * logs the calls it gets and takes authority away from what it is handed. The tests that use it
 * declare it before their objects: locals go in reverse order, so an object is released while the
 * map is still registered.
 */
#include "GameObject/NetworkMatterObject.h"
#include "GameObject/NetworkObjectMap.h"

#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// A networked object as small as a networked object can be.
class CTestNetworkObject : public INetworkMatterObject
{
public:
    CTestNetworkObject() : INetworkMatterObject(kTagItem, 2) {}

    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    bool WriteCreationRecord(uint8_t*, uint32_t) override { return true; }
    uint32_t GetKindCode() const override { return kNetKindItem; }
};

// Keeps the active parts and, like a client's map, hands the say over each one it takes to the host.
class CClientObjectMap final : public INetworkObjectMap
{
public:
    CClientObjectMap() { SetNetworkObjectMap(this); }
    ~CClientObjectMap() { SetNetworkObjectMap(nullptr); }
    // A copy's destructor would clear the registration while the first map is still in use.
    CClientObjectMap(const CClientObjectMap&) = delete;
    CClientObjectMap& operator=(const CClientObjectMap&) = delete;

    void ActivateObject(NetworkControlledObject& part) override
    {
        m_Calls.push_back("activate");
        m_Active.push_back(&part);
        // Authority sits on the owner, not on the part, and deactivating here does not hand it
        // back.
        part.GetNetworkOwner()->SetAuthoritative(false);
    }
    void DeactivateObject(NetworkControlledObject& part) override
    {
        m_Calls.push_back("deactivate");
        // Removes every entry for this part, so one call is enough even after two activations.
        m_Active.erase(std::remove(m_Active.begin(), m_Active.end(), &part), m_Active.end());
    }

    std::vector<std::string> m_Calls;
    std::vector<const NetworkControlledObject*> m_Active;
};

TEST(NetworkActivationTest, AnActivatedNetworkedObjectEntersTheNetworkMapAndLeavesItWhenDeactivated)
{
    CClientObjectMap map;
    ObjectHolder<CTestNetworkObject> object(new CTestNetworkObject());
    const NetworkControlledObject* const part = object.get();
    object->SetActive(true);
    EXPECT_EQ(map.m_Active, std::vector<const NetworkControlledObject*>{part});
    EXPECT_FALSE(object->IsAuthoritative());

    object->SetActive(false);
    EXPECT_TRUE(map.m_Active.empty());
    EXPECT_EQ(map.m_Calls, (std::vector<std::string>{"activate", "deactivate"}));
    EXPECT_FALSE(object->IsActive());
}

TEST(NetworkActivationTest, ADeletedNetworkedObjectLeavesTheNetworkMap)
{
    CClientObjectMap map;
    auto object = ObjectHolder<CTestNetworkObject>(new CTestNetworkObject());
    object->SetActive(true);
    // Without this the empty map at the end would prove nothing.
    ASSERT_EQ(map.m_Active.size(), 1u);
    // Released while still active: leaving the map must come from the release itself, with no
    // SetActive(false) before it.
    object.reset();
    EXPECT_TRUE(map.m_Active.empty());
}

TEST(NetworkActivationTest, OnlyNetworkedObjectsReachTheNetworkMap)
{
    CClientObjectMap map;
    const auto object = MakeTestObject();
    object->SetActive(true);
    object->SetActive(false);
    EXPECT_TRUE(map.m_Calls.empty());
    EXPECT_TRUE(object->IsAuthoritative());
}

TEST(NetworkActivationTest, WithoutANetworkLayerAnObjectStaysItsOwnAuthority)
{
    // No map is registered here, since the maps of the other tests clear the registration in their
    // destructors.
    ObjectHolder<CTestNetworkObject> object(new CTestNetworkObject());
    object->SetActive(true);
    EXPECT_TRUE(object->IsActive());
    EXPECT_TRUE(object->IsAuthoritative());
    object->SetActive(false);
}

} // namespace
