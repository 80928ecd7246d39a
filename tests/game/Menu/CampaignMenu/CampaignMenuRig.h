/*
 * Supplies tests with ready-made components and a working interface, so that a test states only
 * what it cares about. The two free functions fill component descriptions and hand back owned
 * objects; callers keep them alive for as long as a control points at them. The fixture builds its
 * interface on a clock driven by a hand-moved time source, so time passes only when a test
 * advances it. Its constructor swaps in the textured creators first and then creates the screen
 * that derived fixtures attach their controls to.
 */
#pragma once

#include "../MenuTime.h"
#include "../NamedTexture.h"
#include "PlayerDoubles.h"

#include "Component/HullComponent.h"
#include "Component/PlainComponents.h"
#include "Menu/MainMenu/MenuSkin.h"

#include "Interface/Interface.h"
#include "Interface/InterfaceFactory.h"
#include "Interface/Screen.h"
#include "System/SystemClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// One socket of a test hull.
struct STestSocket
{
    // Kinds are bits and may be combined, as in kComponentEngine | kComponentBattery for a socket
    // that takes either.
    uint32_t m_Type = 126;
    int32_t m_Size = kSizeSmall;
    float m_PreviewX = 0.0f;
    float m_PreviewY = 0.0f;
};

inline std::unique_ptr<CHullComponent> MakeTestHull(const std::vector<STestSocket>& sockets,
                                                    const std::string& name = "Test Frame")
{
    std::vector<SSocketDesc> descs;
    for (size_t i = 0; i < sockets.size(); ++i)
    {
        SSocketDesc desc;
        // A socket's number is its place in the list, so tests can address sockets by the order in
        // which they wrote them.
        desc.m_Number = static_cast<int32_t>(i);
        desc.m_Type = sockets[i].m_Type;
        desc.m_Size = sockets[i].m_Size;
        desc.m_PreviewX = sockets[i].m_PreviewX;
        desc.m_PreviewY = sockets[i].m_PreviewY;
        descs.push_back(desc);
    }
    SComponentDesc desc;
    desc.m_Name = name;
    desc.m_Size = kSizeLarge;
    desc.m_Stats.m_Weight = 0.0f;
    return std::make_unique<CHullComponent>(desc, std::move(descs));
}

// A shield, battery, engine or passive artifact of a size with a shield value and a weight.
inline std::unique_ptr<CComponent> MakePart(uint32_t kind, int32_t size, const std::string& name,
                                            float shield = 0.0f, float weight = 0.0f, int32_t id = 10)
{
    SComponentDesc desc;
    desc.m_Id = id;
    desc.m_Name = name;
    desc.m_Size = size;
    desc.m_Stats.m_Weight = weight;
    desc.m_Stats.m_Shield = shield;
    switch (kind)
    {
    case kComponentEngine:
        return std::make_unique<CEngineComponent>(desc);
    case kComponentBattery:
        return std::make_unique<CBatteryComponent>(desc);
    case kComponentPassiveArtifact:
        return std::make_unique<CPassiveArtifactComponent>(desc);
    // Every kind without a case above ends up as a shield, kComponentShield included; a hull or
    // turret kind passed here would also yield a shield.
    default:
        return std::make_unique<CShieldComponent>(desc);
    }
}

// A test interface of a hub player's scale, 800 x 600, with the menus' textured controls and a shown
// screen to put the controls on. Images carry their names.
class CampaignMenuRig : public testing::Test
{
protected:
    static constexpr float kScale = 8.0f;

    CampaignMenuRig()
    {
        m_Interface.SetScale(kScale);
        Corvath::CInterfaceFactory& factory = *m_Interface.GetFactory();
        for (const size_t slot :
             {Corvath::SLOT_BUTTON, Corvath::SLOT_LIST_BOX, Corvath::SLOT_LIST_ELEMENT,
              Corvath::SLOT_SCROLLBAR, Corvath::SLOT_SCROLLBAR_BUTTON, Corvath::SLOT_SCROLLBAR_THUMB,
              Corvath::SLOT_SCROLL_BOX, Corvath::SLOT_DIALOG, Corvath::SLOT_POPUP, Corvath::SLOT_TITLE_BAR})
        {
            // Creators go in before the screen is made below, so controls created from here on
            // come from them.
            factory.SetCreator(slot, Corvath::TexturedCreator(slot));
        }
        m_Screen = factory.CreateScreen(nullptr);
        m_Screen->Show(false);
    }

    // Members are built in the order of declaration, and that order matters: the clock takes the
    // time source, the interface takes the clock, and the skin takes the loader.
    MenuTime m_Time;
    Corvath::SystemClock m_Clock{m_Time};
    Corvath::CInterface m_Interface{m_Clock, 0xC100, 800, 600};
    MenuTextureLoader m_Load = LoadNamedTexture;
    CMenuSkin m_Skin{m_Load, nullptr};
    // Filled in by the constructor body from the interface's factory; the fixture does not delete
    // it.
    Corvath::CScreen* m_Screen = nullptr;
};
