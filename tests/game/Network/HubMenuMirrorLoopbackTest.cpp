// A hub player's menu reported to the other computer of a loopback game: each pointer pass of an interface
// the network object mirrors becomes MSG_WHY with the pointers' states, for the slots its computer plays.

#include "CampaignNetRig.h"

#include "Input/GamePointer.h"
#include "Interface/Interface.h"
#include "Network/NetPacket.h"
#include "System/SystemClock.h"

#include <memory>

namespace
{

// A player's menu interface on one computer, its pointer placed by the test.
struct SMenuCopy
{
    SMenuCopy() { m_Interface.AddPointer(&m_Pointer); }
    ~SMenuCopy() { m_Interface.RemovePointer(); }
    SMenuCopy(const SMenuCopy&) = delete;
    SMenuCopy& operator=(const SMenuCopy&) = delete;

    Corvath::SystemClock m_Clock;
    Corvath::CInterface m_Interface{m_Clock, 0x1003, 640, 360};
    Corvath::CGamePointer m_Pointer;
};

// The rig's host (slot 0) and client (slot 1), each receiver tapped for the menu states it hears.
class HubMenuMirrorLoopbackTest : public CampaignNetFixture
{
protected:
    void SetUp() override
    {
        CampaignNetFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        m_HostTap = std::make_unique<CReceiverTap>(*m_HostReceiver);
        m_ClientTap = std::make_unique<CReceiverTap>(*m_ClientReceiver);
        m_Host.m_Net.SetGameReceiver(m_HostTap.get());
        Client().SetGameReceiver(m_ClientTap.get());
    }

    std::unique_ptr<CReceiverTap> m_HostTap;
    std::unique_ptr<CReceiverTap> m_ClientTap;
    SMenuCopy m_HostMenu;
    SMenuCopy m_ClientMenu;
};

TEST_F(HubMenuMirrorLoopbackTest, EachComputerReportsItsOwnPlayersMenuToTheOther)
{
    struct SRow
    {
        const char* m_Name;
        VandekNet* m_Reporter;
        SMenuCopy* m_Menu;
        uint8_t m_Slot;
        CReceiverTap* m_Hearer;
    };
    const SRow rows[] = {
        {"the host's player", &m_Host.m_Net, &m_HostMenu, 0, m_ClientTap.get()},
        {"the client's player", &Client(), &m_ClientMenu, 1, m_HostTap.get()},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        row.m_Reporter->MirrorMenu(row.m_Menu->m_Interface, row.m_Slot);
        row.m_Menu->m_Pointer.SetNormalizedPosition(Corvath::Vector3{0.25f, -0.5f, 0.0f});
        // The pass is reported as it begins, before the pointer is read.
        const Corvath::Vector3 reported = row.m_Menu->m_Pointer.GetPointer().m_Normalized;
        row.m_Menu->m_Interface.Update();
        ASSERT_TRUE(UpdateUntil([&] { return !row.m_Hearer->m_MenuStates.empty(); }));
        const SNetMenuState state = row.m_Hearer->m_MenuStates.back();
        EXPECT_EQ(state.m_Slot, row.m_Slot);
        EXPECT_EQ(state.m_ReadyBits, 0u);
        ASSERT_EQ(state.m_FrameCount, 1u);
        Corvath::NetPacket frames(state.m_Frames);
        Corvath::CGamePointer heard;
        ASSERT_TRUE(heard.ReadState(frames));
        EXPECT_EQ(frames.GetRemaining(), 0u);
        EXPECT_NEAR(heard.GetPointer().m_Normalized.x, reported.x, 1e-4f);
        EXPECT_NEAR(heard.GetPointer().m_Normalized.y, reported.y, 1e-4f);
        EXPECT_NEAR(reported.x, 0.25f, 1e-4f);

        // Every pass is reported, until the menu is no longer mirrored.
        row.m_Menu->m_Interface.Update();
        ASSERT_TRUE(UpdateUntil([&] { return row.m_Hearer->m_MenuStates.size() == 2; }));
        row.m_Reporter->StopMirroring(row.m_Menu->m_Interface, row.m_Slot);
        row.m_Menu->m_Interface.Update();
        Settle();
        EXPECT_EQ(row.m_Hearer->m_MenuStates.size(), 2u);
        row.m_Hearer->m_MenuStates.clear();
    }
    EXPECT_EQ(HostViolations(), 0);
}

// A computer reports only the menus of the slots it plays.
TEST_F(HubMenuMirrorLoopbackTest, NoMenuIsReportedForASlotPlayedElsewhere)
{
    Client().MirrorMenu(m_ClientMenu.m_Interface, 0);
    m_Host.m_Net.MirrorMenu(m_HostMenu.m_Interface, 1);
    m_ClientMenu.m_Interface.Update();
    m_HostMenu.m_Interface.Update();
    Settle();
    EXPECT_TRUE(m_HostTap->m_MenuStates.empty());
    EXPECT_TRUE(m_ClientTap->m_MenuStates.empty());
}

} // namespace
