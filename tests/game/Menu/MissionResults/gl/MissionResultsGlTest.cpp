// The page a mission's end shows, drawn with the data pack over a dark frame, compared with its golden
// picture.

#include "FakeInputDevice.h"

#include "DataPictureTest.h"
#include "GoldenImage.h"

#include "Core/Services/FontLoading.h"
#include "Menu/MissionResults/MissionResults.h"
#include "Menu/MissionResults/MissionResultsScreen.h"
#include "Mission/Mission.h"

#include "Graphics/Texture.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace
{

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

class MissionResultsGlTest : public DataPictureTest
{
protected:
    void SetUp() override { OpenWindow("mission results test", kWidth, kHeight); }

    void TearDown() override
    {
        // Reset here because the fixture's members are destroyed only after TearDown has returned;
        // this way the screen is gone before the base class tears down what the test drew with.
        m_Screen.reset();
        DataPictureTest::TearDown();
    }

    // Each call builds a new screen, fills it from the results and returns the captured frame.
    // Names that fail to load gather in m_Missing, which is why the test reads that set after
    // drawing.
    platform::gpu::Image Draw(const SMissionResults& results)
    {
        SMissionResultsServices services;
        services.clock = &m_Clock;
        services.displayWidth = kWidth;
        services.displayHeight = kHeight;
        services.devices = {&m_Keyboard, &m_Mouse};
        const MenuTextureLoader load = [this](const std::string& name)
        {
            Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(name);
            if (!texture)
            {
                // The null texture is still returned, so a missing image does not stop the drawing
                // here and the test can name it afterwards.
                m_Missing.insert(name);
            }
            return texture;
        };
        m_Screen = std::make_unique<CMissionResultsScreen>(
            std::move(services), load, LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png"));
        m_Screen->Show(results);
        return CaptureFrame(
            [this]
            {
                // The frame starts from one fixed colour, so the blended parts of the page mix
                // with the same background on each run.
                m_Graphics->Clear(0xFF102030u);
                BlendByAlpha();
                m_Screen->Render(*m_Graphics);
            });
    }

    Corvath::SystemClock m_Clock;
    FakeInputDevice m_Keyboard{"Keyboard"};
    FakeInputDevice m_Mouse{"Mouse"};
    std::set<std::string> m_Missing;
    std::unique_ptr<CMissionResultsScreen> m_Screen;
};

// Three of four players flew: their panels in their corners, the fourth slot's left out.
TEST_F(MissionResultsGlTest, AWonMissionOfThreePlayersLooksAsBefore)
{
    SMissionResults results;
    results.m_Result = CMission::kResultSuccess;
    const std::array<std::string, 5> rows{"Damage Received: 12", "Healing Received: 0", "Battery Spent: 40.5",
                                          "Money Gathered: 150", "Ship Deaths: 1"};
    // Index 2 is never assigned and index 3 is, so the picture also shows that a panel's place
    // follows the slot and not the number of players.
    results.m_Players[0] = SPlayerResults{"Ada", 0xFF3080F0u, rows};
    results.m_Players[1] = SPlayerResults{"Bo", 0xFF40C060u, rows};
    results.m_Players[3] = SPlayerResults{"Di", 0xFFF06030u, rows};
    EXPECT_EQ(GoldenImage::Compare("mission-results-success", Draw(results)), "");
    // The message is built only when the check fails, and then the set has at least one name, so
    // begin() can be dereferenced.
    EXPECT_TRUE(m_Missing.empty()) << "an image of the menus' look is not in the pack: "
                                   << *m_Missing.begin();
}

} // namespace
