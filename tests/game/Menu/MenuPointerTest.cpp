/*
 * Checks how the menu sets up its pointer for a display and how it swaps in textured control
 * looks. The pointer cases run over a table of display sizes, each with a fresh pointer and two
 * fake devices, and compare the whole resulting range. The looks test replaces the creators of two
 * control kinds in a factory and makes sure that another kind is left alone.
 */
#include "Menu/MainMenu/MenuPointer.h"

#include "FakeInputDevice.h"
#include "MenuTime.h"

#include "Graphics/Font.h"
#include "Input/GamePointer.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "System/SystemClock.h"
#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct SMenuPointerCase
{
    const char* name;
    int32_t displayWidth;
    int32_t displayHeight;
    SMenuPointerMotion motion;
    float expectedWidth;
};

// The range is 600 high and as wide as the display's shape asks: 600 * width / height. A 600 by
// 800 display gives 450, and 2 by 0 counts the height as 1 and gives 1200, with no division by
// zero.
const SMenuPointerCase kMenuPointerCases[] = {
    {"a 4:3 display, clamped", 800, 600, {.speed = 2.25f, .clamp = true}, 800.0f},
    {"a wide display, unclamped", 1280, 720, {.speed = 2.25f, .clamp = false}, 600.0f * 1280.0f / 720.0f},
    {"another speed on a tall display", 600, 800, {.speed = 3.5f, .clamp = true}, 450.0f},
    {"a display of no height counts as one pixel high", 2, 0, {.speed = 1.0f, .clamp = false}, 1200.0f},
};

TEST(MenuPointerTest, AMenuPointerSpansTheMenusRangeMovesAsAskedAndReadsEveryDevice)
{
    for (const SMenuPointerCase& row : kMenuPointerCases)
    {
        SCOPED_TRACE(row.name);
        FakeInputDevice keyboard{"Keyboard"};
        FakeInputDevice mouse{"Mouse"};
        const std::vector<Corvath::IInputDevice*> devices{&keyboard, &mouse};
        Corvath::CGamePointer pointer;
        // The pointer starts in the middle so that the zeros checked below prove the setup moved
        // it back.
        pointer.ResetNormalizedPosition(Corvath::Vector3{0.5f, 0.5f, 0.0f});

        SetUpMenuPointer(pointer, row.displayWidth, row.displayHeight, row.motion, devices);

        const Corvath::SPointerBlock& block = pointer.GetPointer();
        EXPECT_FLOAT_EQ(block.m_Maximum.x, row.expectedWidth);
        EXPECT_FLOAT_EQ(block.m_Maximum.y, 600.0f);
        EXPECT_FLOAT_EQ(block.m_Maximum.z, -20.0f);
        EXPECT_FLOAT_EQ(block.m_Minimum.x, 0.0f);
        EXPECT_FLOAT_EQ(block.m_Minimum.y, 0.0f);
        EXPECT_FLOAT_EQ(block.m_Minimum.z, -100.0f);
        EXPECT_FLOAT_EQ(block.m_Sensitivity, row.motion.speed);
        EXPECT_EQ(block.m_Clamped, row.motion.clamp);
        EXPECT_FLOAT_EQ(block.m_Normalized.x, 0.0f);
        EXPECT_FLOAT_EQ(block.m_Normalized.y, 0.0f);
        EXPECT_TRUE(pointer.IsAreaSet());
        // The count is asserted first, so the two lookups after it have devices to find.
        ASSERT_EQ(pointer.GetDeviceCount(), 2u);
        EXPECT_EQ(pointer.GetDevice(0), &keyboard);
        EXPECT_EQ(pointer.GetDevice(1), &mouse);
    }
}

TEST(MenuPointerTest, TexturedLooksReplaceOnlyTheNamedKindsAndSetTheFont)
{
    MenuTime time;
    const Corvath::SystemClock clock{time};
    Corvath::CInterface interface(clock, 1, 800, 600);
    Corvath::CInterfaceFactory& factory = *interface.GetFactory();
    // The slider's creator is noted beforehand because the slider is the kind not named in kSlots.
    const Corvath::FrameCreator sliderBefore = factory.GetCreator(Corvath::SLOT_SLIDER);
    const auto font = Corvath::CountedPtr<Corvath::CFont>::Adopt(new Corvath::CFont);
    constexpr size_t kSlots[] = {Corvath::SLOT_BUTTON, Corvath::SLOT_GROUP_BOX};

    UseTexturedLooks(factory, kSlots, font.Get());

    for (const size_t slot : kSlots)
    {
        SCOPED_TRACE(slot);
        // Without this check the comparison below would also pass if both creators were null.
        EXPECT_NE(factory.GetCreator(slot), nullptr);
        EXPECT_EQ(factory.GetCreator(slot), Corvath::TexturedCreator(slot));
    }
    EXPECT_EQ(factory.GetCreator(Corvath::SLOT_SLIDER), sliderBefore);
    // The slider does have a different textured creator, so the unchanged value above shows that
    // it was left out, not that there was nothing to swap.
    EXPECT_NE(Corvath::TexturedCreator(Corvath::SLOT_SLIDER), sliderBefore);
    EXPECT_EQ(factory.GetDefaultFont(), font.Get());
}

} // namespace
