/*
 * Checks how a stored map becomes the binding lists of a controller, for players and for the talk
 * key. Each case sets up a new controller and compares whole lists, so order and length count as
 * well as contents. The device lists are empty: bindings are taken over whether or not their
 * device is there.
 */
#include "Core/Services/ControllerSetup.h"

#include "Vandek/GameConfig.h"

#include "Input/GameController.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Corvath::SBinding;

// A missing control gives an empty list, which differs from the single unbound slot {-1, -1} of an
// action that exists but is not bound.
std::vector<SBinding> BindingsOf(const Corvath::CGameController& controller, uint32_t action)
{
    const Corvath::SGameControl* const control = controller.GetControl(action);
    return control != nullptr ? control->m_Bindings : std::vector<SBinding>{};
}

TEST(ControllerSetup, PlayerControllersTakeTheConfiguredBindings)
{
    const struct
    {
        const char* what;
        // A later binding lacking its device or its code is skipped and the next moves up, so
        // binding 9 can end in second place. Binding 0 is kept even as half a pair.
        std::vector<std::array<int32_t, 3>> pairs; // of action 5: binding, device, code
        std::vector<SBinding> bound;
    } cases[] = {
        {"an unbound action keeps its unbound first slot", {}, {{-1, -1}}},
        {"binding 0 alone", {{0, 0, 30}}, {{0, 30}}},
        {"bindings 0 and 3", {{0, 1, 4}, {3, 0, 23}}, {{1, 4}, {0, 23}}},
        {"binding 1 without binding 0 comes second", {{1, 2, 7}}, {{-1, -1}, {2, 7}}},
        {"a later binding without a code is left out",
         {{0, 0, 30}, {1, 0, -1}, {2, -1, 12}, {9, 0, 31}},
         {{0, 30}, {0, 31}}},
        {"binding 0 with half a pair keeps its place", {{0, 0, -1}, {1, 0, 17}}, {{0, -1}, {0, 17}}},
    };
    for (const auto& c : cases)
    {
        SControllerMap map;
        for (const auto& [binding, device, code] : c.pairs)
        {
            map.SetBinding(5, binding, device, code);
        }
        Corvath::CGameController controller;
        SetUpPlayerController(controller, {}, map);
        // All 20 actions get a control, however few the map binds.
        EXPECT_EQ(controller.GetControlCount(), 20u) << c.what;
        EXPECT_EQ(BindingsOf(controller, 5), c.bound) << c.what;
        EXPECT_EQ(BindingsOf(controller, 4), (std::vector<SBinding>{{-1, -1}})) << c.what;
    }
}

TEST(ControllerSetup, TheDefaultMapReachesControllerOne)
{
    SGameConfig config;
    Corvath::CGameController controller;
    SetUpPlayerController(controller, {}, config.m_Controllers[0]);
    EXPECT_EQ(BindingsOf(controller, 0), (std::vector<SBinding>{{0, 200}, {0, 17}}));
    EXPECT_EQ(BindingsOf(controller, 10), (std::vector<SBinding>{{1, 2}, {0, 28}, {0, 1}}));
    // The second controller's default map binds nothing, yet each action still gets its unbound
    // first slot.
    Corvath::CGameController second;
    SetUpPlayerController(second, {}, config.m_Controllers[1]);
    for (uint32_t action = 0; action < 20; ++action)
    {
        EXPECT_EQ(BindingsOf(second, action), (std::vector<SBinding>{{-1, -1}})) << action;
    }
}

TEST(ControllerSetup, PushToTalkFallsBackToTheGraveAccentKey)
{
    const struct
    {
        // Either half missing brings the fallback: key 57 without a device gives {0, 41}, not {0,
        // 57}.
        int32_t device, key;
        SBinding bound;
    } cases[] = {
        {-1, -1, {0, 41}}, {0, -1, {0, 41}}, {-1, 57, {0, 41}}, {0, 57, {0, 57}}, {2, 3, {2, 3}},
    };
    for (const auto& c : cases)
    {
        Corvath::CGameController controller;
        SetUpTalkController(controller, {}, c.device, c.key);
        EXPECT_EQ(controller.GetControlCount(), 1u);
        EXPECT_EQ(BindingsOf(controller, 0), std::vector<SBinding>{c.bound}) << c.device << ", " << c.key;
    }
}

} // namespace
