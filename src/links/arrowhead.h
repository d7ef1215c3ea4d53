// The eighteen arrowheads, and one of them fitted to the end of a segment.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"

#include <array>
#include <span>

namespace Tessel
{
class Canvas;
struct Brush;
struct Pen;
}  // namespace Tessel

// Whether there is a template for the kind; ahNone for a number that is no arrowhead.
bool IsArrowHead(long kind);
EArrowHead KnownArrowHead(EArrowHead kind);

class ArrowHeadShape
{
public:
    // Puts the tip on `to`. An unknown kind, and any head on a segment without length, is nothing.
    void FitToSegment(EArrowHead kind, short size, Point from, Point to);

    void Draw(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Brush& brush, Point offset = {}) const;

    // The ends of the lines, the corners of the polygons and the centre of the circle, in drawing order.
    std::span<const Point> Points() const;
    long Radius() const { return radius; }

    static constexpr size_t kMaxPoints = 7;

private:
    EArrowHead fittedKind = ahNone;
    long radius = 0;
    std::array<Point, kMaxPoints> points;
};
