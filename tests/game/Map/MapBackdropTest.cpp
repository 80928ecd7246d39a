/*
 * Follows a map's backdrops through setting, fading and turning, with a list of descriptions held
 * by the test and a camera moved by hand. Each simulated frame moves the camera, updates its view
 * and then lets the map update and draw, so the map sees motion only as the difference between
 * frames. Checks then read back the current and incoming backdrops, the fade and the orientation
 * quaternion.
 */
#include "Map/Map.h"

#include "ListBackdropSource.h"
#include "RecordingGraphics.h"
#include "TextTilesetSource.h"

#include "Graphics/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

class MapBackdropTest : public RecordingGraphics
{
protected:
    void SetUp() override
    {
        RecordingGraphics::SetUp();
        m_Backdrops.Add(1, "Starfield");
        m_Backdrops.Add(2, "Dusk");
        // The repeated id makes a lookup choose: id 2 must give "Dusk" at index 1, not this one at
        // index 2.
        m_Backdrops.Add(2, "Second Dusk");
        m_Camera.m_Eye = {0.0f, 0.0f, -20.0f};
        m_Camera.m_Target = {0.0f, 0.0f, 0.0f};
        m_Camera.UpdateView();
    }

    // One frame with the camera's eye moved by the step (its target moves along).
    void Frame(CMap& map, const Corvath::Vector3& step, float dt = 1.0f / 60.0f)
    {
        m_Camera.m_Eye = {m_Camera.m_Eye.x + step.x, m_Camera.m_Eye.y + step.y, m_Camera.m_Eye.z + step.z};
        // The target takes the eye's new x and y but stays at z 0. A step in x or y therefore
        // slides the view sideways, while a step in z only changes the distance.
        m_Camera.m_Target = {m_Camera.m_Eye.x, m_Camera.m_Eye.y, 0.0f};
        // The view is derived from the eye and target, so it has to be renewed before the map
        // draws with it.
        m_Camera.UpdateView();
        map.UpdateAndDrawBackdrop(Graphics(), m_Camera, dt);
    }

    TextTilesetSource m_Tilesets;
    ListBackdropSource m_Backdrops;
    Corvath::CCamera m_Camera;
};

TEST_F(MapBackdropTest, ANewMapShowsBackdropOneAtFullScale)
{
    const CMap map(m_Tilesets, &m_Backdrops);
    ASSERT_EQ(map.GetCurrentBackdrops().size(), 1u);
    EXPECT_FLOAT_EQ(map.GetCurrentBackdrops()[0]->GetScale(), 1000.0f);
    EXPECT_TRUE(map.GetIncomingBackdrops().empty());
    EXPECT_FLOAT_EQ(map.GetBackdropFade(), 1.0f);
    ASSERT_NE(map.GetBackdropDesc(), nullptr);
    EXPECT_EQ(map.GetBackdropDesc()->m_Name, "Starfield");
    EXPECT_EQ(map.GetBackdropIndex(), 0);
}

TEST_F(MapBackdropTest, SettingAndFadingFindTheFirstDescriptionOfTheId)
{
    // Setting replaces the current backdrop at once, and an unknown id leaves none. Fading keeps
    // the old one current and starts the new one at fade 0; with an unknown id nothing comes in
    // and the fade stays 1. In both unknown cases the map still reports the id asked for, but
    // index -1 and no description.
    struct Case
    {
        const char* m_What;
        bool m_Fade;
        int32_t m_Id;
        size_t m_Current;
        size_t m_Incoming;
        float m_Fade01;
        int32_t m_Index;
        const char* m_Name; // null: no description
    };
    const Case cases[] = {
        {"set a shared id", false, 2, 1, 0, 1.0f, 1, "Dusk"},
        {"set an unknown id", false, 7, 0, 0, 1.0f, -1, nullptr},
        {"fade to a shared id", true, 2, 1, 1, 0.0f, 1, "Dusk"},
        {"fade to an unknown id", true, 7, 1, 0, 1.0f, -1, nullptr},
    };
    for (const Case& test : cases)
    {
        CMap map(m_Tilesets, &m_Backdrops);
        if (test.m_Fade)
        {
            map.FadeToBackdrop(test.m_Id);
        }
        else
        {
            map.SetBackdrop(test.m_Id);
        }
        EXPECT_EQ(map.GetBackdropId(), test.m_Id) << test.m_What;
        EXPECT_EQ(map.GetCurrentBackdrops().size(), test.m_Current) << test.m_What;
        ASSERT_EQ(map.GetIncomingBackdrops().size(), test.m_Incoming) << test.m_What;
        if (test.m_Incoming > 0)
        {
            // During a fade the incoming backdrop is slightly smaller than the current one, 999
            // against 1000, so the two do not lie at the same distance.
            EXPECT_FLOAT_EQ(map.GetIncomingBackdrops()[0]->GetScale(), 999.0f) << test.m_What;
        }
        EXPECT_FLOAT_EQ(map.GetBackdropFade(), test.m_Fade01) << test.m_What;
        EXPECT_EQ(map.GetBackdropIndex(), test.m_Index) << test.m_What;
        if (test.m_Name == nullptr)
        {
            EXPECT_EQ(map.GetBackdropDesc(), nullptr) << test.m_What;
        }
        else
        {
            ASSERT_NE(map.GetBackdropDesc(), nullptr) << test.m_What;
            EXPECT_EQ(map.GetBackdropDesc()->m_Name, test.m_Name) << test.m_What;
        }
    }
}

