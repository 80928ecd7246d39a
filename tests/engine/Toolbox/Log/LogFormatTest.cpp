/*
 * Compares the text the decoder rebuilds from the binary stream with what printf makes of the same
 * format and arguments. Case() captures both sides at once: the printed text, and a function that
 * later logs the same call. Blobs are tested apart, since printf offers no expected text for them.
 */
#include "Toolbox/Log2.h"

#include "LogFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace
{

struct FormatCase
{
    const char* format;
    std::function<void(Corvath::Log2& log, uint32_t id)> write;
    std::string printed; // what printf makes of it
};

template <typename... Arguments> FormatCase Case(const char* format, Arguments... arguments)
{
    char printed[256];
    if constexpr (sizeof...(Arguments) == 0)
    {
        // A format without conversions prints as itself.
        std::snprintf(printed, sizeof printed, "%s", format);
    }
    else
    {
        std::snprintf(printed, sizeof printed, format, arguments...);
    }
    // The lambda copies the arguments, but for strings only the pointer, so the text passed in
    // must outlive the case; literals do.
    return {format,
            [=](Corvath::Log2& log, uint32_t id)
            { log.Write(Corvath::LOG_INFO, id, "Tests/Log/LogTest", format, arguments...); },
            printed};
}

// The decoder is the oracle of the log: what it prints back must be what printf prints.
TEST_F(LogTest, TheDecoderPrintsBackWhatWasLogged)
{
    // The narrow conversions matter: %hd prints 70000 as 4464 (70000 - 65536) and %hhu prints 300
    // as 44 (300 - 256), and the decoder has to cut the values the same way.
    const FormatCase cases[] = {
        Case("%d", -42),
        Case("%u", 4'000'000'000u),
        Case("%x and %X", 0xbeefu, 0xbeefu),
        Case("%08X", 0x1234u),
        Case("%f", 2.5),
        Case("%.3f|%10.2f|%-8.1f|", 3.14159, -1.5, 7.25),
        Case("%e %g %g", 12345.678, 0.0001, 1e20),
        Case("%s", "text"),
        Case("[%-8s][%8s][%.2s]", "ab", "cd", "efgh"),
        Case("%c%c", 'Q', '!'),
        Case("%p", reinterpret_cast<void*>(0x12345678abcULL)),
        Case("%p", static_cast<void*>(nullptr)),
        Case("%lld", -1'234'567'890'123LL),
        Case("%llu", 18'446'744'073'709'551'615ULL),
        Case("%llx", 0x1122334455667788ULL),
        Case("%ld %zu", -5L, size_t{77}),
        Case("%5d|%-5d|%05d", 42, 42, 42),
        Case("%s=%d (%s) %f", "x", 7, "y", 0.5),
        Case("100%% done, %d left", 3),
        Case("%*d|%.*f", 6, 42, 2, 3.14159),
        Case("%hd %hhu", 70000, 300),
        Case("no arguments"),
    };
    uint32_t line = 200;
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.format);
        // Every case gets a fresh id, because decoding returns the whole stream, including the
        // messages of earlier cases.
        c.write(log, Id(++line));
        const std::vector<klog::Message> messages = Messages(Id(line));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.printed);
    }
}

TEST_F(LogTest, TheDecoderShowsABlobAsHexadecimalBytes)
{
    const uint8_t blob[] = {0x00, 0x7f, 0xab, 0xff};
    // %P consumes two arguments, the pointer and then the byte count.
    log.Write(Corvath::LOG_INFO, Id(300), kPath, "packet %P from %s", blob, 4u, "host");
    const std::vector<klog::Message> messages = Messages(Id(300));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "packet 007fabff from host");
}

} // namespace
