#include "Core/HostedSession.h"

#include "Vandek/GameConfig.h"

#include "../../engine/File/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

// The SHA-1 digest of "abc".
constexpr CampaignDigest kAbc = {0xA9, 0x99, 0x3E, 0x36, 0x47, 0x06, 0x81, 0x6A, 0xBA, 0x3E,
                                 0x25, 0x71, 0x78, 0x50, 0xC2, 0x6C, 0x9C, 0xD0, 0xD8, 0x9D};

class HostedSessionTest : public ::testing::Test
{
protected:
    HostedSessionTest() { m_Folder.WriteFile("Campaigns/Drift.game", "abc"); }

    SHostedCampaign Drift() const
    {
        return {"Drift Nebula", "Drift.game", "Three sectors of ice", "Ana",
                m_Folder.Path("Campaigns/Drift.game")};
    }

    TempFolder m_Folder;
    SGameConfig m_Config;
};

TEST_F(HostedSessionTest, TheRecordDescribesTheCampaignTheHostAndThePack)
{
    m_Config.m_Name = "Orbital Crew";
    const std::optional<SNetSession> session = MakeHostedSession(Drift(), m_Config, 12.3456789);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->m_State, 0u);
    EXPECT_EQ(session->m_StartTime, 12345678u) << "microseconds, truncated";
    EXPECT_EQ(session->m_Port, 11334u);
    EXPECT_EQ(session->m_CampaignName, "Drift Nebula");
    EXPECT_EQ(session->m_FileName, "Drift.game");
    EXPECT_EQ(session->m_Description, "Three sectors of ice");
    EXPECT_EQ(session->m_Author, "Ana");
    EXPECT_EQ(session->m_HostName, "Orbital Crew");
    EXPECT_EQ(session->m_Digest, kAbc);
}

TEST_F(HostedSessionTest, OnlyAHostPasswordSetsThePasswordFlagAndThePortIsTheConfiguredOne)
{
    const struct
    {
        std::string password;
        uint16_t port;
        uint32_t flags;
    } cases[] = {
        {"", 11334, 0},
        {"x", 11334, kSessionHasPassword},
        {"letmein", 20000, kSessionHasPassword},
        {"", 20000, 0},
    };
    for (const auto& c : cases)
    {
        m_Config.m_Password = c.password;
        m_Config.m_HostPort = c.port;
        const std::optional<SNetSession> session = MakeHostedSession(Drift(), m_Config, 0.0);
        ASSERT_TRUE(session.has_value());
        EXPECT_EQ(session->m_Flags, c.flags) << "'" << c.password << "'";
        EXPECT_EQ(session->m_Port, c.port);
    }
}

TEST_F(HostedSessionTest, APackThatDoesNotOpenHostsNothing)
{
    SHostedCampaign missing = Drift();
    missing.packPath = m_Folder.Path("Campaigns/Gone.game");
    EXPECT_FALSE(MakeHostedSession(missing, m_Config, 1.0).has_value());
}

} // namespace
