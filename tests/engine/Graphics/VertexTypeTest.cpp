/*
 * Vertex types come from a cache in the graphics object: equal declarations share one counted
 * object, and its last release takes it out of the cache and off the device. The cache tests
 * follow reference counts, the cache's contents and the recorded device calls. The mapping from
 * engine codes to device elements is checked through the static CDXVertexType::DeviceElementsOf,
 * which needs no graphics object. The same function then serves to check that the standard layouts
 * are packed tightly and match their declared vertex sizes.
 */
#include "RecordingGraphics.h"

#include "Graphics/DXVertexType.h"
#include "Graphics/StandardVertexLayouts.h"
#include "Graphics/VertexType.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace Corvath;
using platform::gpu::VertexElement;

// Position and texture coordinate 0, as a sprite might declare it.
const SVertexDeclaration kSprite{
    {{0, 0, kVertexFloat3, kVertexPosition, 0}, {0, 12, kVertexFloat2, kVertexTexCoord, 0}}};

// Counts exact matches of the function name over the whole log it is given, so a later count
// includes the calls of the earlier steps.
size_t CountCalls(const std::vector<platform::gpu::CallRecord>& calls, const std::string& function)
{
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                             [&](const platform::gpu::CallRecord& call)
                                             { return call.function == function; }));
}

class VertexTypeTest : public RecordingGraphics
{
protected:
    // Looks for the address only and does not read the vertex type itself.
    bool IsCached(const IVertexType* vertexType)
    {
        const std::vector<IVertexType*>& cache = Graphics().GetVertexTypes();
        return std::find(cache.begin(), cache.end(), vertexType) != cache.end();
    }
};

TEST_F(VertexTypeTest, EqualDeclarationsShareOneVertexTypeWhileItIsHeld)
{
    IVertexType* const first = Graphics().GetVertexType(kSprite);
    ASSERT_NE(first, nullptr);
    // The copy has another address than kSprite, so a match here must come from comparing the
    // contents.
    IVertexType* const second = Graphics().GetVertexType(SVertexDeclaration{kSprite});
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->RefCount(), 2u);
    EXPECT_EQ(Graphics().GetVertexTypes().size(), 1u);
    EXPECT_EQ(CountCalls(Calls(), "CreateVertexDeclaration"), 1u);

    // Two requests made two references. The first Release leaves one and answers false; the second
    // drops the last, answers true and empties the cache.
    EXPECT_FALSE(first->Release());
    EXPECT_TRUE(IsCached(second));
    EXPECT_TRUE(second->Release());
    EXPECT_TRUE(Graphics().GetVertexTypes().empty());

    // The log still holds the first creation, so building the type again brings the count to 2.
    IVertexType* const third = Graphics().GetVertexType(kSprite);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->RefCount(), 1u);
    EXPECT_EQ(CountCalls(Calls(), "CreateVertexDeclaration"), 2u) << "a released type is built anew";
    third->Release();
}

TEST_F(VertexTypeTest, DeclarationsThatDifferInOneFieldAreDifferentTypes)
{
    struct Change
    {
        const char* what;
        SVertexElement second;
    };
    // Each entry replaces the second element of kSprite, {0, 12, kVertexFloat2, kVertexTexCoord,
    // 0}, and differs from it in exactly one field. A comparison that skipped that field would
    // return the original type.
    const Change changes[] = {
        {"usage index", {0, 12, kVertexFloat2, kVertexTexCoord, 1}},
        {"unknown type code", {0, 12, 9, kVertexTexCoord, 0}},
        {"offset", {0, 16, kVertexFloat2, kVertexTexCoord, 0}},
        {"stream", {1, 12, kVertexFloat2, kVertexTexCoord, 0}},
        {"usage", {0, 12, kVertexFloat2, kVertexNormal, 0}},
    };
    IVertexType* const original = Graphics().GetVertexType(kSprite);
    ASSERT_NE(original, nullptr);
    for (const Change& change : changes)
    {
        const SVertexDeclaration changed{{kSprite.m_Elements[0], change.second}};
        IVertexType* const other = Graphics().GetVertexType(changed);
        ASSERT_NE(other, nullptr) << change.what;
        EXPECT_NE(other, original) << change.what;
        // A count still at 1 shows that the lookup did not take a reference on the original by
        // mistake.
        EXPECT_EQ(original->RefCount(), 1u) << change.what;
        // Released inside the loop, so that every change is tried against a cache that holds just
        // the original.
        other->Release();
    }
    original->Release();
}

