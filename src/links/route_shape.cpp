/*
 * Turns the chain of cells of a finished search into the points of an arrow, and reshapes such
 * points. RouteCorners keeps the cells where the chain turns, takes their centres and puts the
 * true end points back. The other two functions work on points: one drops corners that the
 * obstacles do not require, the other rounds the corners off. Both read the first point unasked,
 * so the list must not be empty.
 */
#include "links/route_shape.h"

#include "links/polyline.h"

#include <algorithm>

namespace
{
bool InOneLine(Point a, Point b, Point c) { return (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y); }

// Holds each cell against the last turn kept and the cell after it. From (0,0) over (1,0), (2,0),
// (2,1) to (2,2) just (2,0) is a turn. Both ends are kept even without cells, so the result has at
// least two entries.
std::vector<Point> TurningCells(Point from, std::span<const Point> cells, Point to)
{
    std::vector<Point> turns{from};
    for (size_t i = 0; i < cells.size(); ++i)
        if (!InOneLine(turns.back(), cells[i], i + 1 < cells.size() ? cells[i + 1] : to))
            turns.push_back(cells[i]);
    turns.push_back(to);
    return turns;
}

// An end point is rarely at the centre of its cell, so the corner next to it leaves the centre of its own.
void AlignWithEnd(Point& corner, Point end, bool inOneRow)
{
    if (inOneRow)
        corner.y = end.y;
    else
        corner.x = end.x;
}

// The bounding rectangle of a level or upright line is flat, so both rectangles grow by 1 before
// the cheap test that spares most of the polygon work.
bool CrossesOutline(Point from, Point to, const Rect& rect)
{
    return RectsIntersect(RectFromPoints(from, to).Inflated(1), rect.Normalized().Inflated(1)) &&
           CrossesPolygon(std::array{from, to}, rect.Corners());
}
}  // namespace

std::vector<Point> RouteCorners(std::span<const Point> cells, const RouteArea& area, Point first, Point last,
                                EArrowStyle style)
{
    std::vector<Point> turns = TurningCells(area.CellOf(last), cells, area.CellOf(first));
    std::ranges::reverse(turns);

    const bool needsStep = style == asPerpendicular && turns.size() == 2 && first.x != last.x && first.y != last.y;
    const bool endsInOneRow = turns.front().y == turns.back().y;
    // Both copies of the middle cell start at the same centre. The alignment below then moves one
    // to the height of `first` and the other to that of `last` (or sideways in a column), which
    // makes the step.
    if (needsStep)
        turns.insert(turns.begin() + 1, 2, MidPoint(turns.front(), turns.back()));

    std::vector<Point> points(turns.size());
    std::ranges::transform(turns, points.begin(), [&](Point cell) { return area.CenterOf(cell); });
    points.front() = first;
    points.back() = last;

    // A route with a single corner has lastCorner 1, so both calls move the same point: one sets
    // its x, the other its y.
    if (const size_t lastCorner = points.size() - 2; lastCorner > 0)
    {
        AlignWithEnd(points[lastCorner], last, needsStep ? endsInOneRow : turns[lastCorner].y == turns.back().y);
        AlignWithEnd(points[1], first, needsStep ? endsInOneRow : turns[1].y == turns.front().y);
    }
    return points;
}

void CutCorners(std::vector<Point>& points, std::span<const Rect> obstacles)
{
    std::vector<Point> kept{points.front()};
    for (size_t i = 1; i + 1 < points.size(); ++i)
    {
        // The line starts at the last point kept, not at the previous corner, so one line can
        // replace several corners: with A, B, C, D and a free view, B goes because of A-C and C
        // because of A-D.
        const auto blocksShortcut = [&](const Rect& rect) { return CrossesOutline(kept.back(), points[i + 1], rect); };
        if (std::ranges::any_of(obstacles, blocksShortcut))
            kept.push_back(points[i]);
    }
    kept.push_back(points.back());
    points = std::move(kept);
}

// Gives 3n + 1 points for n curves. Each corner serves as both control points of its curve, and
// curves meet half way between corners: P0 to P3 become P0, P1, P1, the middle of P1 and P2, P2,
// P2, P3.
std::vector<Point> CurvesThroughCorners(std::span<const Point> points)
{
    if (points.size() == 2)
    {
        const Point middle = MidPoint(points[0], points[1]);
        return {points[0], middle, middle, points[1]};
    }

    std::vector<Point> chain{points.front()};
    for (size_t i = 1; i + 1 < points.size(); ++i)
    {
        const Point joint = i + 2 == points.size() ? points[i + 1] : MidPoint(points[i], points[i + 1]);
        chain.insert(chain.end(), {points[i], points[i], joint});
    }
    return chain;
}
