#pragma once

#include "Sound/ALSound.h"
#include "Sound/StreamUpdates.h"

#include "TempFolder.h"
#include "TextLogCapture.h"

#include "File/FsMountTable.h"
#include "Graphics/Resource.h"
#include "Toolbox/CountedPtr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

// Releases a sound resource at the end of the scope, before the sound system shuts down.
template <typename Resource> using Held = Corvath::CountedPtr<Resource>;

// Refills the streams every few milliseconds until the condition holds or the time is up; whether it held.
template <typename Condition> bool PumpStreamsUntil(Condition condition, double seconds = 3.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
        {
            return false;
        }
        Corvath::UpdateStreams();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A sound system on OpenAL's output of the test environment, with the text log captured and a folder for
// the test's sound files as the current folder.
class SoundTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetUpWithoutInit();
        ASSERT_TRUE(m_Sound->Init(0));
    }
    // For tests that choose the device themselves.
    void SetUpWithoutInit()
    {
        m_Log.emplace();
        m_Sound = std::make_unique<Corvath::CALSound>(DeviceCalls());
    }
    void TearDown() override
    {
        if (m_Sound != nullptr)
        {
            m_Sound->Shutdown();
        }
        m_Sound.reset();
        Corvath::FsMountTable::Global().Destroy();
        // The capture also took the test's own failure messages: show them.
        if (HasFailure())
        {
            std::fprintf(stderr, "%s", m_Log->Text().c_str());
        }
        m_Log.reset();
    }
    virtual Corvath::SALDeviceCalls DeviceCalls() const { return {}; }

    Corvath::CALSound& Sound() const { return *m_Sound; }
    TextLogCapture& Log() { return *m_Log; }
    std::string File(const std::string& name, const std::string& content) const
    {
        m_Files.WriteFile(name, content);
        return name;
    }

    TempFolder m_Files;

private:
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    std::optional<TextLogCapture> m_Log;
    std::unique_ptr<Corvath::CALSound> m_Sound;
};
