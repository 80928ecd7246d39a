/*
 * Tests how the sound effect manager numbers, limits and searches its sets, and how the menu music
 * follows the state stack. The fixture writes one fixed and one custom set file; custom sets are
 * all read from the same file and told apart by the set number in the top byte of their ids. The
 * tests load sets in various orders and look at lookups, counts and refusals. The last one runs a
 * real state stack and curtain to see the music stop and return across switches.
 */
#include "SoundEffectTest.h"

#include "Core/Overlays/Curtain.h"
#include "Core/SoundEffects/MenuMusic.h"
#include "Core/SoundEffects/SoundEffectManager.h"
#include "Core/States/CoreStateStack.h"
#include "Core/States/StartupStates.h"

#include "Vandek/GameConfig.h"

#include "Sound/SoundSource.h"

#include <AL/al.h>

#include <memory>
#include <vector>

namespace
{

// The fixed set holds effect 5 and the menus' music; every custom set read from its file holds effect 5 and
// music 7 under its own number.
class SoundManagerTest : public SoundEffectTest
{
protected:
    void SetUp() override
    {
        SoundEffectTest::SetUp();
        m_Files.WriteFile("Data/Sounds/fixed.txt",
                          "<soundset><effect>\nid = 5\n<sound>\nfile = beep.wav\n</sound></effect>"
                          "<music>\nid = 1001\n<sound>\nfile = tune.ogg\n</sound></music></soundset>");
        m_Files.WriteFile("Data/Sounds/custom.txt",
                          "<soundset><effect>\nid = 5\n<sound>\nfile = beep.wav\n</sound></effect>"
                          "<music>\nid = 7\n<sound>\nfile = tune.ogg\n</sound></music></soundset>");
    }
};

TEST_F(SoundManagerTest, AnIdWithASetNumberAsksOnlyThatCustomSet)
{
    CSoundEffectManager manager;
    ASSERT_TRUE(manager.LoadFixedSet());
    ASSERT_TRUE(manager.LoadNextCustomSet());
    ASSERT_EQ(manager.GetSetCount(), 2u);

    // (1u << 24) + 5 means effect 5 of custom set 1. Only FindSoundEffect reaches custom sets:
    // that set's music 7 is not found by FindMusic. A bare 7 finds nothing, because without a set
    // number just the fixed set is asked, and set 2 was not loaded.
    const struct
    {
        uint32_t id;
        uint32_t effect; // what FindSoundEffect finds, 0 for nothing
        uint32_t sound;  // FindSound
        uint32_t music;  // FindMusic
    } cases[] = {
        {5, 5, 5, 0},
        {(1u << 24) + 5, (1u << 24) + 5, 0, 0},
        {(1u << 24) + 7, (1u << 24) + 7, 0, 0},
        {(2u << 24) + 5, 0, 0, 0},
        {1001, 1001, 0, 1001},
        {7, 0, 0, 0},
    };
    // Turns a null result into 0, so that a table row can state "nothing found" as a number.
    const auto idOf = [](const CSoundEffect* effect) { return effect != nullptr ? effect->GetId() : 0u; };
    for (const auto& c : cases)
    {
        EXPECT_EQ(idOf(manager.FindSoundEffect(c.id)), c.effect) << std::hex << c.id;
        EXPECT_EQ(idOf(manager.FindSound(c.id)), c.sound) << std::hex << c.id;
        EXPECT_EQ(idOf(manager.FindMusic(c.id)), c.music) << std::hex << c.id;
    }

    std::vector<uint32_t> listed;
    for (size_t i = 0; i < manager.GetEntryCount(); ++i)
    {
        listed.push_back(idOf(manager.GetEntry(i)));
    }
    // Entries are listed set by set in loading order, the fixed set first, and the index just past
    // the end gives null.
    EXPECT_EQ(listed, (std::vector<uint32_t>{5, 1001, (1u << 24) + 5, (1u << 24) + 7}));
    EXPECT_EQ(manager.GetEntry(manager.GetEntryCount()), nullptr);
}

TEST_F(SoundManagerTest, TheNextCustomSetNumberFollowsTheLargestOrFillsAGap)
{
    // Normally the next number is the largest plus one, so {1, 3} gives 4 and leaves 2 free. Once
    // 255 is in use nothing can follow it, and the lowest free number is taken: 3 after {1, 2,
    // 255}, 1 after {2, 255}.
    const struct
    {
        std::vector<uint32_t> loaded;
        uint32_t next;
    } cases[] = {
        {{}, 1}, {{1, 2, 255}, 3}, {{1, 3}, 4}, {{255}, 1}, {{2, 255}, 1},
    };
    for (const auto& c : cases)
    {
        CSoundEffectManager manager;
        for (const uint32_t n : c.loaded)
        {
            ASSERT_TRUE(manager.LoadCustomSet(n)) << n;
        }
        EXPECT_EQ(manager.NextCustomSetNumber(), c.next) << "after " << c.loaded.size() << " sets";
    }
}

TEST_F(SoundManagerTest, TenSetsAtMost)
{
    CSoundEffectManager manager;
    ASSERT_TRUE(manager.LoadFixedSet());
    // Nine custom sets and the fixed one fill the manager. After that even a free number such as
    // 100 is refused.
    for (int i = 0; i < 9; ++i)
    {
        ASSERT_TRUE(manager.LoadNextCustomSet()) << "set " << i + 1;
    }
    EXPECT_EQ(manager.GetSetCount(), 10u);
    EXPECT_FALSE(manager.LoadNextCustomSet());
    EXPECT_FALSE(manager.LoadCustomSet(100));
    EXPECT_FALSE(manager.LoadFixedSet());
    EXPECT_EQ(manager.GetSetCount(), 10u);
    // The ninth custom set got number 9, so its effect 5 is found under that prefix.
    EXPECT_NE(manager.FindSoundEffect((9u << 24) + 5), nullptr);
}

TEST_F(SoundManagerTest, ACustomSetIsRefusedOrLeftOut)
{
    CSoundEffectManager manager;
    ASSERT_TRUE(manager.LoadCustomSet(3));
    const struct
    {
        uint32_t number;
        // 3 is already loaded, while 0 and 256 lie outside the custom numbers 1 to 255, which fit
        // the top byte of an id.
        bool result;
    } refused[] = {{3, false}, {0, false}, {256, false}};
    for (const auto& c : refused)
    {
        EXPECT_EQ(manager.LoadCustomSet(c.number), c.result) << c.number;
    }
    EXPECT_EQ(manager.GetSetCount(), 1u);

    // Replaces the shared custom file with one whose sound names no file, which makes the next
    // read fail.
    m_Files.WriteFile("Data/Sounds/custom.txt",
                      "<soundset><effect>\nid = 5\n<sound>\n</sound></effect></soundset>");
    EXPECT_TRUE(manager.LoadCustomSet(4)) << "a set that fails to read still counts as handled";
    EXPECT_EQ(manager.GetSetCount(), 1u) << "but it is not kept";
    // Set 4 was not kept, so its number is still the next one after 3.
    EXPECT_EQ(manager.NextCustomSetNumber(), 4u);
}

TEST_F(SoundManagerTest, AFixedSetThatCannotBeReadIsNotKept)
{
    std::filesystem::remove(m_Files.Path("Data/Sounds/fixed.txt"));
    CSoundEffectManager manager;
    EXPECT_FALSE(manager.LoadFixedSet());
    EXPECT_EQ(manager.GetSetCount(), 0u);
    EXPECT_EQ(manager.FindMusic(1001), nullptr);
}

// A state that is done as soon as it is updated.
class CPassingState : public ICoreState
{
public:
    CPassingState() : ICoreState(nullptr, CORE_STATE_WAIT) {}
    bool Update() override
    {
        m_Done = true;
        return true;
    }
};

// Steps the stack until it makes a switch.
void StepToSwitch(CCoreStateStack& states, CCurtain& curtain)
{
    for (int frame = 0; frame < 100; ++frame)
    {
        if (states.Step(curtain, 0.05f) == CCoreStateStack::SWITCHED)
        {
            return;
        }
    }
    ADD_FAILURE() << "no switch was made";
}

TEST_F(SoundManagerTest, TheMainMenuPlaysItsMusicWhenItComesBackAndASwitchStopsIt)
{
    CSoundEffectManager manager;
    ASSERT_TRUE(manager.LoadFixedSet());
    CMusicEffect* const menuMusic = manager.FindMusic(kMenuMusic);
    // The fixture's fixed set has a single piece of music, 1001, so a null here would mean that
    // kMenuMusic no longer matches that id.
    ASSERT_NE(menuMusic, nullptr);
    const SVolumeSetting master;
    CCurtain curtain(master);
    CCoreStateStack states;
    states.PlaceAtBottom(std::make_unique<CMainMenuState>(nullptr));
    curtain.Open();
    // Passes the whole fade time in one update, so the opening fade is over before the stack is
    // stepped.
    curtain.Update(CCurtain::kFadeSeconds);

    // The state was placed at the bottom without a switch, so the test resumes it by hand to start
    // the music.
    states.Top()->Resume();
    ASSERT_EQ(CMusicEffect::Current(), menuMusic);
    Corvath::ISoundSource* const source = menuMusic->GetPlayingSource(0);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetState(), AL_PLAYING);

    states.Push(std::make_unique<CPassingState>());
    StepToSwitch(states, curtain);
    EXPECT_EQ(CMusicEffect::Current(), nullptr) << "the switch to the pushed state stops the music";

    // The pushed state is done after its first update, so the next switch leads back to the main
    // menu, which is resumed and starts the music again.
    StepToSwitch(states, curtain);
    EXPECT_EQ(states.Current(), states.Top());
    EXPECT_EQ(states.Top()->Kind(), CORE_STATE_MAIN_MENU);
    EXPECT_EQ(CMusicEffect::Current(), menuMusic) << "the main menu plays its music again";
    states.Clear();
}

} // namespace
