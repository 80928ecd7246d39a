/*
 * Builds a working ship builder for the fuzzer and for the program that writes its seeds. The
 * constructor first sets up the interface and its control creators, then makes the screen, fits
 * out the player's ship and finally creates the builder on that screen and gives it the player.
 * Callers drive the builder through the public fields and can compare the ship's sockets with the
 * component pointers kept here.
 */
#pragma once

#include "PlayerDoubles.h"

#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Menu/CampaignMenu/ShipBuilder.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <memory>

// A ship builder of a player whose hull has three sockets, two of them filled, in an interface of the
// hub's scale with the menus' textured controls and no images.
struct SShipBuilderStateRig
{
    static constexpr int32_t kSockets = 3;

    SShipBuilderStateRig()
    {
        m_Interface.SetScale(8.0f);
        Corvath::CInterfaceFactory& factory = *m_Interface.GetFactory();
        // The creators are set before the screen and the builder exist, so controls made from here
        // on find them in place.
        for (const size_t slot :
             {Corvath::SLOT_BUTTON, Corvath::SLOT_LIST_BOX, Corvath::SLOT_LIST_ELEMENT,
              Corvath::SLOT_SCROLLBAR, Corvath::SLOT_SCROLLBAR_BUTTON, Corvath::SLOT_SCROLLBAR_THUMB,
              Corvath::SLOT_SCROLL_BOX, Corvath::SLOT_DIALOG, Corvath::SLOT_POPUP, Corvath::SLOT_TITLE_BAR})
        {
            factory.SetCreator(slot, Corvath::TexturedCreator(slot));
        }
        m_Screen = factory.CreateScreen(nullptr);
        m_Screen->Show(false);
        std::vector<SSocketDesc> sockets(kSockets);
        for (int32_t i = 0; i < kSockets; ++i)
        {
            sockets[static_cast<size_t>(i)].m_Number = i;
            sockets[static_cast<size_t>(i)].m_Type = kComponentShield | kComponentBattery;
            // Spreads the sockets evenly about the middle: -0.3, 0 and 0.3.
            sockets[static_cast<size_t>(i)].m_PreviewX = 0.3f * static_cast<float>(i - 1);
        }
        CHullComponent* const hull =
            m_Player.Hold(std::make_unique<CHullComponent>(SComponentDesc{}, sockets));
        SComponentDesc part;
        part.m_Name = "part";
        m_Shield = m_Player.Hold(std::make_unique<CShieldComponent>(part));
        m_Battery = m_Player.Hold(std::make_unique<CBatteryComponent>(part));
        CPlayerShip& ship = *m_Player.m_Player->GetShip();
        // The hull goes on first because it brings the sockets that the components are installed
        // in. Socket 1 stays empty, so both filled and empty sockets can be selected.
        ship.SetHull(hull);
        ship.InstallComponent(0, m_Shield, false);
        ship.InstallComponent(2, m_Battery, false);
        m_Builder = CShipBuilder::Create(nullptr, m_Screen, 20.0f, 15.0f, m_Skin, m_Load);
        m_Builder->SetPlayer(m_Player.m_Player.get());
    }

    // Members are built in the order declared: the clock must come before the interface that takes
    // it, and the loader before the skin.
    Corvath::SystemClock m_Clock;
    Corvath::CInterface m_Interface{m_Clock, 0xC100, 800, 600};
    // Gives a null texture for every name, so no image file is needed.
    MenuTextureLoader m_Load = [](const std::string&) { return Corvath::CountedPtr<Corvath::ITexture>(); };
    CMenuSkin m_Skin{m_Load, nullptr};
    Corvath::CScreen* m_Screen = nullptr;
    SPlayerRig m_Player;
    CComponent* m_Shield = nullptr;
    CComponent* m_Battery = nullptr;
    CShipBuilder* m_Builder = nullptr;
};
