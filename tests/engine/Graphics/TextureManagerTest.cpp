/*
 * Checks that the texture manager shares one loaded texture between requests for the same path and
 * forgets it once it is destroyed. The recording device shows what happened: a request served from
 * the cache adds no CreateTexture call. GetTexture gives the caller a reference, which most tests
 * release by hand; the tests of destruction leave that to the manager or the graphics object.
 */
#include "Graphics/TextureManager.h"
#include "Graphics/Texture.h"

#include "RecordingGraphics.h"
#include "TextureTestFiles.h"
#include "TextureTestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using Corvath::CTextureManager;
using Corvath::ITexture;

// The graphics object's texture manager over a folder with one 4x4 picture, "quarters.png".
class TextureManager : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        m_Path = m_Files.Write("quarters.png", EncodePng(4, 4, 32, QuartersOf(4, 4)));
    }

    // Valid only while a manager is registered: Instance returns null once the graphics object or
    // a later manager has gone.
    static CTextureManager& Manager() { return *CTextureManager::Instance(); }

    // How often a file was loaded: each load makes one device texture.
    long Loads() const
    {
        // Counts from the start of the recording, so a texture that a test made by another route
        // would be counted too.
        return std::count_if(m_Recording->GetCalls().begin(), m_Recording->GetCalls().end(),
                             [](const platform::gpu::CallRecord& call)
                             { return call.function == "CreateTexture"; });
    }

    // A handler gets its context through the user pointer. The bool behind it must outlive the
    // texture.
    static void MarkDestroyed(Corvath::IResource*, Corvath::SEvent, void* user)
    {
        *static_cast<bool*>(user) = true;
    }

    TextureTestFiles m_Files;
    std::string m_Path;
};

TEST_F(TextureManager, IsTheGlobalOfTheGraphicsObject)
{
    EXPECT_NE(CTextureManager::Instance(), nullptr);
}

TEST_F(TextureManager, ASecondRequestSharesTheFirstLoad)
{
    ITexture* const first = Manager().GetTexture(m_Path, true);
    ASSERT_NE(first, nullptr);
    ITexture* const second = Manager().GetTexture(m_Path, true);
    EXPECT_EQ(second, first);
    // Two requests make a count of two: the cache holds no counted reference of its own, so the
    // callers alone decide how long the texture lives.
    EXPECT_EQ(first->RefCount(), 2u);
    EXPECT_EQ(Loads(), 1);
    first->Release();
    second->Release();
}

TEST_F(TextureManager, AfterTheLastReleaseTheFileIsLoadedAgain)
{
    ITexture* const first = Manager().GetTexture(m_Path, false);
    ITexture* const second = Manager().GetTexture(m_Path, false);
    first->Release();
    EXPECT_EQ(Loads(), 1);
    second->Release();

    ITexture* const third = Manager().GetTexture(m_Path, false);
    ASSERT_NE(third, nullptr);
    // A count of 1 and a second load show a new object. The pointers are not compared, because the
    // allocator may reuse the old address.
    EXPECT_EQ(third->RefCount(), 1u);
    EXPECT_EQ(Loads(), 2);
    third->Release();
}

TEST_F(TextureManager, NamesThatDifferInCaseAreDifferentEntries)
{
    // The plain-file layer finds the file under either spelling.
    std::string upper = m_Path;
    // "quarters.png" has 12 characters, so this changes the file name alone and leaves the folder
    // as it was.
    upper.replace(upper.size() - 12, 12, "QUARTERS.PNG");
    ITexture* const lower = Manager().GetTexture(m_Path, true);
    ITexture* const other = Manager().GetTexture(upper, true);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(lower, other);
    EXPECT_EQ(Loads(), 2);
    lower->Release();
    other->Release();
}

TEST_F(TextureManager, AFailedLoadCachesNothing)
{
    const std::string missing = m_Files.Path("missing.png");
    EXPECT_EQ(Manager().GetTexture(missing, true), nullptr);
    // The file appears only after the first request failed. Had the failure been cached, the
    // second request would still return null.
    m_Files.Write("missing.png", EncodePng(2, 2, 32, QuartersOf(2, 2)));
    ITexture* const texture = Manager().GetTexture(missing, true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 2);
    texture->Release();
}

TEST_F(TextureManager, ATextureThatIsBeingDestroyedIsNotHandedOut)
{
    struct Probe
    {
        CTextureManager* manager;
        std::string path;
        // Starts as a non-null marker, so that finding null afterwards proves that the handler ran
        // and was refused the texture.
        ITexture* handedOut;
    } probe{&Manager(), m_Path, reinterpret_cast<ITexture*>(1)};
    ITexture* const texture = Manager().GetTexture(m_Path, true);
    // Runs before the cache's own handler, which was registered first.
    texture->AddHandler(
        [](Corvath::IResource*, Corvath::SEvent, void* user)
        {
            auto* const p = static_cast<Probe*>(user);
            p->handedOut = p->manager->GetTexture(p->path, true);
        },
        &probe);
    texture->Release();
    EXPECT_EQ(probe.handedOut, nullptr);
}

TEST_F(TextureManager, DestroyingAManagerReleasesWhatItHolds)
{
    bool destroyed = false;
    {
        // A second manager beside the fixture's own. Its destructor leaves the global instance
        // null, so Manager() must not be used after this block.
        CTextureManager manager(Graphics());
        ITexture* const texture = manager.GetTexture(m_Path, true);
        ASSERT_NE(texture, nullptr);
        // Raises the count to two, so a single release by the manager would not be enough to
        // destroy the texture.
        ASSERT_NE(texture->AddRef(), nullptr);
        texture->AddHandler(MarkDestroyed, &destroyed);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(CTextureManager::Instance(), nullptr);
}

} // namespace

namespace
{

TEST_F(TextureManager, DestroyingTheGraphicsObjectReleasesTheCachedTexturesCleanly)
{
    bool destroyed = false;
    ITexture* const texture = Manager().GetTexture(m_Path, true);
    ASSERT_NE(texture, nullptr);
    // Binding the texture means that it is destroyed while the graphics object still records it in
    // a stage, which the teardown has to cope with.
    Graphics().SetTexture(0, texture);
    texture->AddHandler(MarkDestroyed, &destroyed);
    m_Graphics.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(CTextureManager::Instance(), nullptr);
    EXPECT_EQ(Corvath::IGraphics::Instance(), nullptr);
}

} // namespace