TEST_F(VertexTypeTest, AnUnknownTypeCodeBuildsOneFloatYetComparesUnequalToZero)
{
    // Code 9 is turned into one float for the device, yet the cache compares declarations as they
    // were given. The two types therefore stay apart although their device elements are equal.
    const SVertexDeclaration unknown{{{0, 0, 9, kVertexBlendWeight, 0}}};
    const SVertexDeclaration oneFloat{{{0, 0, kVertexFloat1, kVertexBlendWeight, 0}}};
    IVertexType* const fromUnknown = Graphics().GetVertexType(unknown);
    IVertexType* const fromZero = Graphics().GetVertexType(oneFloat);
    ASSERT_NE(fromUnknown, nullptr);
    ASSERT_NE(fromZero, nullptr);
    EXPECT_NE(fromUnknown, fromZero);
    EXPECT_EQ(fromUnknown->GetDeclaration(), unknown) << "the declaration is kept as given";
    ASSERT_EQ(fromUnknown->GetHandle()->GetElements().size(), 1u);
    EXPECT_EQ(fromUnknown->GetHandle()->GetElements()[0], fromZero->GetHandle()->GetElements()[0]);
    fromUnknown->Release();
    fromZero->Release();
}

TEST(VertexTypeElements, EachEngineCodeMapsToItsDeviceMeaning)
{
    struct Case
    {
        SVertexElement engine;
        VertexElement device;
    };
    using namespace platform::gpu;
    // The last two cases leave the known range. Type -1 and usage 42 fall back to DeclFloat1 and
    // VertexUsagePosition, and usage index 0x102 arrives as 2, its low byte.
    const Case cases[] = {
        {{0, 0, kVertexFloat1, kVertexPosition, 0}, {0, 0, DeclFloat1, VertexUsagePosition, 0}},
        {{1, 4, kVertexFloat2, kVertexPositionT, 0}, {1, 4, DeclFloat2, VertexUsagePositionT, 0}},
        {{0, 8, kVertexFloat3, kVertexBlendWeight, 0}, {0, 8, DeclFloat3, VertexUsageBlendWeight, 0}},
        {{0, 8, kVertexFloat4, kVertexBlendIndices, 0}, {0, 8, DeclFloat4, VertexUsageBlendIndices, 0}},
        {{0, 8, kVertexColor, kVertexNormal, 0}, {0, 8, DeclColor, VertexUsageNormal, 0}},
        {{0, 8, kVertexFloat2, kVertexTexCoord, 3}, {0, 8, DeclFloat2, VertexUsageTexCoord, 3}},
        {{0, 8, kVertexFloat3, kVertexTangent, 0}, {0, 8, DeclFloat3, VertexUsageTangent, 0}},
        {{0, 8, kVertexFloat3, kVertexBinormal, 0}, {0, 8, DeclFloat3, VertexUsageBinormal, 0}},
        {{0, 8, kVertexColor, kVertexColorUsage, 1}, {0, 8, DeclColor, VertexUsageColor, 1}},
        {{0, 8, -1, 42, 0}, {0, 8, DeclFloat1, VertexUsagePosition, 0}},
        {{0, 8, kVertexFloat2, kVertexTexCoord, 0x102}, {0, 8, DeclFloat2, VertexUsageTexCoord, 2}},
    };
    for (const Case& testCase : cases)
    {
        const std::vector<VertexElement> elements =
            CDXVertexType::DeviceElementsOf(SVertexDeclaration{{testCase.engine}});
        // Must stop the test on failure, since the next check reads the first element.
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0], testCase.device)
            << "type " << testCase.engine.m_Type << ", usage " << testCase.engine.m_Usage << ", index "
            << testCase.engine.m_UsageIndex;
    }
}

TEST_F(VertexTypeTest, ADeclarationTheDeviceRefusesGivesNullAndIsNotCached)
{
    // Two positions meet the same shader input.
    const SVertexDeclaration clash{
        {{0, 0, kVertexFloat3, kVertexPosition, 0}, {0, 12, kVertexFloat4, kVertexPositionT, 0}}};
    // A refusal has to leave nothing behind in the cache, as there is no vertex type that a later
    // equal request could share.
    EXPECT_EQ(Graphics().GetVertexType(clash), nullptr);
    EXPECT_TRUE(Graphics().GetVertexTypes().empty());
}

