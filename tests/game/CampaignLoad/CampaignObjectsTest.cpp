// The objects placed on the campaign map: written with their placement and the scale the author set, read
// back through the object factory, and not placed when a record is out of range.

#include "Core/ObjectFactory.h"
#include "GameObject/ObjectTypeTags.h"

#include "CampaignDoubles.h"
#include "CampaignVersionBytes.h"
#include "TestMatterObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace CampaignTesting;

namespace
{

// The factory's default set holds this id only; kUnknown is left out so that creating it returns
// null.
constexpr uint32_t kRock = 0x01000005;
constexpr uint32_t kUnknown = 0x01000099;

// Makes a small matter object for the definitions it knows.
class CKnownDefinitions final : public IObjectFactory
{
public:
    IGameObject* CreateObject(const uint32_t definitionId) override
    {
        if (!m_Known.contains(definitionId))
        {
            return nullptr;
        }
        // The factory keeps no pointer to what it makes, so the caller has to take the object
        // over. The definition id is set here because the new object is not told it otherwise.
        auto* const object = new CTestMatterObject();
        object->SetDefinitionId(definitionId);
        return object;
    }

    std::set<uint32_t> m_Known = {kRock};
};

// The defaults make a record that is placed. Tests override leading members by position, as in
// {tag, definition, id, x, scale}, so changing the order of the members would silently change what
// those rows mean.
struct SObjectBytes
{
    uint32_t m_Tag = kTagMatterObject;
    uint32_t m_Definition = kRock;
    uint32_t m_Id = 0x10000001;
    float m_X = 1.0f;
    float m_Scale = 2.5f;
};

// An indexed list of object records, each a rock at (x, 2, 0.5) turned 0.75 with the AI function "Invalid"
// unless its tag is not a physical object's.
std::string ObjectListBytes(const std::vector<SObjectBytes>& objects, const uint32_t startOffset)
{
    // The records are built before anything is written out, because the offsets that precede them
    // depend on their lengths.
    std::vector<std::string> records;
    for (const SObjectBytes& object : objects)
    {
        std::string& record = records.emplace_back();
        PutU32(record, object.m_Tag);
        PutU32(record, object.m_Definition);
        PutU32(record, object.m_Id);
        PutText(record, "Rock");
        // Other tags end after the name, so such a record carries no placement or AI function.
        if (IsMatterTag(object.m_Tag))
        {
            for (const float value : {object.m_X, 2.0f, 0.5f, 0.75f, object.m_Scale})
            {
                PutF32(record, value);
            }
            PutText(record, "Invalid");
        }
    }
    std::string bytes;
    PutU32(bytes, static_cast<uint32_t>(records.size()));
    // Offsets count from the start of the file, and the first record follows the count and one
    // offset for each record. With two records and a list starting at 100, the first lies at 100 +
    // 4 + 8 = 112.
    uint32_t at = startOffset + 4 + 4 * static_cast<uint32_t>(records.size());
    for (const std::string& record : records)
    {
        PutU32(bytes, at);
        // Each record starts where the one before it ends, so the records must be appended below
        // in this same order with nothing between them.
        at += static_cast<uint32_t>(record.size());
    }
    for (const std::string& record : records)
    {
        bytes += record;
    }
    return bytes;
}

class CampaignObjectsTest : public ::testing::Test, protected SCampaignFixture
{
protected:
    std::unique_ptr<CCampaign> MakeCampaignWithObjects()
    {
        auto campaign = MakeCampaign();
        // The campaign holds the address of the fixture's factory, which is declared before m_Read
        // and so outlives it.
        campaign->SetObjectFactory(&m_Factory);
        return campaign;
    }

    // A file of the version whose Objects section holds the records; it lies where the sections before it
    // end.
    std::string FileWithObjects(const uint32_t version, const std::vector<SObjectBytes>& objects)
    {
        CampaignSections sections = SmallestSectionsOf(version);
        // Sections begin after twelve header bytes and one four-byte offset for each slot. For
        // version 12, with its 14 slots, that is 12 + 56 = 68; the sizes of slots 0 to 6 are then
        // added to reach the Objects section.
        uint32_t at = static_cast<uint32_t>(12 + 4 * CampaignSlotCount(version));
        for (size_t slot = 0; slot < 7; ++slot)
        {
            at += static_cast<uint32_t>(sections[slot].size());
        }
        // The list is built last because its absolute offsets need the section's final position.
        // Changing the size of an earlier section after this would leave them pointing at the
        // wrong bytes.
        sections[7] = ObjectListBytes(objects, at);
        return CampaignFile(sections, version);
    }

