/*
 * Follows controller bindings from a map into a controller and back. SetUpPlayerController binds a
 * map to fake devices, IsControllerConfigured then judges the result, and StoreControllerBindings
 * writes the controller's bindings into a map again. The position of a binding matters throughout:
 * an action's first slot is kept even when unbound, and that slot decides whether the action
 * counts as usable. The device number in a binding is an index into the list of devices handed
 * over at set-up.
 */
#include "Core/Services/ControllerBindings.h"
#include "Core/Services/ControllerSetup.h"

#include "Vandek/GameConfig.h"

#include "FakeInputDevice.h"
#include "Input/GameController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// Of the actions in DefaultMap, these two have a second binding, so the cases can break the first
// and leave another in place.
constexpr int kFire = 8;
constexpr int kStart = 10;

// A player controller on the given number of devices, bound by the map.
struct BoundController
{
    // The vector gets its final size before any address is taken, because growing it later would
    // move the devices and leave the pointers dangling.
    BoundController(size_t deviceCount, const SControllerMap& map) : devices(deviceCount)
    {
        std::vector<Corvath::IInputDevice*> list;
        for (FakeInputDevice& device : devices)
        {
            list.push_back(&device);
        }
        SetUpPlayerController(controller, list, map);
    }

    // Declared before the controller, so the devices are destroyed after it.
    std::vector<FakeInputDevice> devices;
    Corvath::CGameController controller;
};

SControllerMap DefaultMap()
{
    // Each row is action, binding, device, code. Actions 12 to 19 are not set and keep what a new
    // map holds.
    SControllerMap map;
    for (const auto& [action, binding, device, code] :
         std::initializer_list<std::array<int32_t, 4>>{{0, 0, 0, 200},
                                                       {1, 0, 0, 208},
                                                       {2, 0, 0, 203},
                                                       {3, 0, 0, 205},
                                                       {4, 0, 1, 7},
                                                       {5, 0, 1, 6},
                                                       {6, 0, 1, 5},
                                                       {7, 0, 1, 4},
                                                       {8, 0, 1, 0},
                                                       {8, 1, 0, 42},
                                                       {9, 0, 1, 1},
                                                       {10, 0, 1, 2},
                                                       {10, 1, 0, 28},
                                                       {11, 0, 0, 2}})
    {
        map.SetBinding(action, binding, device, code);
    }
    return map;
}

TEST(ControllerBindings, AControllerIsConfiguredWhenEveryNeededActionIsBoundToADeviceThatIsThere)
{
    // Fire shows the rule best: with its first binding on device 2 and only devices 0 and 1
    // present, the result is false although its second binding, key 42 on device 0, would work. A
    // later binding on the absent device 6 does no harm, since the first one is still good.
    const struct
    {
        const char* what;
        size_t devices;
        std::function<void(SControllerMap&)> change;
        bool configured;
    } cases[] = {
        {"keyboard and mouse bindings with both devices", 2, [](SControllerMap&) {}, true},
        {"the mouse is missing", 1, [](SControllerMap&) {}, false},
        {"fire first on a pad that is no longer connected", 2,
         [](SControllerMap& map) { map.SetBinding(kFire, 0, 2, 0); }, false},
        {"fire first on a connected pad", 3, [](SControllerMap& map) { map.SetBinding(kFire, 0, 2, 0); },
         true},
        {"start unbound", 2,
         [](SControllerMap& map)
         {
             // Both slots must be cleared, as the default map binds this action twice; -1 for
             // device and code means unbound.
             map.SetBinding(kStart, 0, -1, -1);
             map.SetBinding(kStart, 1, -1, -1);
         },
         false},
        {"start bound only by its second binding: the unbound first one keeps its place", 2,
         [](SControllerMap& map) { map.SetBinding(kStart, 0, -1, -1); }, false},
        {"fire first unbound, a later one set", 2,
         [](SControllerMap& map)
         {
             // Slot 1 still holds key 42 from the default map, so even two working later bindings
             // do not make up for an unbound first one.
             map.SetBinding(kFire, 0, -1, -1);
             map.SetBinding(kFire, 2, 0, 57);
         },
         false},
        {"the hot keys are not needed", 2, [](SControllerMap& map) { map.SetBinding(11, 0, -1, -1); }, true},
        {"a later binding on a missing device", 2, [](SControllerMap& map) { map.SetBinding(3, 1, 6, 30); },
         true},
    };
    for (const auto& c : cases)
    {
        SControllerMap map = DefaultMap();
        c.change(map);
        const BoundController bound(c.devices, map);
        EXPECT_EQ(IsControllerConfigured(bound.controller), c.configured) << c.what;
    }
}

TEST(ControllerBindings, AControllerWithoutActionsIsNotConfigured)
{
    // A device alone is not enough: with no actions at all, a check that merely looked for bad
    // bindings would find none and pass.
    FakeInputDevice keyboard;
    Corvath::CGameController controller;
    controller.AddDevice(&keyboard);
    EXPECT_FALSE(IsControllerConfigured(controller));
}

TEST(ControllerBindings, StoredBindingsFillEachActionsTenPairsAndClearThoseBeyondItsBindings)
{
    BoundController bound(2, DefaultMap());
    Corvath::CGameController& controller = bound.controller;
    // Action 15 is unbound in the map: its unbound first slot stays first.
    for (int32_t code = 0; code < 12; ++code)
    {
        // With the unbound first slot this makes 13 bindings for ten pairs: pairs 1 to 9 take
        // codes 50 to 58, and 59 to 61 are dropped.
        controller.AddBinding(15, 0, 50 + code);
    }
    SControllerMap stored;
    // Filled with a value that no expected pair holds, so a pair the store fails to clear shows up
    // as 7.
    stored.m_Values.fill(7);
    StoreControllerBindings(controller, stored);

    const struct
    {
        int action;
        int binding;
        int32_t device;
        int32_t code;
    } pairs[] = {
        {0, 0, 0, 200},  {0, 1, -1, -1}, {8, 0, 1, 0},   {8, 1, 0, 42},   {8, 2, -1, -1},  {8, 9, -1, -1},
        {15, 0, -1, -1}, {15, 1, 0, 50}, {15, 9, 0, 58}, {19, 0, -1, -1}, {19, 9, -1, -1},
    };
    for (const auto& p : pairs)
    {
        EXPECT_EQ(stored.Device(p.action, p.binding), p.device) << p.action << "/" << p.binding;
        EXPECT_EQ(stored.Code(p.action, p.binding), p.code) << p.action << "/" << p.binding;
    }
}

TEST(ControllerBindings, StoringWhatTheMapBoundGivesTheMapBack)
{
    const SGameConfig config;
    // The round trip needs a map without gaps: bindings 0 and 3 alone would be bound as the first
    // two and come back as 0 and 1.
    const BoundController bound(2, config.m_Controllers[0]);
    SControllerMap stored;
    StoreControllerBindings(bound.controller, stored);
    EXPECT_EQ(stored.m_Values, config.m_Controllers[0].m_Values);
}

} // namespace
