/*
 * Runs a curtain through short scripts of orders and checks its state and opacity at the end. A
 * table gives the moves from a new curtain, and one loop replays them as Open, Close and Update
 * calls. The expected values fix a fade of 4 opacity units per second, and show that an order is
 * ignored while the curtain is moving the other way.
 */
#include "Core/Overlays/Curtain.h"

#include "Vandek/GameConfig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

enum class Order
{
    Open,
    Close,
    Update,
};

// One step of a script. The seconds are read for Update alone, so the entries for Open and Close
// leave them at 0.
struct Move
{
    Order order;
    float seconds = 0.0f;
};

TEST(Curtain, FadesInAQuarterOfASecond)
{
    const struct
    {
        const char* what;
        std::vector<Move> moves; // from a new, closed curtain
        CCurtain::EState state;
        float opacity;
    } cases[] = {
        {"a new curtain", {}, CCurtain::CLOSED, 1.0f},
        {"a closed curtain does not close again", {{Order::Close}}, CCurtain::CLOSED, 1.0f},
        {"a resting curtain ignores updates", {{Order::Update, 1.0f}}, CCurtain::CLOSED, 1.0f},
        {"opening starts black", {{Order::Open}}, CCurtain::OPENING, 1.0f},
        {"opening for 0.1 s", {{Order::Open}, {Order::Update, 0.1f}}, CCurtain::OPENING, 0.6f},
        {"open after 0.25 s", {{Order::Open}, {Order::Update, 0.25f}}, CCurtain::OPEN, 0.0f},
        {"an opening curtain does not turn back",
         {{Order::Open}, {Order::Update, 0.1f}, {Order::Close}},
         CCurtain::OPENING,
         0.6f},
        {"closing for 0.1 s",
         {{Order::Open}, {Order::Update, 0.3f}, {Order::Close}, {Order::Update, 0.1f}},
         CCurtain::CLOSING,
         0.4f},
        {"closed after a further 0.2 s",
         {{Order::Open}, {Order::Update, 0.3f}, {Order::Close}, {Order::Update, 0.1f}, {Order::Update, 0.2f}},
         CCurtain::CLOSED,
         1.0f},
        {"a negative step counts as none",
         {{Order::Open}, {Order::Update, 0.3f}, {Order::Close}, {Order::Update, -0.1f}},
         CCurtain::CLOSING,
         0.0f},
    };
    for (const auto& c : cases)
    {
        const SVolumeSetting master;
        // A new curtain for each case keeps the moves of one script from leaking into the next.
        CCurtain curtain(master);
        for (const Move& move : c.moves)
        {
            switch (move.order)
            {
            case Order::Open:
                curtain.Open();
                break;
            case Order::Close:
                curtain.Close();
                break;
            case Order::Update:
                curtain.Update(move.seconds);
                break;
            }
        }
        EXPECT_EQ(curtain.GetState(), c.state) << c.what;
        // At 4 units per second, 0.1 s of opening leaves 1 - 0.4 = 0.6, and 0.1 s of closing gives
        // 0.4.
        EXPECT_NEAR(curtain.GetOpacity(), c.opacity, 1e-6f) << c.what;
    }
}

} // namespace
