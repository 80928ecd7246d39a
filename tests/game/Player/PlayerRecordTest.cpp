/*
 * Checks the saved form of a player by building its bytes by hand and loading them. SavedForm
 * writes the layout word by word, independently of Save, so a change of layout shows up as a
 * failure here. The tests then cover the round trip, entries the campaign does not know, wrong
 * counts, cut forms and money out of range. The rule behind the refusals is that the whole form is
 * judged before the player is touched, so a failed load leaves the old money and inventory in
 * place.
 */
#include "PlayerDoubles.h"

#include "Network/NetPacket.h"

#include <gtest/gtest.h>

namespace
{

class PlayerRecordTest : public testing::Test
{
protected:
    PlayerRecordTest()
    {
        // Ids 3 and 5 are what the campaign can build from a saved entry; a test that needs a hull
        // defines it as well.
        m_Rig.m_Campaign.Define(MakeDefined(3, kComponentEngine));
        m_Rig.m_Campaign.Define(MakeDefined(5, kComponentShield));
    }

    // Key, money, the entries, then a loadout of no hull and no sockets.
    static std::vector<uint8_t> SavedForm(int32_t money, const std::vector<std::array<int32_t, 3>>& entries,
                                          int32_t count, const std::vector<int32_t>& loadout = {-1, 0, -1})
    {
        Corvath::NetPacket writer;
        // The key bytes run from 1 to 16, so a shifted or reversed key is noticed: index 15 must
        // hold 16.
        for (uint8_t byte = 0; byte < 16; ++byte)
        {
            writer.WriteUint8(static_cast<uint8_t>(byte + 1));
        }
        writer.WriteInt32(money);
        // The count is written as given and not taken from the entries, so that a test can claim
        // more or fewer than the bytes hold.
        writer.WriteInt32(count);
        for (const auto& entry : entries)
        {
            // An entry is six bytes: a four-byte id, then the marked-for-trade byte and the used
            // byte.
            writer.WriteInt32(entry[0]);
            writer.WriteUint8(static_cast<uint8_t>(entry[1]));
            writer.WriteUint8(static_cast<uint8_t>(entry[2]));
        }
        // The loadout is the index of the hull, the number of sockets, one index for each socket
        // and a closing word; -1 stands for no component. {0, 1, 2, -1} is therefore hull 0 and
        // one socket holding entry 2.
        for (const int32_t word : loadout)
        {
            writer.WriteInt32(word);
        }
        const auto bytes = writer.GetBytes();
        return {bytes.begin(), bytes.end()};
    }

    SPlayerRig m_Rig;
};

TEST_F(PlayerRecordTest, ASavedFormReadsBackIntoTheSameBytes)
{
    const std::vector<uint8_t> saved = SavedForm(1234, {{3, 1, 0}, {5, 0, 1}}, 2);
    Corvath::NetPacket reader(saved);
    ASSERT_TRUE(m_Rig.m_Player->Load(reader));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    EXPECT_EQ(m_Rig.m_Player->GetMoney(), 1234);
    EXPECT_EQ(m_Rig.m_Record.GetKey()[15], 16);
    ASSERT_EQ(m_Rig.m_Player->GetInventoryCount(), 2);
    EXPECT_TRUE(m_Rig.m_Player->GetInventoryComponent(0)->IsMarkedForTrade());
    EXPECT_TRUE(m_Rig.m_Player->GetInventoryComponent(1)->IsUsed());
    Corvath::NetPacket writer;
    ASSERT_TRUE(m_Rig.m_Player->Save(writer));
    const auto written = writer.GetBytes();
    // Comparing whole vectors also covers what the checks above leave out, such as the rest of the
    // key and the loadout. The form is 16 + 4 + 4 + 2 x 6 + 12 = 48 bytes.
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), saved);
}

