/*
 * Lays square cells over the surroundings of two nodes and fills in what stepping into each one
 * costs. RouteArea converts between document points and cells. Prepare has to succeed first, since
 * it stores the area and settings that the other calls use. Obstacles and arrows then raise costs,
 * in whatever order. PrepareRouteEndCells belongs at the end, because it overwrites costs to open
 * the way at both ends, and a later obstacle could close it again.
 */
#include "links/routing_grid.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Ends that are nearer to each other than this have no room for a straight piece at each node.
constexpr long kCellsForStraightLead = 3;

// A rectangle without width or height gets a quarter of a cell on either side in that direction,
// so that it has an area when it is united with others.
Rect InflateFlatRect(const Rect& rect, long cellSize)
{
    return rect.Inflated(rect.Width() == 0 ? cellSize / 4 : 0, rect.Height() == 0 ? cellSize / 4 : 0);
}

// The difference is taken in 64 bits because that of two distant coordinates can overflow a long.
// The division cuts toward zero, so -5 in cells of 16 gives cell 0, as 5 does.
long CellsBetween(long from, long to, long cellSize) { return Saturate((int64_t{to} - from) / cellSize); }
}  // namespace

RouteArea RouteArea::Around(const Rect& origin, const Rect& destination, Point first, Point last, long cellSize)
{
    Rect area = UnionRects(InflateFlatRect(origin, cellSize), InflateFlatRect(destination, cellSize));
    area = UnionRects(area, RectFromPoints(first, last).Inflated(cellSize));

    // With cells of 16, an area of 40 by 200 is narrower than 64 and becomes 168 wide; half of the
    // longer side, 100, is then added all round, which gives 368 by 400.
    const long narrow = 4 * cellSize;
    area = area.Inflated(area.Width() < narrow ? narrow : 0, area.Height() < narrow ? narrow : 0);
    area = area.Inflated(std::max(area.Width(), area.Height()) / 2);

    // Edges lie on multiples of the cell size, so the bounds hold a whole number of cells. The
    // right and bottom edges go one cell further to make up for what the division cuts off: 130
    // becomes 128 + 16 = 144.
    const auto snap = [&](long value) { return value / cellSize * cellSize; };
    return {{snap(area.left), snap(area.top), Add(snap(area.right), cellSize), Add(snap(area.bottom), cellSize)},
            cellSize};
}

Point RouteArea::CellOf(Point point) const
{
    return {CellsBetween(bounds.left, point.x, cellSize), CellsBetween(bounds.top, point.y, cellSize)};
}

Point RouteArea::CenterOf(Point cell) const
{
    return bounds.TopLeft() + Point(cell.x * cellSize + cellSize / 2, cell.y * cellSize + cellSize / 2);
}

bool RoutingGrid::Prepare(const RouteArea& routeArea, const RoutingSettings& routeSettings)
{
    // The corner lies just past the last cell, so its cell number is also the count: a width of
    // 144 in cells of 16 gives 9 columns, 0 to 8.
    const Point size = routeArea.CellOf(routeArea.bounds.BottomRight());
    // On failure the grid still has the area, settings and costs of the route before, so it must
    // not be used for this one.
    if (int64_t{size.x} * size.y > kMostRoutingCells)
        return false;

    area = routeArea;
    settings = routeSettings;
    Costs.Reset(size.x, size.y);
    RaiseOutline({0, 0, size.x - 1, size.y - 1}, kBlockedCell);
    return true;
}

void RoutingGrid::AddObstacle(const Rect& bounds)
{
    const Rect inside = IntersectRects(bounds, area.bounds);
    if (inside.IsEmpty())
        return;

    const Point first = area.CellOf(inside.TopLeft()), last = area.CellOf(inside.BottomRight());
    // An obstacle that reaches the right or bottom edge of the area yields a cell number one past
    // the last, hence the limit.
    const Rect cells(first.x, first.y, std::min(last.x, Costs.Width() - 1), std::min(last.y, Costs.Height() - 1));
    Raise(cells, kBlockedCell);

    // The cost falls with the distance, and past NodeVicinityCost rings the quotient would be 0. A
    // vicinity of 48 in cells of 16 has room for three rings, but a cost of 2 fills two, with 2
    // and 1.
    const long rings = std::min<long>(settings.NodeVicinitySize / area.cellSize, settings.NodeVicinityCost);
    for (long ring = 1; ring <= rings; ++ring)
        RaiseOutline(cells.Inflated(ring), static_cast<BYTE>(settings.NodeVicinityCost / ring));
}

