#pragma once

#include "Core/States/MissionPlayerDrawings.h"

#include <memory>

namespace Corvath
{
class IGraphics;
} // namespace Corvath

class CCore;
class CMission;
class CMissionDrawing;

// Draws a state's mission with a drawing made on the device at the first frame, and again for another
// device; the core's render targets, screen camera and settings serve the drawing, and the mission's own
// players are drawn with it. Released before the mission goes.
class CMissionDrawer
{
public:
    explicit CMissionDrawer(CCore* core);
    ~CMissionDrawer();
    CMissionDrawer(const CMissionDrawer&) = delete;
    CMissionDrawer& operator=(const CMissionDrawer&) = delete;

    // The mission as played: no editor's view, the whole of it.
    void Draw(CMission& mission, Corvath::IGraphics& graphics);
    void Release();
    // Null before the first frame and after Release.
    const CMissionDrawing* GetDrawing() const { return m_Drawing.get(); }

private:
    CCore* const m_Core;
    CMissionPlayerDrawings m_Players;
    std::unique_ptr<CMissionDrawing> m_Drawing;
};
