#pragma once

// What every test that runs the whole core in a window does around the run: the window's mode before it,
// the shut-down and the emptied message queue after it.

#include "Core/Core.h"
#include "Vandek/GameConfig.h"

#include "platform/window/MessageQueue.h"

#include <cstdint>

namespace CoreWindowTesting
{

// A window of the size on the first adapter, 32-bit colour at 60 Hz.
inline void SetWindowedMode(SGameConfig& config, const uint32_t width, const uint32_t height)
{
    config.m_Adapter = 0;
    config.m_Width = width;
    config.m_Height = height;
    config.m_ColorDepth = 32;
    config.m_RefreshRate = 60;
    config.m_Fullscreen = false;
}

// Shuts the core down, if there is one, and forgets it. The destroyed window leaves its quit message, which
// would end the next run's core at once: the queue is emptied.
inline void ShutDownCore(CCore*& core)
{
    if (core != nullptr)
    {
        core->Shutdown();
        core = nullptr;
    }
    platform::Message message;
    while (platform::PeekMessage(message))
    {
        platform::GetMessage(message);
    }
}

} // namespace CoreWindowTesting