TEST_F(MapBackdropTest, AMapWithoutBackdropSourceShowsNone)
{
    CMap map(m_Tilesets);
    map.FadeToBackdrop(1);
    EXPECT_TRUE(map.GetCurrentBackdrops().empty());
    EXPECT_TRUE(map.GetIncomingBackdrops().empty());
    EXPECT_EQ(map.GetBackdropDesc(), nullptr);
    EXPECT_EQ(map.GetBackdropIndex(), -1);
    // Updating and drawing must also work when there is no backdrop at all.
    Frame(map, {1.0f, 0.0f, 0.0f});
}

TEST_F(MapBackdropTest, TheOrientationFollowsTheCameraStepsOfEachMode)
{
    // A quaternion holds the sine and cosine of half the angle. A camera step of 1 at speed 1
    // turns the backdrop by -0.01 radians, so the half angle is -0.005. Twice the speed gives
    // -0.01.
    const float s = std::sin(-0.005f);
    const float c = std::cos(-0.005f);
    struct Case
    {
        const char* m_What;
        EBackdropMode m_Mode;
        float m_Speed;
        Corvath::Vector3 m_Step;
        std::array<float, 4> m_Expected;
    };
    // A step along x turns about the y axis, and a step along y turns about the x axis with the
    // opposite sign, hence -s. A step in z and the stationary mode leave the identity (0, 0, 0,
    // 1).
    const Case cases[] = {
        {"a still camera", EBackdropMode::Camera, 1.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"a step along x", EBackdropMode::Camera, 1.0f, {1.0f, 0.0f, 0.0f}, {0.0f, s, 0.0f, c}},
        {"a step along y", EBackdropMode::Camera, 1.0f, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, 0.0f, c}},
        {"twice the speed",
         EBackdropMode::Camera,
         2.0f,
         {1.0f, 0.0f, 0.0f},
         {0.0f, std::sin(-0.01f), 0.0f, std::cos(-0.01f)}},
        {"a zoom", EBackdropMode::Camera, 1.0f, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"stationary", EBackdropMode::Stationary, 1.0f, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& test : cases)
    {
        // A new map for each case starts from the identity, so no turn carries over.
        CMap map(m_Tilesets, &m_Backdrops);
        map.SetBackdropMode(test.m_Mode);
        map.SetBackdropSpeed(test.m_Speed);
        Frame(map, {5.0f, 5.0f, 0.0f}); // the first frame only learns where the eye is
        Frame(map, test.m_Step);
        const std::array<float, 4>& q = map.GetBackdropOrientation();
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(q[i], test.m_Expected[i], 1e-6f) << test.m_What << " component " << i;
        }
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-6f) << test.m_What;
    }
}

TEST_F(MapBackdropTest, ASimulatedVelocityTurnsTheBackdropByItsDistanceEachFrame)
{
    CMap map(m_Tilesets, &m_Backdrops);
    map.SetBackdropMode(EBackdropMode::Simulated);
    map.SetBackdropSimulatedVelocity(2.0f, 0.0f);
    // A velocity of 2 over half a second covers a distance of 1, so the turn equals that of a
    // camera step of 1: a half angle of -0.005. The camera itself stands still here.
    Frame(map, {0.0f, 0.0f, 0.0f}, 0.5f);
    const std::array<float, 4>& q = map.GetBackdropOrientation();
    EXPECT_NEAR(q[1], std::sin(-0.005f), 1e-6f);
    EXPECT_NEAR(q[3], std::cos(-0.005f), 1e-6f);
}

