// Where a horizontal band lies inside a polygon.
#pragma once

#include "geometry/geometry.h"

#include <span>
#include <vector>

// The rectangles, from left to right, whose top and bottom edges both lie inside the polygon.
std::vector<Rect> SpansInPolygon(std::span<const Point> polygon, long top, long bottom);
