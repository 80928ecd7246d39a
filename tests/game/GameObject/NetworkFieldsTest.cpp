/*
 * Checks how an object takes field values sent by the host: the mask chooses which values count,
 * and the life value changes the shield only where this computer lacks authority. One table drives
 * the test, with a fresh object and a full shield of 10 for each row, so 10 afterwards means the
 * life was not taken or was held to the maximum.
 */
#include "GameObject/NetworkMatterObject.h"

#include "TestMatterObject.h"

#include <gtest/gtest.h>

namespace
{

// A networked object with a unit circle body and a shield of at most 10.
class CTestNetworkBody : public INetworkMatterObject
{
public:
    CTestNetworkBody() : INetworkMatterObject(kTagItem, 1)
    {
        Corvath::SCircleShapeDesc circle;
        Corvath::SBodyDesc desc;
        // The description refers to the local circle by pointer, so the body is created while both
        // are in scope.
        desc.m_Shapes.Append(&circle);
        SetBody(std::unique_ptr<Corvath::CBody>(Corvath::CBody::Create(desc)));
        SObjectStats stats = GetStats();
        stats.m_Shield = 10.0f;
        SetStats(stats);
        SetShield(10.0f, false);
    }

    IGameObject* Clone() const override { return nullptr; }
    Corvath::CModel* GetModel() override { return nullptr; }
    void Draw(Corvath::IGraphics&, float, bool) override {}
    bool WriteCreationRecord(uint8_t*, uint32_t) override { return true; }
    uint32_t GetKindCode() const override { return kNetKindShip; }
};

TEST(NetworkFieldsTest, TheHostsLifeValueSetsTheShieldOnlyWhereThisComputerDoesNotDecide)
{
    struct SRow
    {
        const char* m_Name;
        bool m_Authoritative;
        uint16_t m_Mask;
        float m_Life;
        float m_Shield; // after
    };
    // With a maximum of 10, 1e9 ends as 10 and -3 as 0. The one row with the velocity bit is a
    // client's, so velocity on the host is not covered.
    const SRow rows[] = {
        {"a client takes the host's life", false, 1u << kNetLife, 4.5f, 4.5f},
        {"without the bit the life stays", false, 1u << kNetVelocityX, 4.5f, 10.0f},
        {"a peer's value never passes the maximum", false, 1u << kNetLife, 1e9f, 10.0f},
        {"nor goes below nothing", false, 1u << kNetLife, -3.0f, 0.0f},
        {"the host keeps its own", true, 1u << kNetLife, 4.5f, 10.0f},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        ObjectHolder<CTestNetworkBody> object(new CTestNetworkBody());
        object->SetAuthoritative(row.m_Authoritative);
        SNetObjectFields fields;
        fields.m_Values[kNetLife] = row.m_Life;
        fields.m_Values[kNetVelocityX] = 2.0f;
        object->TakeNetworkFields(fields, row.m_Mask);
        EXPECT_FLOAT_EQ(object->GetShield(), row.m_Shield);
        const bool velocity = (row.m_Mask & (1u << kNetVelocityX)) != 0;
        EXPECT_FLOAT_EQ(object->GetBody()->GetVelocity().x, velocity ? 2.0f : 0.0f);
    }
}

} // namespace
