#pragma once

namespace Corvath
{
class CListElement;
} // namespace Corvath

// Moves a row's left-aligned captions right by shift and shortens them by twice that, so that their first
// characters keep clear of the row's left edge and of anything placed there.
void ShiftRowLabels(Corvath::CListElement& row, float shift);
