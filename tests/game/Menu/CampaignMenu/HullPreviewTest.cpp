/*
 * Drives a hull preview through hull changes and passing time and checks the socket images it puts
 * up. Each test builds a hull, hands its plain pointer to the preview, and reads back images,
 * badges and child counts. Images are identified by the names their textures carry. The hull stays
 * owned by the test, so it has to outlive its use by the preview.
 */
#include "CampaignMenuRig.h"

#include "Menu/CampaignMenu/HullPreview.h"

namespace
{

class HullPreviewTest : public CampaignMenuRig
{
protected:
    // The base fixture is complete before this initializer runs, so the screen and the loader it
    // uses already exist. The preview is 12 wide and 10 high; the socket positions below are
    // worked out from that height.
    HullPreviewTest() : m_Preview(CHullPreview::Create(nullptr, m_Screen, 12.0f, 10.0f, m_Load)) {}

    // The order matters: time moves first, the clock then picks it up, and only then does the
    // preview see the new time. Updating the preview before the clock would show it the previous
    // moment.
    void Step(double seconds)
    {
        m_Time.Advance(seconds);
        m_Clock.Update();
        m_Preview->Update();
    }

    CHullPreview* m_Preview;
};

TEST_F(HullPreviewTest, StartsWithoutHullInTheDefaultColours)
{
    ASSERT_NE(m_Preview, nullptr);
    EXPECT_EQ(m_Preview->GetHull(), nullptr);
    EXPECT_EQ(m_Preview->GetSocketCount(), 0u);
    EXPECT_EQ(m_Preview->GetParent(), m_Screen->GetClientFrame());
    // Without a screen to sit on there is no preview, and Create returns null.
    EXPECT_EQ(CHullPreview::Create(nullptr, nullptr, 1.0f, 1.0f, m_Load), nullptr);
}

// The moments checked are 0, 0.5, 1.1, 1.6, 2.7 and 3.8 seconds. The mixed socket turns to the
// battery at 1.1, stays at 1.6 because only 0.5 has passed since that step, returns to the engine
// at 2.7 and shows the battery again at 3.8. A socket with one kind has nothing to alternate with.
TEST_F(HullPreviewTest, AShieldOnlySocketStaysWhileEnginesAndBatteriesAlternateEachSecond)
{
    auto hull = MakeTestHull({{kComponentShield, kSizeSmall, 0.0f, 0.0f},
                              {kComponentEngine | kComponentBattery, kSizeMedium, 0.5f, 0.0f},
                              {kComponentHull, kSizeLarge, -0.5f, 0.0f}});
    m_Preview->SetHull(hull.get(), 0xFF112233u, 0xFF445566u);
    ASSERT_EQ(m_Preview->GetSocketCount(), 3u);
    struct SExpected
    {
        double m_After;
        const char* m_Shield;
        const char* m_Mixed;
    };
    // The clock counts from 0; a step comes once more than a second has passed since the last one.
    const SExpected steps[] = {
        {0.0, "Data/Menus/list_shield.png", "Data/Menus/list_engine.png"},
        {0.5, "Data/Menus/list_shield.png", "Data/Menus/list_engine.png"},
        {0.6, "Data/Menus/list_shield.png", "Data/Menus/list_battery.png"},
        {0.5, "Data/Menus/list_shield.png", "Data/Menus/list_battery.png"},
        {1.1, "Data/Menus/list_shield.png", "Data/Menus/list_engine.png"},
        {1.1, "Data/Menus/list_shield.png", "Data/Menus/list_battery.png"},
    };
    double elapsed = 0.0;
    for (const SExpected& step : steps)
    {
        elapsed += step.m_After;
        SCOPED_TRACE(elapsed);
        Step(step.m_After);
        EXPECT_EQ(NameOf(m_Preview->GetSocketImage(0)), step.m_Shield);
        EXPECT_EQ(NameOf(m_Preview->GetSocketImage(1)), step.m_Mixed);
        // The hull bit has no icon: the socket keeps the hull's.
        EXPECT_EQ(NameOf(m_Preview->GetSocketImage(2)), "Data/Menus/list_hull.png");
    }
}

// For the small socket the image is centred at 0.4 * 10 * 0.5 = 2 and -0.2 * 10 * 0.5 = -1. Its
// badge is moved by a quarter of the side, 0.2, to 2.2 and -1.2. The badge keeps a width of 1
// whatever the socket's size.
TEST_F(HullPreviewTest, SocketImagesAreSizedAndBadgedBySocketSize)
{
    struct SRow
    {
        int32_t m_Size;
        float m_Side;
        const char* m_Badge;
    };
    const SRow rows[] = {{kSizeSmall, 0.8f, "Data/Menus/list_socket_small.png"},
                         {kSizeMedium, 1.0f, "Data/Menus/list_socket_medium.png"},
                         {kSizeLarge, 1.2f, "Data/Menus/list_socket_large.png"}};
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Size);
        auto hull = MakeTestHull({{kComponentShield, row.m_Size, 0.4f, -0.2f}});
        m_Preview->SetHull(hull.get(), 0xFFFFFFFFu, 0xFFFFFFFFu);
        const Corvath::CStaticImage* const image = m_Preview->GetSocketImage(0);
        const Corvath::CStaticImage* const badge = m_Preview->GetSizeBadge(0);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(badge, nullptr);
        EXPECT_FLOAT_EQ(image->GetWidth(), row.m_Side);
        EXPECT_FLOAT_EQ(image->GetHeight(), row.m_Side);
        // Centred at the preview point of a control 10 high.
        EXPECT_FLOAT_EQ(image->GetX(), 0.4f * 10.0f * 0.5f);
        EXPECT_FLOAT_EQ(image->GetY(), -0.2f * 10.0f * 0.5f);
        EXPECT_FLOAT_EQ(badge->GetWidth(), 1.0f);
        EXPECT_FLOAT_EQ(badge->GetX(), image->GetX() + row.m_Side * 0.25f);
        EXPECT_FLOAT_EQ(badge->GetY(), image->GetY() - row.m_Side * 0.25f);
        EXPECT_EQ(NameOf(badge), row.m_Badge);
        // The preview holds the plain pointer, and this hull is destroyed at the end of the pass,
        // so it is taken off first.
        m_Preview->SetHull(nullptr, 0, 0);
    }
}

