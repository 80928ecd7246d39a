#pragma once

#include "../MenuTime.h"
#include "DataPictureTest.h"

#include "Core/Services/FontLoading.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Graphics/Font.h"
#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"
#include "Toolbox/CountedPtr.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>

// The menus' controls in a player's interface of scale 8 over an 800 x 600 window, with the built data set:
// the lithos font, textured controls in the slots a test names and a shown screen to put them on. Images
// the data set lacks are noted in m_Missing.
class MenuInterfacePictureTest : public DataPictureTest
{
protected:
    static constexpr int32_t kWidth = 800;
    static constexpr int32_t kHeight = 600;

    // A failure fails the test; the caller checks HasFatalFailure() when it goes on.
    void OpenInterface(const char* title, const uint32_t interfaceId,
                       const std::initializer_list<size_t> slots)
    {
        OpenWindow(title, kWidth, kHeight);
        if (HasFatalFailure())
        {
            return;
        }
        m_Load = [this](const std::string& name)
        {
            Corvath::CountedPtr<Corvath::ITexture> texture = LoadDeviceTexture(name);
            if (!texture)
            {
                m_Missing.insert(name);
            }
            return texture;
        };
        m_Lithos = LoadFontWithPage("Data/Fonts/lithos.xfnt", "Data/Fonts/lithos.png");
        m_Interface = std::make_unique<Corvath::CInterface>(m_Clock, interfaceId, kWidth, kHeight);
        m_Interface->SetScale(8.0f);
        m_Interface->SetViewport(0, 0, kWidth, kHeight);
        Corvath::CInterfaceFactory& factory = *m_Interface->GetFactory();
        for (const size_t slot : slots)
        {
            factory.SetCreator(slot, Corvath::TexturedCreator(slot));
        }
        factory.SetDefaultFont(m_Lithos.Get());
        m_Screen = factory.CreateScreen(nullptr);
        m_Screen->Show(false);
    }

    // A test that holds images of its own lets them go first, while the device is still there.
    void TearDown() override
    {
        m_Interface.reset();
        m_Lithos.Reset();
        DataPictureTest::TearDown();
    }

    // One frame of the interface, blended as the menus draw.
    platform::gpu::Image Draw()
    {
        m_Clock.Update();
        m_Interface->Update();
        return CaptureFrame(
            [this]
            {
                BlendByAlpha();
                m_Interface->Draw(*m_Graphics);
            });
    }

    MenuTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    MenuTextureLoader m_Load;
    Corvath::CountedPtr<Corvath::CFont> m_Lithos;
    std::unique_ptr<Corvath::CInterface> m_Interface;
    Corvath::CScreen* m_Screen = nullptr;
    std::set<std::string> m_Missing;
};
