/*
 * Checks the rules of the window class registry: a name is taken once, a class outlives its
 * windows, and a window needs a registered class. The fixture tests start with the class
 * registered and one window alive.
 */
#include "WindowFixture.h"

namespace
{

intptr_t IgnoringProcedure(const platform::Message&)
{
    return 0;
}

using WindowClassTest = WindowFixture;

TEST_F(WindowClassTest, ANameIsRegisteredOnce)
{
    // SetUp has already registered this name, and a different procedure does not make it free.
    EXPECT_FALSE(platform::RegisterWindowClass(kClassName, IgnoringProcedure));
}

TEST_F(WindowClassTest, AClassWithALiveWindowStaysRegistered)
{
    EXPECT_FALSE(platform::UnregisterWindowClass(kClassName));

    platform::DestroyWindow(m_Window);
    // TearDown destroys m_Window, so the destroyed handle must not stay in it.
    m_Window = nullptr;
    EXPECT_TRUE(platform::UnregisterWindowClass(kClassName));
    EXPECT_FALSE(platform::UnregisterWindowClass(kClassName));
}

TEST_F(WindowClassTest, WindowsOfTheClassShareItsProcedure)
{
    const platform::WindowHandle second = platform::CreateWindow(
        {.className = kClassName, .title = u"Second", .clientWidth = 8, .clientHeight = 8});
    ASSERT_NE(second, nullptr);

    platform::DestroyWindow(second);

    // Only the second window was destroyed, so exactly one message may have reached the shared
    // procedure.
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].window, second);
    EXPECT_EQ(Received()[0].type, platform::MessageType::Destroy);
}

TEST(WindowClassRegistryTest, NoWindowWithoutItsClass)
{
    EXPECT_EQ(platform::CreateWindow(
                  {.className = u"Unregistered", .title = u"None", .clientWidth = 8, .clientHeight = 8}),
              nullptr);
}

TEST(WindowClassRegistryTest, AClassNeedsAProcedure)
{
    EXPECT_FALSE(platform::RegisterWindowClass(u"NoProcedure", nullptr));
}

} // namespace
