/*
 * Checks the hull's socket list: how sockets whose preview points nearly coincide are pulled
 * apart, and how the list stays numbered while sockets are added, inserted and removed. A socket's
 * number must equal its index after each change, and an index outside the list must give a neutral
 * result instead of a failure.
 */
#include "Component/HullComponent.h"

#include <gtest/gtest.h>

namespace
{

SSocketDesc Preview(float x, float y)
{
    SSocketDesc socket;
    socket.m_PreviewX = x;
    socket.m_PreviewY = y;
    return socket;
}

// The first two sockets differ by 0.05 in x and 0.1 in y, which still counts as stacked. Their
// mean y is (2.0 + 2.1) / 2 = 2.05, and half of the 0.25 gap on either side gives 2.175 and 1.925,
// the earlier socket on top.
TEST(HullComponentTest, TwoStackedSocketsSpreadAQuarterApartAroundTheirMeanAndALoneOneStays)
{
    CHullComponent hull(SComponentDesc{}, {Preview(1.0f, 2.0f), Preview(1.05f, 2.1f), Preview(5.0f, 5.0f)});
    hull.SpreadStackedSockets();
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewY(0), 2.05f + 0.125f);
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewY(1), 2.05f - 0.125f);
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewX(1), 1.05f) << "only y moves";
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewY(2), 5.0f);
}

TEST(HullComponentTest, ThreeStackedSocketsSpreadEvenly)
{
    CHullComponent hull(SComponentDesc{}, {Preview(0.0f, 0.0f), Preview(0.0f, 0.0f), Preview(0.0f, 0.0f)});
    hull.SpreadStackedSockets();
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewY(0), 0.25f);
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewY(1), 0.0f);
    EXPECT_FLOAT_EQ(hull.GetSocketPreviewY(2), -0.25f);
}

TEST(HullComponentTest, SocketsAreRenumberedAsTheListChanges)
{
    CHullComponent hull;
    // Size 2 marks this socket so that it can be followed: it moves to index 1 when another is
    // inserted in front and returns to 0 when that one is removed.
    hull.AddSocket().m_Size = 2;
    hull.AddSocket();
    hull.InsertSocket(Preview(1.0f, 1.0f), 0);
    // Position 7 lies beyond the end, so nothing is inserted; the count below stays at 3.
    hull.InsertSocket(Preview(9.0f, 9.0f), 7);
    ASSERT_EQ(hull.GetSocketCount(), 3);
    EXPECT_EQ(hull.GetSocketPreviewX(0), 1.0f);
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(hull.GetSocket(i)->m_Number, i);
    }
    EXPECT_EQ(hull.GetSocketSize(1), 2);
    EXPECT_TRUE(hull.RemoveSocket(hull.GetSocket(0)));
    EXPECT_EQ(hull.GetSocket(0)->m_Number, 0);
    EXPECT_EQ(hull.GetSocketSize(0), 2);
    EXPECT_EQ(hull.GetSocket(5), nullptr);
    EXPECT_EQ(hull.GetSocketType(5), 0u);
    EXPECT_EQ(hull.GetSocketType(0), 126u);
    EXPECT_STREQ(hull.GetSocketSizeName(0), "Medium");
    // With two sockets left, index 5 does not exist, and the call must do nothing.
    hull.SetSocketSize(5, 3);

    const std::unique_ptr<CComponent> copy = hull.Clone();
    EXPECT_EQ(static_cast<CHullComponent&>(*copy).GetSocketCount(), 2);
}

} // namespace
