#include "links/route_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

namespace
{
// With DontOptimizeLongRoutes, a search over more cells than this is given up early, or also becomes greedy.
constexpr size_t kCellsOfLongRoute = 1600;
constexpr size_t kCellsOfVeryLongRoute = 90'000;

constexpr Point kSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
}  // namespace

long SquaredDistance(Point from, Point to)
{
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    return Saturate(dx * dx + dy * dy);
}

long EuclideanDistance(Point from, Point to) { return static_cast<long>(std::sqrt(SquaredDistance(from, to))); }

long ChebyshevDistance(Point from, Point to) { return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)); }

std::vector<Point> RouteSearch::Find(const Tessel::Matrix<BYTE>& cellCosts, const RoutingSettings& routeSettings,
                                     const RouteEnd& start, Point endCell)
{
    costs = &cellCosts;
    settings = routeSettings;
    goal = endCell;
    startsHorizontally = start.side == Side::Right || start.side == Side::Left;

    const size_t cells = static_cast<size_t>(costs->Width()) * static_cast<size_t>(costs->Height());
    if (settings.DontOptimizeLongRoutes && cells > kCellsOfVeryLongRoute)
        settings.Heuristic = SquaredDistance;
    const size_t maxSteps = settings.DontOptimizeLongRoutes && cells > kCellsOfLongRoute ? cells / 3 : cells;

    nodes.assign(1, PathNode{});
    nodeOfCell.Reset(costs->Width(), costs->Height());
    open.clear();

    Reach(start.cell, 0, kNoNode);
    for (size_t step = 0; step < maxSteps; ++step)
    {
        const NodeNumber number = CloseMostPromising();
        if (number == kNoNode)
            break;
        if (nodes[number].cell == goal)
            return CellsBackFrom(number);
        Expand(number);
    }
    return {};
}

void RouteSearch::Reach(Point cell, uint32_t cost, NodeNumber parent)
{
    const auto number = static_cast<NodeNumber>(nodes.size());
    nodes.push_back({cell, cost, static_cast<uint32_t>(settings.Heuristic(cell, goal)), parent, false});
    nodeOfCell(cell.x, cell.y) = number;
    Enqueue(number);
}

void RouteSearch::Enqueue(NodeNumber number)
{
    open.push_back(uint64_t{nodes[number].cost + nodes[number].estimate} << 32 | number);
    std::ranges::push_heap(open, std::greater());
}

// Costs only fall, so a node's latest entry comes up first and finds it open; its older ones find it closed.
RouteSearch::NodeNumber RouteSearch::CloseMostPromising()
{
    while (!open.empty())
    {
        const auto number = static_cast<NodeNumber>(open.front());
        std::ranges::pop_heap(open, std::greater());
        open.pop_back();
        if (!std::exchange(nodes[number].closed, true))
            return number;
    }
    return kNoNode;
}

void RouteSearch::Expand(NodeNumber number)
{
    const PathNode node = nodes[number];
    for (Point step : kSteps)
    {
        const Point cell(node.cell.x + step.x, node.cell.y + step.y);
        if (!costs->Contains(cell.x, cell.y) || (*costs)(cell.x, cell.y) == kBlockedCell)
            continue;

        const uint32_t cost = CostAfterStep(node, step) + (*costs)(cell.x, cell.y);
        const NodeNumber known = nodeOfCell(cell.x, cell.y);
        if (known == kNoNode)
            Reach(cell, cost, number);
        else if (Improve(known, cost, number) && nodes[known].closed)
            PassImprovementDown(known);
    }
}

bool RouteSearch::Improve(NodeNumber number, uint32_t cost, NodeNumber parent)
{
    PathNode& node = nodes[number];
    if (cost >= node.cost)
        return false;

    node.cost = cost;
    node.parent = parent;
    if (!node.closed)
        Enqueue(number);
    return true;
}

// A closed node is not expanded again; the neighbours that it reached share in its improvement instead. They are spared
// the cost of their own cells.
void RouteSearch::PassImprovementDown(NodeNumber number)
{
    improved.assign(1, number);
    while (!improved.empty())
    {
        const NodeNumber parent = improved.back();
        improved.pop_back();
        for (Point step : kSteps)
        {
            const Point cell = nodes[parent].cell + step;
            const NodeNumber child = costs->Contains(cell.x, cell.y) ? nodeOfCell(cell.x, cell.y) : kNoNode;
            if (child != kNoNode && Improve(child, CostAfterStep(nodes[parent], step), parent) && nodes[child].closed)
                improved.push_back(child);
        }
    }
}

// Without the cost of the cell that is stepped into.
uint32_t RouteSearch::CostAfterStep(const PathNode& from, Point step) const
{
    const bool cameHorizontally =
        from.parent == kNoNode ? startsHorizontally : nodes[from.parent].cell.y == from.cell.y;
    const bool turns = cameHorizontally != (step.y == 0);
    return from.cost + settings.LengthCost + (turns ? settings.TurnCost : 0);
}

std::vector<Point> RouteSearch::CellsBackFrom(NodeNumber number) const
{
    std::vector<Point> cells;
    for (; number != kNoNode; number = nodes[number].parent)
        cells.push_back(nodes[number].cell);
    return cells;
}
