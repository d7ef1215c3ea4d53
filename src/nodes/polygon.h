// Closed polygons, filled by the even-odd rule. The tests need no GDI region, but take in the same points as one.
#pragma once

#include "geometry/geometry.h"
#include "platform/gdi.h"

#include <optional>
#include <span>

// Left and top edges are inside, right and bottom edges are not.
bool PolygonContains(std::span<const Point> polygon, Point point);

// The same with the right and bottom edges, which are drawn and so must be clickable.
bool PolygonTouches(std::span<const Point> polygon, Point point);

// Of the points at which a segment crosses the edges, the one nearest to its end.
std::optional<Point> PolygonIntersection(std::span<const Point> polygon, Point start, Point end);

GdiObject<HRGN> PolygonRegion(std::span<const Point> polygon);
