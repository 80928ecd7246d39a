#pragma once

#include "Map/Map.h"
#include "Map/TilesetSource.h"
#include "Mission/MissionDrawing.h"

#include "DataPictureTest.h"
#include "MissionDoubles.h"
#include "MissionDrawDoubles.h"

#include "platform/gpu/OpenGlDevice.h"

#include <functional>
#include <memory>

// A running mission drawn on OpenGL, as the pictures of what lives in the world take it: a window of the
// size it opens, an empty map, a camera at rest over the origin and the frames read back.
class MissionPictureTest : public DataPictureTest, protected MissionTesting::SMissionFixture
{
protected:
    // The mission of the test, over the empty map; extra services are the test's (shots, players).
    std::unique_ptr<MissionTesting::CMappedMission> MakeMission(const SMissionServices& services)
    {
        auto mission = std::make_unique<MissionTesting::CMappedMission>(m_Game.Setup(), services, m_Map);
        PlaceCamera(*mission);
        return mission;
    }
    std::unique_ptr<MissionTesting::CMappedMission> MakeMission() { return MakeMission(Services()); }

    // Starts the mission, running, with its view the window's.
    void Run(CMission& mission, const int32_t width, const int32_t height)
    {
        mission.Initialize();
        mission.Start();
        mission.Update();
        mission.SetRunning();
        mission.GetCamera().SetViewport({0, 0, width, height});
    }

    // One frame of the mission over the background colour, with what the test draws after it, read back.
    platform::gpu::Image DrawFrame(CMission& mission, const platform::gpu::Color background,
                                   const std::function<void()>& drawAfter = {})
    {
        CMissionDrawing drawing(*m_Graphics, m_DrawServices);
        return CaptureFrame(
            [&]
            {
                m_Graphics->Clear(background);
                mission.Draw(drawing, false, false);
                if (drawAfter)
                {
                    drawAfter();
                }
            });
    }

    SMissionDrawServices m_DrawServices;

private:
    class CNoTilesets final : public ITilesetSource
    {
    public:
        Corvath::CountedPtr<CTileset> GetTileset(const std::string&) override { return {}; }
    };

    CNoTilesets m_Tilesets;
    CMap m_Map{m_Tilesets};
};
