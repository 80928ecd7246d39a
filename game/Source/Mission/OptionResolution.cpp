/*
 * Turns a trigger option into the variable, object or number it stands for. Whatever cannot be
 * resolved comes back as null, an empty handle or 0, so callers need no separate error path.
 */
#include "Mission/OptionResolution.h"

#include "Core/Game.h"
#include "Core/GameVariable.h"

SVariable* FindReadVariable(const CGame* game, const CTriggerOption& option)
{
    const bool readsVariable = option.m_Type == kOptionVariable ||
                               (option.m_Type == kOptionConstantOrVariable && !option.m_UseConstant);
    if (game == nullptr || !readsVariable)
    {
        return nullptr;
    }
    return game->FindVariable(static_cast<int32_t>(option.m_Id));
}

CHeldObject ResolveObject(const CGame* game, const CTriggerOption& option)
{
    if (game == nullptr || option.m_Type != kOptionObject || option.m_Id == kCurrentObjectId)
    {
        return CHeldObject();
    }
    return CHeldObject(game->GetObject(option.m_Id));
}

float ValueOf(const CTriggerOption& option, const SVariable* variable)
{
    // The flag alone decides here; the option's type is not looked at.
    if (option.m_UseConstant)
    {
        return option.m_Constant;
    }
    return variable != nullptr ? variable->m_Value : 0.0f;
}

float StyledValue(const CTriggerOption& style, const float value)
{
    // With the switch on, 50 becomes 0.5; with it off, 50 stays 50.
    return style.m_Switch ? value / 100.0f : value;
}
