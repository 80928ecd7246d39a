#pragma once

#include "Core/GameMath.h"

#include <array>
#include <span>
#include <vector>

// Geometry of a closed outline given by its points in order; the last point joins the first. With y
// upwards, a clockwise outline turns right.

// The sum of x_i y_(i+1) - x_(i+1) y_i over the outline is negative; false without points.
bool PolygonIsClockwise(std::span<const Vec2> outline);
// Three points or fewer are convex; otherwise no point lies more than 0.1 (in units of the edge line's
// equation) on the other side of an edge's line than the point after the edge.
bool PolygonIsConvex(std::span<const Vec2> outline);
// The winding test: the angles the edges sweep about the point add up to more than pi in magnitude.
// False without points.
bool PointInPolygon(const Vec2& point, std::span<const Vec2> outline);
// The even-odd crossing test.
bool PointInPolygonEvenOdd(std::span<const Vec2> outline, const Vec2& point);
// Whether segment a-b crosses segment c-d inside both. Nearly collinear segments count as crossing where
// they overlap.
bool SegmentsIntersect(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d);
// From the point to the nearest point of the outline (the nearest edge, the foot of the perpendicular
// kept on the edge); (0, 0) without points.
Vec2 ClosestPointOnOutline(std::span<const Vec2> outline, const Vec2& point);
// The area enclosed, whatever the direction.
float PolygonArea(std::span<const Vec2> outline);
// The centre of the enclosed area; false when the area is 0.
bool PolygonCentroid(std::span<const Vec2> outline, Vec2& centroid);

using Triangle = std::array<Vec2, 3>;
// Ear clipping of a clockwise outline. Where no ear is left (a degenerate outline) it stops with the
// triangles found so far.
std::vector<Triangle> TriangulateClockwise(std::span<const Vec2> outline);
