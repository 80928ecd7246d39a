#pragma once

#include "Math/Vector3.h"
#include "Toolbox/PtrArray.h"

namespace Corvath
{

struct Contact;

// The contact of the last step that a new point of the same pair continues: of those whose point lies
// within a small distance of the new one, with nearly the same normal, the nearest. It is taken out of
// the list with its accumulated impulses, so that the solver starts from them; null when none fits.
Contact* TakeContinuedContact(PtrArray<Contact>& previous, const Vector3& point, const Vector3& normal);
// The same for a pair whose shapes touch at one point at most, such as a circle and any other shape: the
// point continues the last step's one contact wherever it slid, as long as the normals nearly agree.
Contact* TakeContinuedSoleContact(PtrArray<Contact>& previous, const Vector3& normal);

} // namespace Corvath
