// The arrow keys move the menu's pointer within the window's range: a held key stops it at the edge, from
// where the opposite key brings it straight back.

#include "MenuFixture.h"

#include <cmath>
#include <string>

namespace
{

constexpr int32_t kLeft = 203;
constexpr int32_t kRight = 205;
constexpr int32_t kUp = 200;
constexpr int32_t kDown = 208;

struct SEdgeRow
{
    const char* name;
    int32_t held;
    int32_t back;
    // The edge in the pointer's normalised units: 1 is half the height; an 800 x 600 window is 4/3 of that
    // on each side.
    float edgeX;
    float edgeY;
};

class MainMenuPointerTest : public MenuFixture, public testing::WithParamInterface<SEdgeRow>
{
protected:
    Corvath::Vector3 Position() const { return m_Menu->GetPointer().GetPointer().m_Normalized; }
    void Hold(int32_t key, double seconds)
    {
        m_Keyboard.Set(key, 1.0f);
        Frames(static_cast<int>(seconds / kFrame));
        m_Keyboard.Set(key, 0.0f);
        Frame();
    }
};

TEST_P(MainMenuPointerTest, AHeldKeyStopsThePointerAtTheEdgeAndTheOtherKeyBringsItBackAtOnce)
{
    const SEdgeRow& row = GetParam();
    Hold(row.held, 5.0);
    const Corvath::Vector3 atEdge = Position();
    EXPECT_NEAR(atEdge.x, row.edgeX, 1e-3f);
    EXPECT_NEAR(atEdge.y, row.edgeY, 1e-3f);

    // 0.2 s at 675 pointer pixels a second, 300 of them to the unit.
    Hold(row.back, 0.2);
    const Corvath::Vector3 back = Position();
    const float moved = std::hypot(back.x - atEdge.x, back.y - atEdge.y);
    EXPECT_NEAR(moved, 0.45f, 0.05f) << "the pointer came back from where it stopped";
}

const SEdgeRow kEdges[] = {
    {"Left", kLeft, kRight, -4.0f / 3.0f, 0.0f},
    {"Right", kRight, kLeft, 4.0f / 3.0f, 0.0f},
    {"Up", kUp, kDown, 0.0f, 1.0f},
    {"Down", kDown, kUp, 0.0f, -1.0f},
};
INSTANTIATE_TEST_SUITE_P(Keys, MainMenuPointerTest, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<SEdgeRow>& row)
                         { return std::string(row.param.name); });

} // namespace
