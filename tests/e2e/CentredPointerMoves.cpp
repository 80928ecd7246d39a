/*
 * Sends relative pointer moves through the X test extension, then polls the pointer's position
 * until the game has put it back in the middle. That return is the sign that a frame has read the
 * move.
 */
#include "CentredPointerMoves.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <thread>

namespace
{
constexpr auto kPollInterval = std::chrono::milliseconds(2);
} // namespace

CentredPointerMoves::CentredPointerMoves(const int middleX, const int middleY)
    : m_Display(XOpenDisplay(nullptr)), m_MiddleX(middleX), m_MiddleY(middleY)
{
}

CentredPointerMoves::~CentredPointerMoves()
{
    if (m_Display != nullptr)
    {
        XCloseDisplay(m_Display);
    }
}

bool CentredPointerMoves::CanMove() const
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // The null check comes first because the query needs an open display; the four numbers it
    // fills in are not used.
    return m_Display != nullptr && XTestQueryExtension(m_Display, &event, &error, &major, &minor) != 0;
}

bool CentredPointerMoves::Move(const int dx, const int dy, const std::chrono::milliseconds limit) const
{
    if (!CanMove())
    {
        return false;
    }
    XTestFakeRelativeMotionEvent(m_Display, dx, dy, CurrentTime);
    // The server has moved the pointer once the request is answered.
    XSync(m_Display, False);
    // The limit covers just the wait for the game; the position is checked before the deadline, so
    // a pointer already back counts even with a limit of zero.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!InTheMiddle())
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

bool CentredPointerMoves::WaitForARead(const std::chrono::milliseconds limit) const
{
    // The moves must not be zero, or the pointer would already be in the middle and nothing would
    // be waited for. The two cancel out, and each has the full limit, so the call can take twice
    // that.
    return Move(1, 0, limit) && Move(-1, 0, limit);
}

bool CentredPointerMoves::InTheMiddle() const
{
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    // The query returns 0 when the pointer is on another screen, which counts as not in the
    // middle.
    return XQueryPointer(m_Display, DefaultRootWindow(m_Display), &root, &child, &rootX, &rootY, &windowX,
                         &windowY, &buttons) != 0 &&
           rootX == m_MiddleX && rootY == m_MiddleY;
}
