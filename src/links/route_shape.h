// From the chain of cells that a search found to the points of an arrow.
#pragma once

#include "links/routing_grid.h"

#include <span>
#include <vector>

// `first`, a point for each turn of the route, and `last`. The cells run from the last point back to the first.
// A perpendicular arrow gets a step half way when its route is straight but its end points are not in line.
std::vector<Point> RouteCorners(std::span<const Point> cells, const RouteArea& area, Point first, Point last,
                                EArrowStyle style);

// Drops every corner whose neighbours see each other past the outlines of the obstacles.
void CutCorners(std::vector<Point>& points, std::span<const Rect> obstacles);

// A smooth chain of Bezier curves that has the corners as its control points.
std::vector<Point> CurvesThroughCorners(std::span<const Point> points);
