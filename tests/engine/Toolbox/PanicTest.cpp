#include "Toolbox/Panic.h"

#include <gtest/gtest.h>

TEST(PanicDeathTest, LogsWhereAndWhyThenEndsTheProcess)
{
    EXPECT_DEATH(Corvath::Panic(42, "Source/Test", "x != 0", "broken"),
                 "Panic occurred at Source/Test:42(.|\n)*Expr = 'x != 0', Desc = 'broken'");
}
