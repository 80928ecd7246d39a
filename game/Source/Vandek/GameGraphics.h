#pragma once

#include <memory>

namespace Corvath
{
class CSystem;
class IGraphics;
} // namespace Corvath

// The graphics object on the main window, its device made in the window's size on the first adapter; null
// (with the reason logged) when no device can be made.
std::unique_ptr<Corvath::IGraphics> CreateGameGraphics(Corvath::CSystem& system, int width, int height,
                                                       bool fullscreen);

// One frame: a lost device is reset once it can be, and nothing is drawn while it is lost.
void DrawGameFrame(Corvath::IGraphics& graphics);
