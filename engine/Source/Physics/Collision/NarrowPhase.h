#pragma once

namespace Corvath
{

struct ContactPair;

// The narrow-phase routines: each fills a new pair with zero, one or two contacts from its shapes' world
// data. Boxes take part as polygons of four corners.
void CollideCircles(ContactPair& pair);
void CollideCircleWithPolygon(ContactPair& pair);
void CollidePolygonWithCircle(ContactPair& pair);
void CollidePolygons(ContactPair& pair);

} // namespace Corvath
