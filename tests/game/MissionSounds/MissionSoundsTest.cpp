/*
 * Drives the mission's sounds on a working sound system and checks two things: what the listener
 * is given, and which requests leave a source playing. Each test gets a temporary folder as its
 * working directory, with a tone and a sound set written there before the effect manager loads
 * them. Requests then go through the mission's sounds to the effect manager and the sound system,
 * whose live sources are counted to see the outcome.
 */
#include "SoundEffectTest.h"

#include "Core/SoundEffects/SoundEffectManager.h"
#include "MissionSounds/MissionSounds.h"

#include "Sound/SoundSource.h"

#include <AL/al.h>

#include <algorithm>
#include <vector>

namespace
{

// The sound system of the sound-effect tests, noting what the listener is given.
class CListenerRecordingSound final : public Corvath::CALSound
{
public:
    // Notes the position and then passes it on, so the base class still acts on it and a test can
    // count the calls as well as read the last one.
    bool SetListenerPosition(const Corvath::Vector3& position) override
    {
        m_Positions.push_back(position);
        return CALSound::SetListenerPosition(position);
    }
    std::vector<Corvath::Vector3> m_Positions;
};

// The fixed set holds effect 5, a short tone, which may play twice at a time.
class MissionSoundsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Sound.Init(0));
        m_Files.WriteFile("beep.wav", MakeWav(ToneSamples(440.0, 0.5, 22050, 1, 1.0), 22050, 1));
        m_Files.WriteFile("Data/Sounds/fixed.txt", "<soundset>\n<effect>\nid = 5\nmaxinstances = 2\n<sound>\n"
                                                   "file = beep.wav\n</sound>\n</effect>\n</soundset>\n");
        m_Effects = std::make_unique<CSoundEffectManager>();
        ASSERT_TRUE(m_Effects->LoadFixedSet());
        m_Sounds = std::make_unique<CMissionSounds>(*m_Effects, &m_Sound);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the mission's sounds were built on the effect
        // manager and the sound system, so they go first, and the sound system shuts down last.
        // The mount table is global and would otherwise carry its state into the next test.
        m_Sounds.reset();
        m_Effects.reset();
        m_Sound.Shutdown();
        Corvath::FsMountTable::Global().Destroy();
    }

    size_t PlayingSources() const
    {
        // A source in the live list may have stopped, so its state is asked for instead of taking
        // the size of the list.
        return static_cast<size_t>(std::count_if(m_Sound.LiveSources().begin(), m_Sound.LiveSources().end(),
                                                 [](Corvath::ISoundSource* source)
                                                 { return source->GetState() == AL_PLAYING; }));
    }

    // The listener of a camera 20 units above the plane, turned a quarter, moving.
    static SSoundListener CameraListener()
    {
        SSoundListener listener;
        listener.m_Velocity = {3.0f, -1.0f, 0.0f};
        listener.m_Up = {-1.0f, 0.0f, 0.0f};
        listener.m_ReferenceDistance = 10.0f;
        listener.m_MaxDistance = 17.666666f;
        listener.m_Rolloff = 1.0f;
        return listener;
    }

    // The folder must be declared before the working directory, which is built from its root and
    // is destroyed before it.
    TempFolder m_Files;
    ScopedWorkingDirectory m_InFiles{m_Files.Root()};
    CListenerRecordingSound m_Sound;
    std::unique_ptr<CSoundEffectManager> m_Effects;
    std::unique_ptr<CMissionSounds> m_Sounds;
};

} // namespace

TEST_F(MissionSoundsTest, TheListenerSitsAtTheOriginWithTheCamerasMotionAndDistances)
{
    m_Sound.m_Positions.clear();
    // Moves the listener away first, so that the zeros below can only come from SetListener. The
    // two recorded positions are this one and that one.
    m_Sound.SetListenerPosition({4.0f, 5.0f, 6.0f});
    m_Sounds->SetListener(CameraListener());
    ASSERT_EQ(m_Sound.m_Positions.size(), 2u);
    EXPECT_EQ(m_Sound.m_Positions.back().x, 0.0f);
    EXPECT_EQ(m_Sound.m_Positions.back().y, 0.0f);
    EXPECT_EQ(m_Sound.m_Positions.back().z, 0.0f);
    EXPECT_EQ(m_Sound.GetListenerVelocity().x, 3.0f);
    EXPECT_EQ(m_Sound.GetListenerVelocity().y, -1.0f);
    EXPECT_EQ(m_Sound.GetListenerAt().z, -1.0f);
    EXPECT_EQ(m_Sound.GetListenerUp().x, -1.0f);
    EXPECT_EQ(m_Sound.GetListenerUp().y, 0.0f);
    EXPECT_FLOAT_EQ(m_Sound.GetReferenceDistance(), 10.0f);
    EXPECT_FLOAT_EQ(m_Sound.GetMaxDistance(), 17.666666f);
    EXPECT_FLOAT_EQ(m_Sound.GetRolloffFactor(), 1.0f);
}

TEST_F(MissionSoundsTest, AnEffectPlaysByIdWithinTheListenersReachAndAnUnknownIdPlaysNothing)
{
    m_Sounds->SetListener(CameraListener());
    // The near case lies about 5.8 units away, inside the reference distance of 10. A sound at
    // exactly the maximum distance already counts as out of reach. The last id has 5 in its low 24
    // bits, so it would play the fixed effect if the bits above were dropped.
    const struct
    {
        const char* name;
        uint32_t id;
        bool atListener;
        Corvath::Vector3 position;
        size_t playing;
    } cases[] = {
        {"at the listener", 5, true, {}, 1},
        {"near", 5, false, {5.0f, -3.0f, 0.0f}, 1},
        {"at the maximum distance", 5, false, {17.666666f, 0.0f, 0.0f}, 0},
        {"beyond it", 5, false, {0.0f, 30.0f, 0.0f}, 0},
        {"an id no set holds", 6, true, {}, 0},
        {"a custom set's id", (1u << 24) + 5, true, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Silences what earlier cases started, so that the count belongs to this case alone and
        // the limit of two instances is not used up.
        for (Corvath::ISoundSource* const source : m_Sound.LiveSources())
        {
            source->Stop();
        }
        if (c.atListener)
        {
            m_Sounds->PlayAtListener(c.id);
        }
        else
        {
            m_Sounds->PlayAt(c.id, c.position);
        }
        EXPECT_EQ(PlayingSources(), c.playing);
    }
}
