/*
 * Checks socket options through SetOption and GetOption. A parameterised fixture runs one round
 * trip per option on a fresh stream socket, and a separate test looks at the state of a new socket
 * and at option numbers that must be refused.
 */
#include "SocketTestSupport.h"

#include <gtest/gtest.h>

namespace platform::net::test
{

namespace
{

struct OptionCase
{
    // Becomes the suffix of the generated test name, so it has to be unique and free of spaces and
    // punctuation.
    const char* m_Name;
    SocketOption m_Option;
};

class SocketOptionTest : public ::testing::TestWithParam<OptionCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Port.Start()); }

    CompletionPort m_Port;
};

TEST_P(SocketOptionTest, AnOptionSetReadsBack)
{
    SocketReference socket(Socket::Create(m_Port, Socket::Kind::Stream));
    // Going 1, 0, 1 forces a change in both directions, whatever the option's value was at the
    // start.
    for (const uint8_t value : {1, 0, 1})
    {
        SCOPED_TRACE(static_cast<int>(value));
        ASSERT_TRUE(socket->SetOption(GetParam().m_Option, value));
        // Starts at 2, which is neither tested value, so a GetOption that succeeds without writing
        // is caught.
        uint8_t read = 2;
        ASSERT_TRUE(socket->GetOption(GetParam().m_Option, read));
        EXPECT_EQ(read, value);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, SocketOptionTest,
                         ::testing::Values(OptionCase{"ReuseAddress", SocketOption::ReuseAddress},
                                           OptionCase{"Broadcast", SocketOption::Broadcast},
                                           OptionCase{"KeepAlive", SocketOption::KeepAlive},
                                           OptionCase{"NoDelay", SocketOption::NoDelay},
                                           OptionCase{"OutOfBandInline", SocketOption::OutOfBandInline}),
                         [](const auto& info) { return std::string(info.param.m_Name); });

TEST(SocketOptionDefaultTest, OutOfBandDataIsInlineFromConstructionAndOptionFiveIsRefused)
{
    CompletionPort port;
    ASSERT_TRUE(port.Start());
    SocketReference socket(Socket::Create(port, Socket::Kind::Stream));
    uint8_t inlined = 0;
    ASSERT_TRUE(socket->GetOption(SocketOption::OutOfBandInline, inlined));
    EXPECT_EQ(inlined, 1);
    EXPECT_FALSE(socket->SetOption(5, 1));
    EXPECT_FALSE(socket->SetOption(-1, 1));
}

} // namespace

} // namespace platform::net::test