TEST_F(MapBackdropTest, SwitchingToTheCameraModeTurnsOnlyByTheNextStep)
{
    CMap map(m_Tilesets, &m_Backdrops);
    map.SetBackdropMode(EBackdropMode::Stationary);
    Frame(map, {0.0f, 0.0f, 0.0f});
    // The map has to keep track of the eye even while stationary. Otherwise the first camera frame
    // would count this jump as well and turn by a step of 51 instead of 1.
    Frame(map, {50.0f, 0.0f, 0.0f});
    map.SetBackdropMode(EBackdropMode::Camera);
    Frame(map, {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(map.GetBackdropOrientation()[1], std::sin(-0.005f), 1e-6f);
    EXPECT_NEAR(map.GetBackdropOrientation()[3], std::cos(-0.005f), 1e-6f);
}

TEST_F(MapBackdropTest, TheOrientationStaysOfUnitLengthOverManyMixedSteps)
{
    CMap map(m_Tilesets, &m_Backdrops);
    map.SetBackdropRotateZ(false);
    // The up vector is tilted but of unit length: 0.36 + 0.64 = 1.
    m_Camera.m_Up = {0.6f, 0.8f, 0.0f};
    const Corvath::Vector3 steps[] = {
        {3.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {-0.5f, 4.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    // The four steps repeat a hundred times, mixing slides, a pure zoom and standing still.
    // Rounding errors can add up over so many products, so the tolerance is wider than for a
    // single step.
    for (int frame = 0; frame < 400; ++frame)
    {
        Frame(map, steps[frame % 4]);
        const std::array<float, 4>& q = map.GetBackdropOrientation();
        ASSERT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-4f) << frame;
    }
}

TEST_F(MapBackdropTest, AFadeEndsWithinAFrameOfTwoAndAHalfSecondsAndTheNewBackdropIsCurrent)
{
    constexpr float kFrame = 1.0f / 60.0f;
    CMap map(m_Tilesets, &m_Backdrops);
    map.FadeToBackdrop(2);
    int frames = 0;
    // The cap of 1000 frames ends the loop if the fade never completes. At 60 frames a second, 2.5
    // seconds are 150 frames.
    while (map.GetBackdropFade() < 1.0f && frames < 1000)
    {
        Frame(map, {0.0f, 0.0f, 0.0f}, kFrame);
        ++frames;
    }
    // Adding up frame steps in single precision may take one frame more than 150.
    EXPECT_GE(frames, 149);
    EXPECT_LE(frames, 151);
    ASSERT_EQ(map.GetCurrentBackdrops().size(), 1u);
    // On taking over, the new backdrop must also grow from the incoming scale of 999 to the full
    // 1000.
    EXPECT_FLOAT_EQ(map.GetCurrentBackdrops()[0]->GetScale(), 1000.0f);
    EXPECT_TRUE(map.GetIncomingBackdrops().empty());
    EXPECT_FLOAT_EQ(map.GetBackdropFade(), 1.0f);
}

TEST_F(MapBackdropTest, DrawingLeavesTheCameraAsItWas)
{
    CMap map(m_Tilesets, &m_Backdrops);
    map.SetBackdropRotateZ(false);
    m_Camera.m_Up = {1.0f, 0.0f, 0.0f};
    m_Camera.UpdateView();
    // A copy taken before the draw. With the up vector along x, a view that the draw had changed
    // and not put back would differ from it.
    const platform::gpu::Matrix view = m_Camera.View();
    // No time passes, so only the drawing itself could alter the camera.
    map.UpdateAndDrawBackdrop(Graphics(), m_Camera, 0.0f);
    EXPECT_FLOAT_EQ(m_Camera.m_Up.x, 1.0f);
    EXPECT_FLOAT_EQ(m_Camera.m_Up.y, 0.0f);
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_FLOAT_EQ(m_Camera.View().At(row, column), view.At(row, column));
        }
    }
}

} // namespace
