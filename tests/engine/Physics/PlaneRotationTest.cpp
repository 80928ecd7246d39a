/*
 * Checks that turning a PlaneRotation step by step ends where one built from the summed angle
 * does. The two are compared by the vectors they produce, so angles that differ by a full turn
 * count as equal.
 */
#include "Physics/PlaneRotation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

using Corvath::PlaneRotation;
using Corvath::PlaneVector;

struct TurnCase
{
    const char* name;
    float start;
    float by;
    // Number of turns by the same angle; rounding errors add up over them.
    int times;
};

void PrintTo(const TurnCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlaneRotationTurn : public testing::TestWithParam<TurnCase>
{
};

// Turning on by small angles ends where a rotation by the sum of the angles does.
TEST_P(PlaneRotationTurn, EndsAtTheSumOfItsAngles)
{
    const TurnCase& c = GetParam();
    PlaneRotation turned(c.start);
    for (int i = 0; i < c.times; ++i)
    {
        turned.TurnBy(c.by);
    }
    const PlaneRotation expected(c.start + c.by * static_cast<float>(c.times));
    // The two unit vectors fix a linear map completely; the third mixes both components with
    // unequal sizes and signs.
    for (const PlaneVector v : {PlaneVector{1, 0}, PlaneVector{0, 1}, PlaneVector{0.5f, -2}})
    {
        const PlaneVector got = turned.Apply(v);
        const PlaneVector want = expected.Apply(v);
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
    }
}

// The last row goes from -3 to -4, past -pi, and the row before it starts at a quarter turn, where
// the cosine is nearly 0.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRotationTurn,
                         testing::Values(TurnCase{"ByNothing", 0.7f, 0.0f, 1},
                                         TurnCase{"OnceLeft", 0.0f, 0.1f, 1},
                                         TurnCase{"OnceRight", 2.0f, -0.1f, 1},
                                         TurnCase{"TenSmallTurnsOnAQuarter", 1.5707964f, 0.02f, 10},
                                         TurnCase{"TwentyTurnsBack", -3.0f, -0.05f, 20}),
                         [](const testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

} // namespace
