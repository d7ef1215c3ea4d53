// The square cells that lie over the area of one route, and what it costs to step into each. Costs only ever rise, so
// the order in which nodes and arrows are entered does not matter. Memory is kept from one route to the next.
#pragma once

#include "geometry/matrix.h"
#include "links/routing_settings.h"

#include <optional>
#include <span>

inline constexpr BYTE kBlockedCell = 255;

// A larger area is not searched.
inline constexpr int64_t kMostRoutingCells = 16'000'000;

// The side of a node through which a route leaves or enters, in the order of RectSideProjections.
enum class Side
{
    Top,
    Bottom,
    Right,
    Left
};

constexpr Point OutwardStep(Side side)
{
    constexpr Point kSteps[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    return kSteps[static_cast<int>(side)];
}

// A route that keeps to anchor points has no sides.
struct RouteEnd
{
    Point cell;
    std::optional<Side> side;
};

// Where the cells lie in the document.
struct RouteArea
{
    // Leaves room for detours around two nodes and the end points on them.
    static RouteArea Around(const Rect& origin, const Rect& destination, Point first, Point last, long cellSize);

    // Not limited to the area.
    Point CellOf(Point point) const;
    Point CenterOf(Point cell) const;

    Rect bounds;
    long cellSize;
};

class RoutingGrid
{
public:
    // Makes every cell free but those of the border. False when the area has too many cells to search.
    bool Prepare(const RouteArea& routeArea, const RoutingSettings& routeSettings);

    // Blocks the cells of a node and makes those around it dearer.
    void AddObstacle(const Rect& bounds);

    // Makes the cells under the segments of a perpendicular arrow dearer.
    void AddArrow(std::span<const Point> points);

    // Opens a way out of both end nodes, and may move the ends a cell away from them. False for an end off the grid.
    bool PrepareRouteEndCells(RouteEnd& start, RouteEnd& end);

    Tessel::Matrix<BYTE> Costs;

private:
    void Raise(const Rect& cells, BYTE cost);
    void RaiseOutline(const Rect& cells, BYTE cost);
    void SetCost(Point cell, BYTE cost);
    void LeadOutward(RouteEnd& end, Point otherCell);
    void OpenNeighbours(Point cell);

    RouteArea area{};
    RoutingSettings settings;
};
