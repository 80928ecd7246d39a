#pragma once

#include "SoundFixtures.h"
#include "TempFolder.h"

#include "Core/SoundEffects/SoundEffect.h"

#include "File/FsMountTable.h"
#include "Sound/ALSound.h"

#include <gtest/gtest.h>

#include <string>

// A sound system on OpenAL's null output, with a folder of the test's sound files as the current folder:
// "beep.wav" (a short tone), "long.wav" (two seconds) and "tune.ogg" (a streamed piece).
class SoundEffectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Sound.Init(0));
        m_Files.WriteFile("beep.wav", MakeWav(ToneSamples(440.0, 0.5, 22050, 1, 0.05), 22050, 1));
        m_Files.WriteFile("long.wav", MakeWav(ToneSamples(440.0, 0.5, 22050, 1, 2.0), 22050, 1));
        m_Files.WriteFile("tune.ogg", MakeOggTone(22050, 1, 2.0));
    }
    void TearDown() override
    {
        StopMusic();
        m_Sound.Shutdown();
        Corvath::FsMountTable::Global().Destroy();
    }

    TempFolder m_Files;
    Corvath::CALSound m_Sound;

private:
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
};
