/*
 * Makes room at the left of a list row by narrowing and moving its captions.
 */
#include "Menu/MainMenu/MenuListRows.h"

#include "Interface/Control/LabelPair.h"
#include "Interface/Control/ListElement.h"
#include "Interface/Control/StaticText.h"

void ShiftRowLabels(Corvath::CListElement& row, const float shift)
{
    Corvath::CLabelPair& labels = row.GetLabels();
    labels.SetSize(row.GetWidth() - 2.0f * shift, row.GetHeight());
    // Both captions move alike, so the text does not jump when the highlight changes.
    for (Corvath::CStaticText* const label : {labels.GetNormal(), labels.GetHighlight()})
    {
        if (label != nullptr)
        {
            label->Move(shift, 0.0f);
        }
    }
}