void RoutingGrid::AddArrow(std::span<const Point> points)
{
    if (points.empty() || settings.CrossingCost == 0 ||
        !RectsIntersect(PointsBoundingRect(points).Inflated(1), area.bounds))
        return;

    Point from = area.CellOf(points.front());
    for (Point point : points.subspan(1))
    {
        const Point to = area.CellOf(point);
        // A segment that differs in both directions is entered along the row of its start, so that
        // a line and not a whole block gets dearer: (2,3) to (6,4) raises cells 2 to 6 of row 3.
        if (to != from)
            Raise(RectFromPoints(from, to.x != from.x ? Point(to.x, from.y) : to), settings.CrossingCost);
        from = to;
    }
}

bool RoutingGrid::PrepareRouteEndCells(RouteEnd& start, RouteEnd& end)
{
    if (!Costs.Contains(start.cell.x, start.cell.y) || !Costs.Contains(end.cell.x, end.cell.y))
        return false;

    // One known side is not enough: unless both ends have theirs, the cells around both are opened
    // instead.
    if (start.side && end.side)
    {
        // The second call sees the start where the first has left it. If the ends face each other
        // three cells apart, the start moves, the distance falls to two, and the end stays.
        LeadOutward(start, end.cell);
        LeadOutward(end, start.cell);
    }
    else
    {
        OpenNeighbours(start.cell);
        OpenNeighbours(end.cell);
    }
    // This has to come after the calls above, which may have blocked these very cells or given
    // them the vicinity cost.
    SetCost(start.cell, 0);
    SetCost(end.cell, 0);
    return true;
}

// The rectangle includes its right and bottom cells, and may reach past the grid.
void RoutingGrid::Raise(const Rect& cells, BYTE cost)
{
    const long top = std::max(cells.top, 0L), bottom = std::min(cells.bottom, Costs.Height() - 1);
    const long right = std::min(cells.right, Costs.Width() - 1);
    // Cells wholly above or below the grid would otherwise give the span a negative length, which
    // wraps to a huge one.
    if (top > bottom)
        return;
    for (long x = std::max(cells.left, 0L); x <= right; ++x)
        for (BYTE& cell : std::span(&Costs(x, top), static_cast<size_t>(bottom - top + 1)))
            cell = std::max(cell, cost);
}

// The corners are raised twice, which does no harm because Raise takes the larger cost instead of
// adding.
void RoutingGrid::RaiseOutline(const Rect& cells, BYTE cost)
{
    Raise({cells.left, cells.top, cells.right, cells.top}, cost);
    Raise({cells.left, cells.bottom, cells.right, cells.bottom}, cost);
    Raise({cells.left, cells.top, cells.left, cells.bottom}, cost);
    Raise({cells.right, cells.top, cells.right, cells.bottom}, cost);
}

// Unlike Raise, this can lower a cost, which is how a blocked cell gets opened. Cells off the grid
// are skipped.
void RoutingGrid::SetCost(Point cell, BYTE cost)
{
    if (Costs.Contains(cell.x, cell.y))
        Costs(cell.x, cell.y) = cost;
}

// Keeps the route from turning back, and where there is room, from turning right beside the node.
void RoutingGrid::LeadOutward(RouteEnd& end, Point otherCell)
{
    const Point step = OutwardStep(*end.side), next = end.cell + step;
    SetCost(end.cell - step, kBlockedCell);

    if (ChebyshevDistance(end.cell, otherCell) >= kCellsForStraightLead && Costs.Contains(next.x, next.y) &&
        Costs(next.x, next.y) != kBlockedCell)
    {
        // For an end at (5,5) on the right side, (4,5) is blocked already; now (5,5) is blocked
        // too and the route ends at (6,5).
        SetCost(end.cell, kBlockedCell);
        end.cell = next;
    }
}

// Sets all nine cells, blocked ones included, since an end without a side gives no hint which way
// leads out. The caller then sets the middle one to 0.
void RoutingGrid::OpenNeighbours(Point cell)
{
    for (long dx : {-1, 0, 1})
        for (long dy : {-1, 0, 1})
            SetCost(cell + Point(dx, dy), settings.NodeVicinityCost);
}
