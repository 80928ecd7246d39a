#pragma once

#include "System/SystemClock.h"

namespace Corvath
{

class CRenderWindow;

// The engine's system object: the running flag, the real-time clock and the main window.
class CSystem
{
public:
    // Created on first use; any thread may be the first, and all get the same object.
    static CSystem* Instance();
    // For the application's shut-down: deletes the system object; the next Instance makes a new one.
    static void DeleteInstance();
    // The system clock's time in seconds, from any thread; 0 while no system object exists. Never makes one.
    static double SharedClockTime();

    // Chooses the matrix code for this processor and seeds the global random generator with the calendar
    // time.
    CSystem();
    virtual ~CSystem() = default;
    CSystem(const CSystem&) = delete;
    CSystem& operator=(const CSystem&) = delete;

    // Dispatches every waiting window message. False when the quit message was taken,
    // otherwise the running flag.
    bool PumpMessages();
    // Makes the main window; the window object is returned (and kept) even when its Create failed.
    // The caller owns it and deletes it at shut-down.
    CRenderWindow* CreateRenderWindow(int width, int height, bool fullscreen);

    bool m_Running = true; // the application clears it to end the main loop
    SystemClock m_Clock;
    CRenderWindow* m_RenderWindow = nullptr;
};

} // namespace Corvath
