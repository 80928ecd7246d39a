#pragma once

#include "MissionDrawDoubles.h"
#include "RecordingGraphics.h"

#include "Core/States/CoreState.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// Graphics that note in a log what a mission draws (its lights, strips, texts and projections), for the
// states that show missions.
class MissionFrameLog : public RecordingGraphics
{
protected:
    std::unique_ptr<Corvath::CDXGraphics> MakeGraphics(Corvath::SGraphicsPlatform platform) override
    {
        auto graphics = std::make_unique<MissionTesting::CLoggingGraphics>(std::move(platform));
        m_Logging = graphics.get();
        return graphics;
    }

    // One frame of the state, its drawing noted in the log.
    void DrawFrame(ICoreState& state, MissionTesting::CallLog& log)
    {
        m_Logging->m_Log = &log;
        ASSERT_TRUE(Graphics().BeginScene());
        state.Draw(Graphics());
        Graphics().EndScene();
        Graphics().Present();
        m_Logging->m_Log = nullptr;
    }

    MissionTesting::CLoggingGraphics* m_Logging = nullptr;
};
