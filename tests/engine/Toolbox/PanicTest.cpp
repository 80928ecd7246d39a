#include "Toolbox/Panic.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// A panic leaves crash files in the current directory; they go into a folder of the test's own.
class PanicDeathTest : public testing::Test
{
protected:
    PanicDeathTest()
    {
        char pattern[] = "/tmp/qt-panic-XXXXXX";
        m_Folder = mkdtemp(pattern);
        std::filesystem::current_path(m_Folder);
    }
    ~PanicDeathTest() override
    {
        std::filesystem::current_path(m_Previous);
        std::filesystem::remove_all(m_Folder);
    }

    const std::filesystem::path m_Previous = std::filesystem::current_path();
    std::filesystem::path m_Folder;
};

TEST_F(PanicDeathTest, LogsWhereAndWhyThenEndsTheProcess)
{
    EXPECT_DEATH(Corvath::Panic(42, "Source/Test", "x != 0", "broken"),
                 "Panic occurred at Source/Test:42(.|\n)*Expr = 'x != 0', Desc = 'broken'");
}

} // namespace
