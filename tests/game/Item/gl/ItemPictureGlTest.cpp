// Coins of the shipped item models drawn by a running mission on OpenGL, compared with their golden picture:
// a lasting one fully opaque, and two in their last second of life, at half and at a quarter of their
// opacity.

#include "Item/Item.h"
#include "Item/ItemDesc.h"
#include "Map/Map.h"
#include "Map/TilesetSource.h"
#include "Mission/MissionDrawing.h"

#include "DataPictureTest.h"
#include "GoldenImage.h"
#include "MissionDoubles.h"
#include "MissionDrawDoubles.h"

#include "platform/gpu/OpenGlDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace MissionTesting;

namespace
{

constexpr int32_t kWidth = 400;
constexpr int32_t kHeight = 200;

class NoTilesets final : public ITilesetSource
{
public:
    Corvath::CountedPtr<CTileset> GetTileset(const std::string&) override { return {}; }
};

constexpr platform::gpu::Color kBackground = 0xFF3060C0u;

class ItemPictureGlTest : public DataPictureTest, protected SMissionFixture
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

    std::unique_ptr<CMappedMission> StartMission(CMap& map)
    {
        auto mission = std::make_unique<CMappedMission>(m_Game.Setup(), Services(), map);
        PlaceCamera(*mission);
        return mission;
    }

    void Run(CMission& mission)
    {
        mission.Initialize();
        mission.Start();
        mission.Update();
        mission.SetRunning();
        mission.GetCamera().SetViewport({0, 0, kWidth, kHeight});
        mission.Update();
    }

    platform::gpu::Image DrawFrame(CMission& mission)
    {
        SMissionDrawServices services;
        CMissionDrawing drawing(*m_Graphics, services);
        platform::gpu::Image image;
        EXPECT_TRUE(m_Graphics->BeginScene());
        m_Graphics->Clear(kBackground);
        mission.Draw(drawing, false, false);
        EXPECT_TRUE(m_Graphics->EndScene());
        EXPECT_EQ(m_Graphics->GetDevice()->GetBackBufferData(image), platform::gpu::Result::Ok);
        EXPECT_TRUE(m_Graphics->Present());
        return image;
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
    NoTilesets tilesets;
    CMap map(tilesets);
    const std::unique_ptr<CMappedMission> mission = StartMission(map);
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
    Run(*mission);
    for (size_t index = 0; index < items.size(); ++index)
    {
        if (places[index].m_Opacity < 1.0f)
        {
            items[index]->SetLife(items[index]->GetAge() + places[index].m_Opacity);
        }
        EXPECT_FLOAT_EQ(items[index]->GetOpacity(), places[index].m_Opacity) << index;
    }
    EXPECT_EQ(GoldenImage::Compare("items-fading", DrawFrame(*mission)), "");
}

TEST_F(ItemPictureGlTest, EachStepOfTheFadeBringsTheCoinNearerTheBackground)
{
    const std::unique_ptr<SItemDesc> desc = CoinDesc();
    NoTilesets tilesets;
    CMap map(tilesets);
    const std::unique_ptr<CMappedMission> mission = StartMission(map);
    CItem* const item = CItem::CreateFromDesc(0x01000009, *desc);
    ASSERT_NE(item, nullptr);
    item->SetID(CGame::kFirstObjectId);
    ASSERT_TRUE(mission->AddObject(item));
    item->Release();
    Run(*mission);
    const platform::gpu::Image opaque = DrawFrame(*mission);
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
        const int32_t distance = DistanceFromBackground(DrawFrame(*mission).pixels[centre]);
        EXPECT_LT(distance, last);
        EXPECT_GT(distance, 0);
        last = distance;
    }
    EXPECT_LT(2 * last, DistanceFromBackground(opaque.pixels[centre]));
}

} // namespace
