// Coins of the shipped item models drawn by a running mission on OpenGL, compared with their golden picture:
// a lasting one fully opaque, and two in their last second of life, at half and at a quarter of their
// opacity.

#include "Item/Item.h"
#include "Item/ItemDesc.h"

#include "GoldenImage.h"
#include "MissionPictureTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 200;
constexpr platform::gpu::Color kBackground = 0xFF3060C0u;

class ItemPictureGlTest : public MissionPictureTest
{
protected:
    void SetUp() override { OpenWindow("item picture", kWidth, kHeight); }

    static std::unique_ptr<SItemDesc> CoinDesc()
    {
        auto desc = std::make_unique<SItemDesc>();
        desc->m_Mesh = "Data/Models/Items/material012.xmsh";
        desc->m_Material = "Data/Models/Items/material012.xmat";
        desc->m_AIFunction = kNoAIScript;
        desc->AddShape(std::make_unique<Corvath::SCircleShapeDesc>());
        return desc;
    }

    // Running, and stepped once more so that the items are active.
    void RunOneStep(CMission& mission)
    {
        Run(mission, kWidth, kHeight);
        mission.Update();
    }
};

int32_t Channel(const platform::gpu::Color colour, const int shift)
{
    return static_cast<int32_t>((colour >> shift) & 0xFF);
}

// How far a pixel lies from the background, summed over the three channels.
int32_t DistanceFromBackground(const platform::gpu::Color colour)
{
    int32_t distance = 0;
    for (const int shift : {0, 8, 16})
    {
        distance += std::abs(Channel(colour, shift) - Channel(kBackground, shift));
    }
    return distance;
}

TEST_F(ItemPictureGlTest, ACoinInItsLastSecondFadesOnScreen)
{
    const std::unique_ptr<SItemDesc> desc = CoinDesc();
    const auto mission = MakeMission();
    struct SPlace
    {
        float m_X;
        // 1 lasts; below 1 is what is left of the last second of life.
        float m_Opacity;
    };
    const SPlace places[] = {{-6.0f, 1.0f}, {0.0f, 0.5f}, {6.0f, 0.25f}};
    std::vector<CItem*> items;
    uint32_t id = CGame::kFirstObjectId;
    for (const SPlace& place : places)
    {
        CItem* const item = CItem::CreateFromDesc(0x01000009, *desc);
        ASSERT_NE(item, nullptr);
        item->SetID(id++);
        item->SetPosition(place.m_X, 0.0f, 0.0f, true);
        ASSERT_TRUE(mission->AddObject(item));
        items.push_back(item);
        item->Release();
    }
    RunOneStep(*mission);
    for (size_t index = 0; index < items.size(); ++index)
    {
        if (places[index].m_Opacity < 1.0f)
        {
            items[index]->SetLife(items[index]->GetAge() + places[index].m_Opacity);
        }
        EXPECT_FLOAT_EQ(items[index]->GetOpacity(), places[index].m_Opacity) << index;
    }
    EXPECT_EQ(GoldenImage::Compare("items-fading", DrawFrame(*mission, kBackground)), "");
}

TEST_F(ItemPictureGlTest, EachStepOfTheFadeBringsTheCoinNearerTheBackground)
{
    const std::unique_ptr<SItemDesc> desc = CoinDesc();
    const auto mission = MakeMission();
    CItem* const item = CItem::CreateFromDesc(0x01000009, *desc);
    ASSERT_NE(item, nullptr);
    item->SetID(CGame::kFirstObjectId);
    ASSERT_TRUE(mission->AddObject(item));
    item->Release();
    RunOneStep(*mission);
    const platform::gpu::Image opaque = DrawFrame(*mission, kBackground);
    // The pixel the coin changes most.
    size_t centre = 0;
    for (size_t index = 0; index < opaque.pixels.size(); ++index)
    {
        if (DistanceFromBackground(opaque.pixels[index]) > DistanceFromBackground(opaque.pixels[centre]))
        {
            centre = index;
        }
    }
    ASSERT_GT(DistanceFromBackground(opaque.pixels[centre]), 60);
    // Both faces of the coin show through, so a pixel is not a single blend; but each step of the fade
    // brings it nearer the background, and a quarter is less than half as far from it as the opaque coin.
    int32_t last = DistanceFromBackground(opaque.pixels[centre]);
    for (const float opacity : {0.75f, 0.5f, 0.25f})
    {
        SCOPED_TRACE(opacity);
        item->SetLife(item->GetAge() + opacity);
        const int32_t distance = DistanceFromBackground(DrawFrame(*mission, kBackground).pixels[centre]);
        EXPECT_LT(distance, last);
        EXPECT_GT(distance, 0);
        last = distance;
    }
    EXPECT_LT(2 * last, DistanceFromBackground(opaque.pixels[centre]));
}

} // namespace
