// Bezier curves, ellipses and arcs as points. A Bezier chain has 3n + 1 points, and its segment k starts at point 3k.
// An ellipse is inscribed in the rectangle that p and q span; its angles are degrees, clockwise from the right.
#pragma once

#include "geometry/geometry.h"

#include <span>
#include <vector>

// The segment must exist; t runs from 0 to 1.
Point BezierSegmentPoint(std::span<const Point> points, size_t segment, float t);

Point PointOnEllipse(Point p, Point q, long angle);

// These append to the list. The steps are accumulated, so rounding may give one sample more than was asked for.
void FlattenBezier(std::vector<Point>& list, Point p0, Point p1, Point p2, Point p3, int steps);
void FlattenBezierSegment(std::vector<Point>& list, std::span<const Point> fourPoints, int steps);
void FlattenEllipse(std::vector<Point>& list, Point p, Point q, int steps);

// A negative sweep gives only the end point.
void FlattenArc(std::vector<Point>& list, Point p, Point q, long start, long sweep, int stepsPerTurn);

// kNoDistance when the points do not make one whole segment.
long DistanceToBezier(Point p, std::span<const Point> points);
