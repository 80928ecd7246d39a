/*
 * Looks up the name behind an option's id in the game, by the option's kind; a kind not listed, an
 * unknown id or no game gives nullopt.
 */
#include "Mission/GameTriggerOptionNames.h"

#include "Core/Game.h"
#include "GameObject/GameObject.h"
#include "Mission/TriggerOption.h"

std::optional<std::string> CGameTriggerOptionNames::FindName(const uint32_t kind, const uint32_t id) const
{
    if (m_Game == nullptr)
    {
        return std::nullopt;
    }
    // Variables, elements and force names are looked up by the signed id, objects by the unsigned
    // one.
    const auto signedId = static_cast<int32_t>(id);
    switch (kind)
    {
    case kOptionVariable:
    case kOptionConstantOrVariable:
        if (const SVariable* const variable = m_Game->FindVariable(signedId))
        {
            return variable->m_Name;
        }
        break;
    case kOptionGameElement:
        if (const SGameElement* const element = m_Game->FindElement(signedId))
        {
            return element->m_Name;
        }
        break;
    case kOptionObject:
        if (const IGameObject* const object = m_Game->GetObject(id))
        {
            return object->GetName();
        }
        break;
    case kOptionForce:
        // The unsigned comparison also refuses ids that are negative when signed: 0xFFFFFFFF is
        // not below the count.
        if (id < static_cast<uint32_t>(CGame::kForceCount))
        {
            return m_Game->GetForceName(signedId);
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<SMissionSlotName> CGameTriggerOptionNames::FindMissionSlot(uint32_t /*value*/) const
{
    return std::nullopt;
}