TEST_F(PlayerRecordTest, AFlagOtherThanZeroIsRefusedAndChangesNothing)
{
    m_Rig.m_Player->SetMoney(77);
    m_Rig.m_Player->AddInventoryComponent(MakeDefined(9));
    Corvath::NetPacket reader(SavedForm(5, {{3, 0, 0}}, 1));
    EXPECT_FALSE(m_Rig.m_Player->LoadState(reader, 1));
    EXPECT_EQ(m_Rig.m_Player->GetMoney(), 77);
    ASSERT_EQ(m_Rig.m_Player->GetInventoryCount(), 1);
    EXPECT_EQ(m_Rig.m_Player->GetInventoryComponent(0)->GetDesc().m_Id, 9);
    // The refusal comes before the first read, so the caller's cursor has not moved; in the same
    // way the refused save below writes no bytes.
    EXPECT_EQ(reader.GetCursor(), 0u);
    Corvath::NetPacket writer;
    EXPECT_FALSE(m_Rig.m_Player->SaveState(writer, 1));
    EXPECT_EQ(writer.GetSize(), 0u);
}

TEST_F(PlayerRecordTest, AnEntryTheCampaignDoesNotDefineStillUsesItsSixBytes)
{
    // Id 42 is dropped, but its bytes must still be read. Otherwise the entry for id 5 would start
    // in the middle of it and the loadout would be misread too.
    Corvath::NetPacket reader(SavedForm(0, {{3, 0, 0}, {42, 1, 1}, {5, 0, 0}}, 3));
    ASSERT_TRUE(m_Rig.m_Player->Load(reader));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    ASSERT_EQ(m_Rig.m_Player->GetInventoryCount(), 2);
    EXPECT_EQ(m_Rig.m_Player->GetInventoryComponent(0)->GetDesc().m_Id, 3);
    EXPECT_EQ(m_Rig.m_Player->GetInventoryComponent(1)->GetDesc().m_Id, 5);
}

TEST_F(PlayerRecordTest, TheLoadoutNamesTheComponentsItNamedWhenSavedAlsoPastADroppedEntry)
{
    m_Rig.m_Campaign.Define(MakeHull({126}));
    // Hull (id 0), an undefined id 4, the shield (id 5); the hull is index 0, its socket holds index 2.
    Corvath::NetPacket reader(SavedForm(0, {{0, 0, 1}, {4, 0, 1}, {5, 0, 1}}, 3, {0, 1, 2, -1}));
    ASSERT_TRUE(m_Rig.m_Player->Load(reader));
    const CPlayerShip& ship = m_Rig.m_Record.GetShip();
    ASSERT_NE(ship.GetHull(), nullptr);
    ASSERT_NE(ship.GetSocketComponent(0), nullptr);
    EXPECT_EQ(ship.GetSocketComponent(0)->GetDesc().m_Id, 5);
    // Loadout indices count the saved entries, not the loaded inventory. With id 4 dropped, saved
    // index 2 has become inventory index 1, so the loader has to translate the number before it
    // fills the socket.
    EXPECT_EQ(m_Rig.m_Player->GetInventoryComponent(1), ship.GetSocketComponent(0));
}

struct SBadCountRow
{
    const char* m_Name;
    int32_t m_Count;
};

class PlayerRecordCountTest : public PlayerRecordTest, public testing::WithParamInterface<SBadCountRow>
{
};

TEST_P(PlayerRecordCountTest, ACountTheBytesCannotHoldIsRefusedBeforeAnythingChanges)
{
    m_Rig.m_Player->SetMoney(77);
    // One real entry and the loadout leave 6 + 12 = 18 bytes after the count, which is what each
    // claimed count is measured against.
    Corvath::NetPacket reader(SavedForm(5, {{3, 0, 0}}, GetParam().m_Count));
    EXPECT_FALSE(m_Rig.m_Player->Load(reader));
    EXPECT_EQ(m_Rig.m_Player->GetMoney(), 77);
}

// Four entries would need 24 of the 18 bytes left. The huge count times six does not fit in 32
// bits, so a check that multiplies in int32_t could wrap and let it through.
INSTANTIATE_TEST_SUITE_P(Counts, PlayerRecordCountTest,
                         testing::Values(SBadCountRow{"Negative", -1}, SBadCountRow{"PastTheBytes", 4},
                                         SBadCountRow{"Huge", 0x7FFFFFFF}),
                         [](const auto& info) { return info.param.m_Name; });