    CKnownDefinitions m_Factory;
    std::unique_ptr<CCampaign> m_Read = MakeCampaignWithObjects();
};

TEST_F(CampaignObjectsTest, AnObjectComesBackWithItsPlaceHeadingScaleAndAIFunction)
{
    auto source = MakeCampaignWithObjects();
    IGameObject* const rock = source->CreateObject(kRock, 0x10000007);
    ASSERT_NE(rock, nullptr);
    rock->SetName("Boulder");
    rock->SetPosition(3.0f, -4.0f, 0.25f, true);
    rock->SetOrientation(1.25f, true);
    rock->SetScale(2.5f);
    // The cast is not checked at run time; it holds because the factory makes nothing but
    // CTestMatterObject.
    static_cast<IMatterObject*>(rock)->SetAIScript("Drift");
    bool written = false;
    ASSERT_TRUE(ReadCampaignBytes(*m_Read, WrittenCampaign(*source, &written)));
    ASSERT_TRUE(written);
    ASSERT_EQ(m_Read->GetObjectCount(), 1);
    const auto& read = static_cast<const IMatterObject&>(*m_Read->GetObject(0x10000007));
    EXPECT_EQ(read.GetDefinitionId(), kRock);
    EXPECT_EQ(read.GetName(), "Boulder");
    EXPECT_EQ(read.GetPosition().x, 3.0f);
    EXPECT_EQ(read.GetPosition().y, -4.0f);
    EXPECT_EQ(read.GetPosition().z, 0.25f);
    // The heading is compared within a few units in the last place, while the place and the scale
    // must match exactly.
    EXPECT_FLOAT_EQ(read.GetOrientation(), 1.25f);
    EXPECT_EQ(read.GetScale(), 2.5f) << "the scale the author set, not the mass";
    EXPECT_EQ(read.GetAIScriptName(), "Drift");
}

TEST_F(CampaignObjectsTest, ObjectsAreReadFromVersionSeven)
{
    for (const uint32_t version : {6u, 7u, 12u})
    {
        SCOPED_TRACE(version);
        // A new campaign for each version keeps an object read in one pass from being counted in
        // the next.
        auto campaign = MakeCampaignWithObjects();
        ASSERT_TRUE(ReadCampaignBytes(*campaign, FileWithObjects(version, {SObjectBytes{}})));
        // Version 6 must still read successfully and merely place nothing; the same single record
        // is placed in versions 7 and 12.
        EXPECT_EQ(campaign->GetObjectCount(), version >= 7 ? 1 : 0);
    }
}

TEST_F(CampaignObjectsTest, ARecordOutOfRangeIsNotPlacedAndTheReadGoesOn)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Each row spoils one value and leaves later members at their defaults, so the row with a NaN
    // place still has the good scale 2.5 and is refused for its place alone.
    const struct
    {
        const char* m_Name;
        SObjectBytes m_Object;
    } rows[] = {
        {"an unknown definition", {kTagMatterObject, kUnknown}},
        {"a scale of 0", {kTagMatterObject, kRock, 0x10000001, 1.0f, 0.0f}},
        {"a negative scale", {kTagMatterObject, kRock, 0x10000001, 1.0f, -1.0f}},
        {"a scale of NaN", {kTagMatterObject, kRock, 0x10000001, 1.0f, kNaN}},
        {"a place of NaN", {kTagMatterObject, kRock, 0x10000001, kNaN}},
        {"a player slot's id", {kTagMatterObject, kRock, CGame::kFirstPlayerSlotId}},
        {"not a physical object", {kTagConnector}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_Name);
        SObjectBytes next;
        // The second record needs an id of its own: with the default 0x10000001 it could be turned
        // away as a duplicate, which would hide whether the read went on.
        next.m_Id = 0x10000002;
        auto campaign = MakeCampaignWithObjects();
        ASSERT_TRUE(ReadCampaignBytes(*campaign, FileWithObjects(12, {row.m_Object, next})));
        // One object of two records means that the spoiled one was left out, and the id checked
        // next tells that the survivor is the good one.
        ASSERT_EQ(campaign->GetObjectCount(), 1);
        EXPECT_NE(campaign->GetObject(0x10000002), nullptr) << "the next record is placed";
    }
}

TEST_F(CampaignObjectsTest, ATakenIdKeepsTheFirstObject)
{
    SObjectBytes second;
    // Both records share the default id and differ only in x, so x tells which of them was kept: 1
    // for the first, 9 for the second.
    second.m_X = 9.0f;
    ASSERT_TRUE(ReadCampaignBytes(*m_Read, FileWithObjects(12, {SObjectBytes{}, second})));
    ASSERT_EQ(m_Read->GetObjectCount(), 1);
    EXPECT_EQ(m_Read->GetObject(0x10000001)->GetPosition().x, 1.0f);
}

TEST_F(CampaignObjectsTest, AnObjectCutShortFailsTheRead)
{
    std::string bytes = FileWithObjects(12, {SObjectBytes{}});
    CampaignSections sections = SmallestSectionsOf(12);
    // Works out the same position as FileWithObjects, with version 12's 14 slots written out. The
    // sum ends at the list's count, so the first record's offset is four bytes further on. The
    // bytes put there read as 65535 in little-endian order.
    uint32_t at = 12 + 4 * 14;
    for (size_t slot = 0; slot < 7; ++slot)
    {
        at += static_cast<uint32_t>(sections[slot].size());
    }
    // The record's offset points past the end of the file.
    bytes.replace(at + 4, 4, std::string("\xFF\xFF\x00\x00", 4));
    EXPECT_FALSE(ReadCampaignBytes(*m_Read, bytes));
}

} // namespace
