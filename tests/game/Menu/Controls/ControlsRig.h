#pragma once

#include "CampaignMenuRig.h"

#include "Interface/Control/StaticText.h"
#include "Interface/InterfaceFactory.h"

#include <string>

// The text without its colour tags ("<0xAARRGGBB>"); "(none)" for no text.
inline std::string PlainText(const Corvath::CStaticText* text)
{
    if (text == nullptr)
    {
        return "(none)";
    }
    constexpr size_t kTagLength = 12;
    std::string plain = text->GetText();
    for (size_t tag = plain.find("<0x"); tag != std::string::npos; tag = plain.find("<0x", tag))
    {
        plain.erase(tag, kTagLength);
    }
    return plain;
}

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