TEST_F(PlayerRecordTest, ARecordCutShortIsRefused)
{
    std::vector<uint8_t> saved = SavedForm(5, {}, 0);
    // Each size stops at or just before a boundary: nothing at all, one byte short of the key
    // (16), of the money (20) and of the count (24).
    for (const size_t size : {size_t{0}, size_t{15}, size_t{19}, size_t{23}})
    {
        SCOPED_TRACE(size);
        m_Rig.m_Player->SetMoney(77);
        Corvath::NetPacket reader(
            std::vector<uint8_t>(saved.begin(), saved.begin() + static_cast<long>(size)));
        EXPECT_FALSE(m_Rig.m_Player->Load(reader));
        EXPECT_EQ(m_Rig.m_Player->GetMoney(), 77);
    }
}

// Every cut of a whole form, the loadout's last words included, leaves the player as it was.
TEST_F(PlayerRecordTest, AFormCutAnywhereLeavesMoneyAndInventoryAsTheyWere)
{
    m_Rig.m_Campaign.Define(MakeHull({126}));
    const std::vector<uint8_t> saved = SavedForm(900, {{0, 0, 1}, {5, 0, 1}}, 2, {0, 1, 1, -1});
    // The form is 24 + 12 + 16 = 52 bytes, so the cuts run from 0 to 51; the full length is left
    // out because it would load.
    for (size_t size = 0; size < saved.size(); ++size)
    {
        SCOPED_TRACE(size);
        // The known state is set up again on each pass, so a cut that wrongly changes the player
        // cannot spoil the result of the next one.
        m_Rig.m_Player->ClearInventory();
        m_Rig.m_Player->AddInventoryComponent(MakeDefined(9));
        m_Rig.m_Player->SetMoney(77);
        Corvath::NetPacket reader(
            std::vector<uint8_t>(saved.begin(), saved.begin() + static_cast<long>(size)));
        EXPECT_FALSE(CPlayer::MeasureSavedState(reader).has_value());
        EXPECT_FALSE(m_Rig.m_Player->Load(reader));
        EXPECT_EQ(m_Rig.m_Player->GetMoney(), 77);
        ASSERT_EQ(m_Rig.m_Player->GetInventoryCount(), 1);
        EXPECT_EQ(m_Rig.m_Player->GetInventoryComponent(0)->GetDesc().m_Id, 9);
    }
}

TEST_F(PlayerRecordTest, SavedMoneyOutsideTheCampaignsRangeIsBroughtIntoIt)
{
    // Both ends of the range are kept as they are, and values outside move to the nearer end: -5
    // loads as 0 and 5,000,000 as 1,000,000. Such money is corrected and does not make the load
    // fail.
    const std::pair<int32_t, int32_t> rows[] = {{-5, 0},
                                                {INT32_MIN, 0},
                                                {0, 0},
                                                {1'000'000, 1'000'000},
                                                {5'000'000, 1'000'000},
                                                {INT32_MAX, 1'000'000}};
    for (const auto& [saved, loaded] : rows)
    {
        SCOPED_TRACE(saved);
        Corvath::NetPacket reader(SavedForm(saved, {}, 0));
        ASSERT_TRUE(m_Rig.m_Player->Load(reader));
        EXPECT_EQ(m_Rig.m_Player->GetMoney(), loaded);
    }
}

TEST_F(PlayerRecordTest, TheMeasureOfAFormIsItsOwnLengthWhateverFollowsAndTheCursorStays)
{
    std::vector<uint8_t> saved = SavedForm(5, {{3, 0, 0}}, 1, {-1, 2, -1, -1, -1});
    const size_t length = saved.size();
    // The form itself is 16 + 4 + 4 + 6 + 20 = 50 bytes. The two bytes added here belong to
    // whatever follows, so the measure must stay 50 and not become 52.
    saved.insert(saved.end(), {0xAB, 0xCD});
    Corvath::NetPacket reader(saved);
    ASSERT_EQ(CPlayer::MeasureSavedState(reader), std::optional<size_t>(length));
    EXPECT_EQ(reader.GetCursor(), 0u);
    ASSERT_TRUE(m_Rig.m_Player->Load(reader));
    // Load has to stop where the measure said, leaving the two extra bytes for the next reader.
    EXPECT_EQ(reader.GetCursor(), length);
}

} // namespace
