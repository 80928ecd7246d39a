/*
 * Attaches devices to a controller and binds its actions, either from the player's map or as the
 * single push-to-talk action. The map holds the pairs that StoreControllerBindings writes, with -1
 * for an empty place.
 */
#include "Core/Services/ControllerSetup.h"

#include "Vandek/GameConfig.h"

#include "Input/GameController.h"

namespace
{
void AddDevices(Corvath::CGameController& controller, const std::vector<Corvath::IInputDevice*>& devices)
{
    for (Corvath::IInputDevice* const device : devices)
    {
        controller.AddDevice(device);
    }
}
} // namespace

void SetUpPlayerController(Corvath::CGameController& controller,
                           const std::vector<Corvath::IInputDevice*>& devices, const SControllerMap& map)
{
    AddDevices(controller, devices);
    // The count is set first, so that every action bound below lies within it.
    controller.SetControlCount(SControllerMap::kActions);
    for (int action = 0; action < SControllerMap::kActions; ++action)
    {
        const auto control = static_cast<uint32_t>(action);
        controller.SetBinding(control, map.Device(action, 0), map.Code(action, 0));
        for (int binding = 1; binding < SControllerMap::kBindings; ++binding)
        {
            const int32_t device = map.Device(action, binding);
            const int32_t code = map.Code(action, binding);
            // Empty places are skipped rather than ending the loop: with places 1 and 3 set and 2
            // empty, both are still added.
            if (device != -1 && code != -1)
            {
                controller.AddBinding(control, device, code);
            }
        }
    }
}

void SetUpTalkController(Corvath::CGameController& controller,
                         const std::vector<Corvath::IInputDevice*>& devices, const int32_t talkDevice,
                         const int32_t talkKey)
{
    AddDevices(controller, devices);
    controller.SetControlCount(1);
    // Half a setting is not used: device 2 with key -1 gives key 41 on device 0, not on device 2.
    if (talkDevice == -1 || talkKey == -1)
    {
        controller.SetBinding(0, 0, kDefaultTalkKey);
    }
    else
    {
        controller.SetBinding(0, talkDevice, talkKey);
    }
}
