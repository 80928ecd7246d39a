/*
 * Judges whether a controller's bindings are complete enough to play with, and copies them into
 * the configuration's map as pairs of device and code. Both functions only read the controller.
 */
#include "Core/Services/ControllerBindings.h"

#include "Vandek/GameConfig.h"

#include "Input/GameController.h"

namespace
{
// Move, aim, ok/fire, back/swap and start: what a player cannot do without.
constexpr int kRequiredActions = 11;

bool IsBound(const Corvath::SBinding& binding)
{
    return binding.m_Device != -1 && binding.m_Code != -1;
}

bool DeviceExists(const Corvath::CGameController& controller, const int32_t device)
{
    // The sign is tested first, because -1 cast to unsigned would become a huge index.
    return device >= 0 && controller.GetDevice(static_cast<uint32_t>(device)) != nullptr;
}
} // namespace

bool IsControllerConfigured(const Corvath::CGameController& controller)
{
    for (int action = 0; action < kRequiredActions; ++action)
    {
        const Corvath::SGameControl* const control = controller.GetControl(static_cast<uint32_t>(action));
        // The order matters: front() may only be called once the control is known to exist and to
        // have a binding.
        if (control == nullptr || control->m_Bindings.empty() ||
            !DeviceExists(controller, control->m_Bindings.front().m_Device))
        {
            return false;
        }
        for (const Corvath::SBinding& binding : control->m_Bindings)
        {
            // One half-set binding fails the whole check, even when the action's first binding
            // works.
            if (!IsBound(binding))
            {
                return false;
            }
        }
    }
    return true;
}

void StoreControllerBindings(const Corvath::CGameController& controller, SControllerMap& map)
{
    for (int action = 0; action < SControllerMap::kActions; ++action)
    {
        const Corvath::SGameControl* const control = controller.GetControl(static_cast<uint32_t>(action));
        // A missing control counts as one without bindings, so its row in the map is filled with
        // -1.
        const size_t count = control != nullptr ? control->m_Bindings.size() : 0;
        for (int binding = 0; binding < SControllerMap::kBindings; ++binding)
        {
            if (static_cast<size_t>(binding) < count)
            {
                const Corvath::SBinding& bound = control->m_Bindings[static_cast<size_t>(binding)];
                map.SetBinding(action, binding, bound.m_Device, bound.m_Code);
            }
            else
            {
                // Unused places are written too, so that no older binding survives in the map.
                map.SetBinding(action, binding, -1, -1);
            }
        }
    }
}