TEST_F(HullPreviewTest, AHullWithoutSocketsShowsNoImages)
{
    auto hull = MakeTestHull({});
    m_Preview->SetHull(hull.get(), 0xFFFF0000u, 0xFFFFFFFFu);
    EXPECT_EQ(m_Preview->GetHull(), hull.get());
    EXPECT_EQ(m_Preview->GetSocketCount(), 0u);
    // The hull adds no child control of its own; children come from sockets alone.
    EXPECT_EQ(m_Preview->GetChildCount(), 0u);
}

// Each socket brings two children, its image and its size badge: three sockets make 6, and one
// makes 2. After the change, index 1 lies past the only socket and gives null, so nothing of the
// first hull can still be reached there.
TEST_F(HullPreviewTest, ASecondHullRemovesTheFirstHullsImages)
{
    auto first = MakeTestHull({{kComponentShield}, {kComponentEngine}, {kComponentTurret}});
    auto second = MakeTestHull({{kComponentBattery, kSizeLarge}});
    m_Preview->SetHull(first.get(), 0xFFFF0000u, 0xFFFFFFFFu);
    EXPECT_EQ(m_Preview->GetChildCount(), 6u);
    m_Preview->SetHull(second.get(), 0xFFFF0000u, 0xFFFFFFFFu);
    EXPECT_EQ(m_Preview->GetChildCount(), 2u);
    EXPECT_EQ(NameOf(m_Preview->GetSocketImage(0)), "Data/Menus/list_battery.png");
    EXPECT_EQ(m_Preview->GetSocketImage(1), nullptr);
}

} // namespace
