/*
 * Turns random draws into a weighted choice of drop and into its offset from the dropper.
 */
#include "Ship/ShipDrops.h"

const SDropChoice* PickDropChoice(const SDropEntry& entry, const float draw)
{
    float total = 0.0f;
    for (const SDropChoice& choice : entry.m_Choices)
    {
        total += choice.m_Weight;
    }
    if (total <= 0.0f)
    {
        return nullptr;
    }
    // With weights 1 and 3, a draw of 0.5 leaves 2, passes the first choice, leaves 1 and picks
    // the second.
    float left = draw * total;
    for (const SDropChoice& choice : entry.m_Choices)
    {
        if (left < choice.m_Weight)
        {
            return &choice;
        }
        left -= choice.m_Weight;
    }
    // Rounding can carry the walk past the last weight.
    return &entry.m_Choices.back();
}

float DropFactor(const float draw)
{
    // A draw of 0.25 gives -0.75 and one of 0.5 gives 0.5; nothing falls between -0.5 and 0.5.
    const float centred = draw - 0.5f;
    return centred < 0.0f ? centred - 0.5f : centred + 0.5f;
}
