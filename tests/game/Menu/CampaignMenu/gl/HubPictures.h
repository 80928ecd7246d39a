#pragma once

#include "DataPictureTest.h"
#include "GoldenImage.h"

#include "Core/Services/FontLoading.h"
#include "Menu/MainMenu/MenuSkin.h"
#include "Menu/PlayerHud/CoinModel.h"

#include "Graphics/Graphics.h"
#include "Graphics/Material.h"
#include "Graphics/MaterialFile.h"

#include <set>
#include <string>

// The coin of the pack with its material; the tests have a mesh cache but no material cache.
inline Corvath::CountedPtr<Corvath::CModel> MakeDataCoin()
{
    Corvath::CountedPtr<Corvath::CModel> coin = MakeCoinModel();
    Corvath::CMaterial* const material = Corvath::CMaterialFile("Data/Models/money.xmat").Load();
    coin->SetMaterial(material);
    if (material != nullptr)
    {
        material->Release();
    }
    return coin;
}

// A hub rig drawn at 1280 x 720 with the built data set: the rig's images come from the pack and its
// text from the game's font, and every picture drawn is compared with its golden image.
template <typename Rig> class HubPicturesOf : public Rig
{
protected:
    static constexpr int32_t kWidth = 1280;
    static constexpr int32_t kHeight = 720;

    void SetUp() override
    {
        this->OpenWindow("campaign hub test", kWidth, kHeight);
        if (this->HasFatalFailure())
        {
            return;
        }
        Rig::SetUp();
    }
    void TearDown() override
    {
        // Everything that holds images goes while the device is still there; the pack stays mounted.
        this->ReleaseWorld();
        m_Lithos.Reset();
        DataPictureTest::TearDown();
    }
    MenuTextureLoader Loader() override
    {
        return [this](const std::string& name)
        {
            Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(name);
            if (!texture)
            {
                m_Missing.insert(name);
            }
            return texture;
        };
    }
    Corvath::CountedPtr<Corvath::CFont> Font() override
    {
        m_Lithos = LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png");
        return m_Lithos;
    }
    std::function<Corvath::CountedPtr<Corvath::CModel>()> CoinMaker() override { return MakeDataCoin; }

    platform::gpu::Image Draw()
    {
        this->Frame();
        return this->CaptureFrame(
            [this]
            {
                this->BlendByAlpha();
                // The campaign's map leaves its lights on for the hub's coins; white ambient light here.
                this->m_Graphics->SetAmbientLight(0xFFFFFFFFu);
                this->m_Hub->Render(*this->m_Graphics);
            });
    }
    void Check(const char* golden)
    {
        const platform::gpu::Image image = Draw();
        EXPECT_TRUE(m_Missing.empty()) << *m_Missing.begin();
        EXPECT_EQ(GoldenImage::Compare(golden, image), "");
    }

    Corvath::CountedPtr<Corvath::CFont> m_Lithos;
    std::set<std::string> m_Missing;
};
