/*
 * Checks the named caches of CMeshManager and CMaterialManager with a fake loader that records
 * loads and destroyed objects. The shared behaviour runs as typed tests, once for each manager.
 * Each successful request gives the caller a reference to release, and the cache adds none. The
 * tests at the end show where the two part: meshes are destroyed along with their manager even
 * when still held, while materials live on until their last release.
 */
#include "Graphics/MaterialManager.h"
#include "Graphics/MeshManager.h"

#include "FakeLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvath::CMaterialManager;
using Corvath::CMeshManager;
using Corvath::IResource;

// Gives the typed tests one Get for both managers, whose own getters have different names;
// MaterialCache does the same for materials.
struct MeshCache
{
    using Manager = CMeshManager;
    static IResource* Get(Manager& manager, const std::string& name) { return manager.GetMesh(name); }
};

struct MaterialCache
{
    using Manager = CMaterialManager;
    static IResource* Get(Manager& manager, const std::string& name) { return manager.GetMaterial(name); }
};

// What the mesh and material managers share: the named cache without a reference of its own.
template <typename Cache> class ResourceManagerTest : public testing::Test
{
protected:
    IResource* Get(const std::string& name) { return Cache::Get(*m_Manager, name); }

    // Has to stay declared before m_Manager, which is built with it and destroyed ahead of it.
    FakeLoader m_Loader;
    std::unique_ptr<typename Cache::Manager> m_Manager = std::make_unique<typename Cache::Manager>(m_Loader);
};

using Caches = testing::Types<MeshCache, MaterialCache>;
TYPED_TEST_SUITE(ResourceManagerTest, Caches);

// Two requests lead to one load and a count of exactly 2, one for each caller, so the cache itself
// holds no reference.
TYPED_TEST(ResourceManagerTest, SecondRequestSharesTheLoadedObject)
{
    IResource* const first = this->Get("Data/Ship.xmsh");
    IResource* const second = this->Get("Data/Ship.xmsh");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->RefCount(), 2u);
    EXPECT_EQ(this->m_Loader.m_Loads, std::vector<std::string>{"Data/Ship.xmsh"});
    first->Release();
    second->Release();
}

// The last release destroys the object and takes its entry out of the cache. Reloading is shown by
// the load count of 2 and not by comparing pointers, since a new object may get the old address.
TYPED_TEST(ResourceManagerTest, ReleasedEntryIsLoadedAgain)
{
    IResource* const first = this->Get("Data/Ship.xmsh");
    IResource* const second = this->Get("Data/Ship.xmsh");
    first->Release();
    EXPECT_TRUE(second->Release());
    EXPECT_EQ(this->m_Loader.m_Journal, std::vector<std::string>{"destroyed Data/Ship.xmsh"});

    IResource* const third = this->Get("Data/Ship.xmsh");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->RefCount(), 1u);
    EXPECT_EQ(this->m_Loader.m_Loads.size(), 2u);
    third->Release();
}

TYPED_TEST(ResourceManagerTest, NamesDifferingInCaseAreDifferentEntries)
{
    IResource* const lower = this->Get("data/ship.xmsh");
    IResource* const upper = this->Get("Data/Ship.xmsh");
    EXPECT_NE(lower, upper);
    EXPECT_EQ(lower->RefCount(), 1u);
    EXPECT_EQ(this->m_Loader.m_Loads.size(), 2u);
    lower->Release();
    upper->Release();
}

// A failure is not remembered, so each request tries again: two failed loads plus the successful
// one make 3.
TYPED_TEST(ResourceManagerTest, FailedLoadCachesNothing)
{
    this->m_Loader.m_Missing.insert("Data/Gone.xmsh");
    EXPECT_EQ(this->Get("Data/Gone.xmsh"), nullptr);
    EXPECT_EQ(this->Get("Data/Gone.xmsh"), nullptr);
    EXPECT_EQ(this->m_Loader.m_Loads.size(), 2u);

    this->m_Loader.m_Missing.clear();
    IResource* const found = this->Get("Data/Gone.xmsh");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(this->m_Loader.m_Loads.size(), 3u);
    found->Release();
}

// The fixture's manager is destroyed early here; the unique_ptr is then empty, so nothing is
// destroyed twice.
TYPED_TEST(ResourceManagerTest, RegistersItselfAsTheSingletonWhileItExists)
{
    using Manager = typename TypeParam::Manager;
    EXPECT_EQ(Manager::Instance(), this->m_Manager.get());
    this->m_Manager.reset();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

// None of the three references is released, yet both meshes go with the manager, and the one held
// twice appears once in the journal. After reset the held pointer dangles and must not be
// released.
TEST(MeshManagerTest, DestroyingTheManagerDestroysMeshesStillHeld)
{
    FakeLoader loader;
    auto manager = std::make_unique<CMeshManager>(loader);
    IResource* const held = manager->GetMesh("Data/Held.xmsh");
    manager->GetMesh("Data/Held.xmsh");
    manager->GetMesh("Data/Other.xmsh");
    ASSERT_EQ(held->RefCount(), 2u);

    manager.reset();
    EXPECT_EQ(loader.m_Journal,
              (std::vector<std::string>{"destroyed Data/Held.xmsh", "destroyed Data/Other.xmsh"}));
}

// The order is the point: the manager goes first and the empty journal shows the material
// surviving it, then the last release destroys the material.
TEST(MaterialManagerTest, MaterialReleasedAfterItsManagerIsGoneIsClean)
{
    FakeLoader loader;
    auto manager = std::make_unique<CMaterialManager>(loader);
    IResource* const material = manager->GetMaterial("Data/Hull.mtl");
    manager.reset();
    EXPECT_TRUE(loader.m_Journal.empty());

    // A handler left on the material would now reach the freed manager; ASan reports that.
    EXPECT_TRUE(material->Release());
    EXPECT_EQ(loader.m_Journal, std::vector<std::string>{"destroyed Data/Hull.mtl"});
}

// The manager may take back its own handler when it is destroyed, but not one added by somebody
// else; told becomes true only if that one still runs on the last release.
TEST(MaterialManagerTest, LateReleaseKeepsOtherHandlersOfTheMaterial)
{
    FakeLoader loader;
    auto manager = std::make_unique<CMaterialManager>(loader);
    IResource* const material = manager->GetMaterial("Data/Hull.mtl");
    bool told = false;
    material->AddHandler([](IResource*, Corvath::SEvent, void* user) { *static_cast<bool*>(user) = true; },
                         &told);
    manager.reset();
    material->Release();
    EXPECT_TRUE(told);
}

} // namespace
