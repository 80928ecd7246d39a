/*
 * Acquire notes the count of focus losses, and IsAcquired compares it with the current one
 * whenever a device asks, unacquiring on a mismatch.
 */
#include "FocusBoundDevice.h"

#include "WatchedInput.h"

namespace platform::input
{

bool FocusBoundDevice::Acquire()
{
    if (IsAcquired())
    {
        return true;
    }
    const FocusState focus = CurrentFocus();
    if (!focus.m_Focused || !CanAcquire())
    {
        return false;
    }
    m_Acquired = true;
    m_FocusLossesAtAcquisition = focus.m_Losses;
    OnAcquired();
    return true;
}

void FocusBoundDevice::Unacquire()
{
    if (m_Acquired)
    {
        m_Acquired = false;
        OnUnacquired();
    }
}

bool FocusBoundDevice::IsAcquired()
{
    if (!m_Acquired)
    {
        return false;
    }
    const FocusState focus = CurrentFocus();
    // The count catches a focus lost and regained between two checks, when m_Focused is true
    // again.
    if (!focus.m_Focused || focus.m_Losses != m_FocusLossesAtAcquisition)
    {
        Unacquire();
        return false;
    }
    return true;
}

} // namespace platform::input
