/*
 * Plays a sound through the owner's player when a dock reports an assignment or a refresh; the
 * player travels to both handlers as their user pointer.
 */
#include "Menu/Controls/DockSounds.h"

#include "Menu/Controls/CustomDock.h"

namespace
{
void Play(void* const user, const uint32_t id)
{
    const auto* const player = static_cast<const MenuSoundPlayer*>(user);
    if (player != nullptr && *player)
    {
        (*player)(id);
    }
}

bool OnAssigned(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    Play(user, kDockAssignedSound);
    return true;
}

bool OnRefreshed(Corvath::IFrame*, Corvath::SEvent, void*, void* const user)
{
    Play(user, MENU_SOUND_CLICK);
    return false;
}
} // namespace

void AddDockSoundHandlers(CCustomDock& dock, const MenuSoundPlayer* const player)
{
    // The cast only fits the untyped user parameter; Play turns it back into a const player before
    // calling it.
    void* const user = const_cast<MenuSoundPlayer*>(player);
    dock.AddHandler(CCustomDock::kEventCode, CCustomDock::DOCK_ASSIGNED, OnAssigned, user);
    dock.AddHandler(CCustomDock::kEventCode, CCustomDock::DOCK_REFRESHED, OnRefreshed, user);
}
