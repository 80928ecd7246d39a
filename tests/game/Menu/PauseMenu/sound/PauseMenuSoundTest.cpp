/*
 * Checks that the pause menu's events reach the sound effects and end as playing sources. A fixed
 * set is written and loaded, the menu gets a player function for it, and the test fires pointer
 * and button events on a title button and counts the sources. The effect manager has to be in
 * place before an event asks for a sound.
 */
#include "FakeMenuSettings.h"
#include "SoundEffectTest.h"

#include "Core/SoundEffects/SoundEffectManager.h"
#include "Menu/MainMenu/MenuSounds.h"
#include "Menu/PauseMenu/PauseMenu.h"

#include "Interface/ControlCodes.h"
#include "Interface/Frame.h"
#include "Interface/GuiCodes.h"
#include "Sound/SoundSource.h"
#include "System/SystemClock.h"

#include <AL/al.h>

#include <algorithm>
#include <memory>

namespace
{

// The pause menu playing through the game's sound effects, whose fixed set holds only the pointer's
// sound 2001.
class PauseMenuSoundTest : public SoundEffectTest
{
protected:
    void SetUp() override
    {
        SoundEffectTest::SetUp();
        // Effect 2001 is the only one defined, so the click's 2002 finds nothing to play. Four
        // instances are allowed, which means a second 2001 would not be held back by the limit and
        // would show in the count.
        m_Files.WriteFile("Data/Sounds/fixed.txt",
                          "<soundset>\n<effect>\nid = 2001\nmaxinstances = 4\n<sound>\n"
                          "file = beep.wav\n</sound>\n</effect>\n</soundset>\n");
        m_Effects = std::make_unique<CSoundEffectManager>();
        ASSERT_TRUE(m_Effects->LoadFixedSet());
        SPauseMenuServices services;
        services.clock = &m_Clock;
        services.settings = std::make_shared<FakeMenuSettings>();
        services.playSound = SoundEffectPlayer(m_Clock);
        const MenuTextureLoader noImages = [](const std::string&)
        { return Corvath::CountedPtr<Corvath::ITexture>(); };
        m_Menu = std::make_unique<CPauseMenu>(std::move(services), noImages,
                                              Corvath::CountedPtr<Corvath::CFont>());
        m_Menu->Open(nullptr, 0);
    }
    void TearDown() override
    {
        // Opposite to the order of creation: the menu that asks for sounds goes before the manager
        // that plays them.
        m_Menu.reset();
        m_Effects.reset();
        SoundEffectTest::TearDown();
    }

    size_t PlayingSources() const
    {
        return static_cast<size_t>(std::count_if(m_Sound.LiveSources().begin(), m_Sound.LiveSources().end(),
                                                 [](Corvath::ISoundSource* source)
                                                 { return source->GetState() == AL_PLAYING; }));
    }

    Corvath::SystemClock m_Clock;
    std::unique_ptr<CSoundEffectManager> m_Effects;
    std::unique_ptr<CPauseMenu> m_Menu;
};

TEST_F(PauseMenuSoundTest, TheEnterSoundPlaysAndAClickWithoutItsSoundPlaysNothing)
{
    Corvath::IFrame* const sound = m_Menu->GetTitleButtons()[PAUSE_SOUND];
    ASSERT_EQ(PlayingSources(), 0u);
    sound->FireEvent(Corvath::kPointerCode, Corvath::POINTER_ENTERED);
    EXPECT_EQ(PlayingSources(), 1u);
    // The count staying at 1 shows that the click neither started a sound of its own nor repeated
    // the enter sound. The page change shows that a sound that cannot be found does not stop the
    // click.
    sound->FireEvent(Corvath::kButtonCode, 0);
    EXPECT_EQ(PlayingSources(), 1u) << "2002 is not in the sets";
    EXPECT_EQ(m_Menu->GetVisiblePage(), PAUSE_SOUND) << "the click still works";
}

} // namespace
