#pragma once

#include <chrono>

struct _XDisplay;

// Mouse moves for a game that brings the window system's pointer back to the middle of its window once a
// frame and reads how far it went. A move sent while the last one is still unread adds to it, and the two
// together can reach the screen's edge, where the rest is lost: so each move waits until the game has
// brought the pointer back, that is until a frame has read it. A connection of its own to the display.
class CentredPointerMoves
{
public:
    // The middle the game brings the pointer back to: half its window's width and height, on the screen.
    CentredPointerMoves(int middleX, int middleY);
    ~CentredPointerMoves();
    CentredPointerMoves(const CentredPointerMoves&) = delete;
    CentredPointerMoves& operator=(const CentredPointerMoves&) = delete;

    // The display is open and has the test extension.
    bool CanMove() const;
    // Moves the pointer by so many counts through the test extension and waits until it is back in the
    // middle; false when it cannot move or the game did not bring the pointer back within the limit.
    bool Move(int dx, int dy, std::chrono::milliseconds limit) const;

    // Returns once the game has read its input at least once since the call (a count right and one back,
    // each waited for): a button pressed or let go before it has been seen by then. The game reads the
    // mouse's buttons as they are at its frame, so a click shorter than a slow frame is not seen at all.
    bool WaitForARead(std::chrono::milliseconds limit) const;

private:
    bool InTheMiddle() const;

    _XDisplay* m_Display = nullptr;
    const int m_MiddleX;
    const int m_MiddleY;
};
