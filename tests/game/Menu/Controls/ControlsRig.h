#pragma once

#include "CampaignMenuRig.h"

#include "Interface/InterfaceFactory.h"

// The hub's test interface with the textured group box too, for the menus' own controls.
class ControlsRig : public CampaignMenuRig
{
protected:
    ControlsRig()
    {
        m_Interface.GetFactory()->SetCreator(Corvath::SLOT_GROUP_BOX,
                                             Corvath::TexturedCreator(Corvath::SLOT_GROUP_BOX));
    }
};
