/*
 * Writes through a log file sink into a file in memory that holds ten bytes, and checks the count
 * each write returns, the bytes kept and the complaint on standard error.
 */
#include "Toolbox/LogFileSink.h"

#include "File/IoRequest.h"

#include "MemoryIoFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using Corvath::IoRequest;
using Corvath::LogFileSink;

size_t CountOf(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    {
        ++count;
    }
    return count;
}

TEST(LogFileSink, WritesThroughUntilTheDiskIsFullThenSaysSoOnceAndStops)
{
    const auto bytes = std::make_shared<std::string>();
    LogFileSink* const sink = new LogFileSink(MemoryIoFile::Create(bytes, {.capacity = 10}), "Logs/run.klog");
    sink->AddRef();
    testing::internal::CaptureStderr();
    const std::string record = "1234";
    EXPECT_EQ(IoRequest::WriteSync(sink, record.data(), 4, 0), 4u);
    EXPECT_EQ(IoRequest::WriteSync(sink, record.data(), 4, 4), 4u);
    // Eight of the ten bytes are taken, so only two of these four fit.
    EXPECT_EQ(IoRequest::WriteSync(sink, record.data(), 4, 8), 2u) << "the disk fills up";
    EXPECT_EQ(IoRequest::WriteSync(sink, record.data(), 4, 10), 0u) << "nothing is written after a hole";
    EXPECT_EQ(IoRequest::WriteSync(sink, record.data(), 4, 10), 0u);
    const std::string said = testing::internal::GetCapturedStderr();
    // The bytes are shared with the test, so they can still be read after its reference to the
    // sink is gone.
    sink->Release();

    EXPECT_EQ(*bytes, "1234123412");
    EXPECT_EQ(CountOf(said, "The log file Logs/run.klog cannot be written"), 1u) << said;
}

} // namespace
