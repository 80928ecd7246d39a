/*
 * Tests the port mapper against a stub gateway that runs inside the test and records the actions
 * it receives. Map and Unmap return before their work is done, so the tests wait for the count of
 * completed requests before they look at the outcome or the recorded actions. Together they cover
 * a mapping that succeeds, its removal by Unmap or by the destructor, a slow gateway, a loopback
 * client, a refusal and a gateway that does not answer.
 */
#include "platform/net/PortMapper.h"
#include "Eventually.h"
#include "StubGateway.h"

#include <gtest/gtest.h>

namespace platform::net::test
{

namespace
{

// Points the mapper straight at the stub. Mapping for loopback is on by default because the stub
// sees the client at a loopback address, which the mapper otherwise declines to map.
PortMapper::Options StubOptions(const StubGateway& gateway, bool mapForLoopback = true)
{
    PortMapper::Options options;
    options.m_RootDescriptionUrl = gateway.RootDescriptionUrl();
    options.m_Description = "QuarnTessel";
    options.m_MapForLoopback = mapForLoopback;
    return options;
}

// Map and Unmap both add to the count, so a test that calls each once waits for 2. The comparison
// accepts a higher count, since polling may miss a value in between.
bool WaitForCompleted(const PortMapper& mapper, uint32_t count)
{
    return Eventually([&] { return mapper.GetCompleted() >= count; });
}

TEST(PortMapper, MapsThePortForTheAddressTheGatewaySeesAndRemovesItOnUnmap)
{
    StubGateway gateway;
    PortMapper mapper(StubOptions(gateway));
    mapper.Map(11334);
    ASSERT_TRUE(WaitForCompleted(mapper, 1));
    EXPECT_EQ(mapper.GetOutcome(), PortMapper::Outcome::Mapped);
    EXPECT_EQ(mapper.GetInternalClient(), "127.0.0.1");
    std::vector<StubGateway::Action> actions = gateway.Actions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].m_Name, "AddPortMapping");
    EXPECT_EQ(actions[0].m_Arguments["NewExternalPort"], "11334");
    EXPECT_EQ(actions[0].m_Arguments["NewInternalPort"], "11334");
    EXPECT_EQ(actions[0].m_Arguments["NewProtocol"], "TCP");
    EXPECT_EQ(actions[0].m_Arguments["NewEnabled"], "1");
    EXPECT_EQ(actions[0].m_Arguments["NewPortMappingDescription"], "QuarnTessel");
    EXPECT_EQ(actions[0].m_Arguments["NewInternalClient"], "127.0.0.1");
    EXPECT_EQ(actions[0].m_Arguments["NewLeaseDuration"], "3600");
    mapper.Unmap();
    // The wait must be for 2: the count is already 1 from Map, and waiting for 1 would return
    // before the removal was done.
    ASSERT_TRUE(WaitForCompleted(mapper, 2));
    EXPECT_EQ(mapper.GetOutcome(), PortMapper::Outcome::None);
    actions = gateway.Actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].m_Name, "DeletePortMapping");
    EXPECT_EQ(actions[1].m_Arguments["NewExternalPort"], "11334");
    EXPECT_EQ(actions[1].m_Arguments["NewProtocol"], "TCP");
}

TEST(PortMapper, TheDestructorRemovesAMappingThatIsUp)
{
    StubGateway gateway;
    {
        PortMapper mapper(StubOptions(gateway));
        mapper.Map(11334);
        ASSERT_TRUE(WaitForCompleted(mapper, 1));
    }
    // There is no wait here, so the destructor itself must not return before the gateway has
    // received the removal.
    const std::vector<StubGateway::Action> actions = gateway.Actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].m_Name, "DeletePortMapping");
}

TEST(PortMapper, MappingReturnsAtOnceWhileTheGatewayIsSlow)
{
    StubGateway gateway;
    // The gateway is held before the mapper exists, so neither request can complete until it is
    // released.
    gateway.Hold(true);
    PortMapper mapper(StubOptions(gateway));
    mapper.Map(11334);
    mapper.Unmap();
    // The calls returned although the gateway has not answered anything.
    EXPECT_EQ(mapper.GetCompleted(), 0u);
    gateway.Hold(false);
    ASSERT_TRUE(WaitForCompleted(mapper, 2));
}

TEST(PortMapper, AnAddressOnLoopbackIsNotMapped)
{
    StubGateway gateway;
    PortMapper mapper(StubOptions(gateway, false));
    mapper.Map(11334);
    ASSERT_TRUE(WaitForCompleted(mapper, 1));
    EXPECT_EQ(mapper.GetOutcome(), PortMapper::Outcome::Loopback);
    // The outcome alone would not show that the gateway was left alone. No action may have reached
    // it.
    EXPECT_TRUE(gateway.Actions().empty());
}

TEST(PortMapper, ARefusalAndAMissingGatewayLeaveNoMapping)
{
    StubGateway refusing(true);
    PortMapper refused(StubOptions(refusing));
    refused.Map(11334);
    ASSERT_TRUE(WaitForCompleted(refused, 1));
    EXPECT_EQ(refused.GetOutcome(), PortMapper::Outcome::Refused);

    PortMapper::Options nobody;
    // Relies on nothing answering at this loopback port, so that the root description cannot be
    // fetched.
    nobody.m_RootDescriptionUrl = "http://127.0.0.1:9/rootDesc.xml";
    PortMapper missing(nobody);
    missing.Map(11334);
    ASSERT_TRUE(WaitForCompleted(missing, 1));
    EXPECT_EQ(missing.GetOutcome(), PortMapper::Outcome::NoRouter);
}

} // namespace

} // namespace platform::net::test