TEST_F(VertexTypeTest, TheLastReleaseRaisesNoResourceEvent)
{
    IVertexType* const vertexType = Graphics().GetVertexType(kSprite);
    ASSERT_NE(vertexType, nullptr);
    // The handler reaches this counter through the user pointer, so it must outlive the vertex
    // type, whose last reference goes before the test ends.
    int events = 0;
    vertexType->AddHandler([](IResource*, SEvent, void* user) { ++*static_cast<int*>(user); }, &events);
    EXPECT_TRUE(vertexType->Release());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(Graphics().GetVertexTypes().empty());
}

TEST_F(VertexTypeTest, AReleasedVertexTypeIsUnbound)
{
    IVertexType* const vertexType = Graphics().GetVertexType(kSprite);
    ASSERT_NE(vertexType, nullptr);
    Graphics().SetVertexType(vertexType);
    ASSERT_EQ(Device().GetState().vertexDeclaration, vertexType->GetHandle());
    // This drops the only reference the test holds while the type is still bound. The binding does
    // not keep the type alive; it is cleared on both the graphics object and the device.
    vertexType->Release();
    EXPECT_EQ(Graphics().GetVertexBinding().m_VertexType, nullptr);
    EXPECT_EQ(Device().GetState().vertexDeclaration, nullptr);
}

TEST_F(VertexTypeTest, TheCacheKeepsTheOrderOfTheTypesStillHeld)
{
    IVertexType* const first = Graphics().GetVertexType(PositionColorLayout());
    IVertexType* const second = Graphics().GetVertexType(PositionColorTexCoordLayout());
    IVertexType* const third = Graphics().GetVertexType(PositionColorThreeTexCoordsLayout());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // Releasing the middle one leaves a survivor on either side, and the cache must then list
    // these two in the order they were requested.
    second->Release();
    EXPECT_EQ(Graphics().GetVertexTypes(), (std::vector<IVertexType*>{first, third}));
    first->Release();
    third->Release();
}

struct StandardLayout
{
    const char* name;
    // Called inside the test to fetch the declaration, so the parameter does not hold one itself.
    const SVertexDeclaration& (*layout)();
    int32_t vertexSize;
    // Comes on top of the position and colour that each layout starts with, so 3 here means 5
    // elements.
    size_t texCoordCount;
};

class StandardVertexLayoutTest : public ::testing::TestWithParam<StandardLayout>
{
};

TEST_P(StandardVertexLayoutTest, ElementsFillTheVertexWithoutGapsOnStreamZero)
{
    const StandardLayout& standard = GetParam();
    const std::vector<VertexElement> elements = CDXVertexType::DeviceElementsOf(standard.layout());
    ASSERT_EQ(elements.size(), 2 + standard.texCoordCount);
    EXPECT_EQ(elements[0].usage, platform::gpu::VertexUsagePosition);
    EXPECT_EQ(elements[0].type, platform::gpu::DeclFloat3);
    EXPECT_EQ(elements[1].usage, platform::gpu::VertexUsageColor);
    EXPECT_EQ(elements[1].type, platform::gpu::DeclColor);
    // Running end of the elements seen so far, which the next offset must equal. Position takes 12
    // bytes and colour 4, so the first texture coordinate has to start at 16. A gap, an overlap or
    // a changed order fails at the element where it occurs.
    uint32_t end = 0;
    for (size_t index = 0; index < elements.size(); ++index)
    {
        EXPECT_EQ(elements[index].stream, 0u);
        EXPECT_EQ(elements[index].offset, end) << "element " << index;
        end += platform::gpu::SizeOfDeclType(elements[index].type);
        if (index >= 2)
        {
            EXPECT_EQ(elements[index].usage, platform::gpu::VertexUsageTexCoord);
            // Texture coordinates begin at element 2, so elements 2, 3 and 4 carry usage indices
            // 0, 1 and 2.
            EXPECT_EQ(elements[index].usageIndex, index - 2);
        }
    }
    EXPECT_EQ(end, static_cast<uint32_t>(standard.vertexSize));
}

// The name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores, so it must contain no spaces or dashes and be unique.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StandardVertexLayoutTest,
    ::testing::Values(StandardLayout{"PositionColor", PositionColorLayout, kPositionColorVertexSize, 0},
                      StandardLayout{"PositionColorTexCoord", PositionColorTexCoordLayout,
                                     kPositionColorTexCoordVertexSize, 1},
                      StandardLayout{"PositionColorThreeTexCoords", PositionColorThreeTexCoordsLayout,
                                     kPositionColorThreeTexCoordsVertexSize, 3}),
    [](const ::testing::TestParamInfo<StandardLayout>& info) { return std::string(info.param.name); });

} // namespace
