// Drawing the map: its backdrop and its segments in view.
#include "Map/Map.h"

#include "Map/MapViewRect.h"

#include "Graphics/Camera.h"
#include "Graphics/Graphics.h"

#include <cmath>

namespace
{
constexpr float kPlayAspectRatio = 1.3333334f;
constexpr float kOrthographicNear = 1.0f;
constexpr float kOrthographicFar = 10000.0f;

float EditorAspectRatio(const Corvath::CCamera& camera)
{
    const platform::gpu::Rect& viewport = camera.Viewport();
    const auto width = static_cast<float>(viewport.right - viewport.left);
    const auto height = static_cast<float>(viewport.bottom - viewport.top);
    // Without a positive height there is no usable ratio, so the play ratio stands in; a viewport
    // of 1920 by 1080 gives about 1.78.
    return height > 0.0f ? width / height : kPlayAspectRatio;
}
} // namespace

void CMap::DrawSegments(Corvath::IGraphics& graphics, Corvath::CCamera& camera, const bool perspective,
                        const bool noGrid, const bool forEditor, const bool gridOnly, const float dt)
{
    if (!gridOnly)
    {
        UpdateAndDrawBackdrop(graphics, camera, dt);
    }
    const float zoom = std::abs(camera.m_Eye.z);
    const float aspectRatio = forEditor ? EditorAspectRatio(camera) : kPlayAspectRatio;
    for (const std::unique_ptr<CMapSegment>& segment : m_Segments)
    {
        const SMapViewRect rect = MapViewRect(camera, segment->GetDepth(), aspectRatio);
        if (!perspective)
        {
            // The first argument depends on the segment, so the camera is set again for each one:
            // with the eye at z = -20, a segment at depth 0 gets 10 and one at depth 10 gets 15.
            camera.SetOrthographic(static_cast<float>((segment->GetDepth() + zoom) * 0.5), kOrthographicNear,
                                   kOrthographicFar);
            graphics.SetCamera(camera, true);
        }
        // gridOnly leaves out the tiles but does not bring in the grid, which needs forEditor
        // without noGrid.
        segment->DrawTiles(graphics, rect, forEditor && !noGrid, gridOnly, zoom);
    }
}
