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
constexpr int kNoStep = -1;

// Cells inside the grid: no need to saturate.
Point Beside(Point cell, Point step) { return {cell.x + step.x, cell.y + step.y}; }

// On a smaller grid a search without a way ends soon enough by itself, and a flood would cost more than it saves on the
// many routes that have one.
constexpr size_t kCellsWorthAFlood = 65'536;

// A flood's queue gives back what it has passed only when that is worth moving the rest.
constexpr size_t kFrontToKeep = 4096;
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
    if (cells > kCellsWorthAFlood && !MayReachGoal(start.cell))
        return {};

    records.Reset(costs->Width(), costs->Height());
    open.clear();
    reachedCount = 0;

    Reach(start.cell, 0, kNoStep);
    Point cell;
    for (size_t step = 0; step < maxSteps && CloseMostPromising(cell); ++step)
    {
        if (cell == goal)
            return CellsBackFrom(cell);
        Expand(cell);
    }
    return {};
}

// Without a way the search would reach every cell that it can before it gives up. Floods from both ends take turns, a
// cell at a time, so a walled-in end is found out after about as many cells as its pocket holds.
bool RouteSearch::MayReachGoal(Point startCell)
{
    if (startCell == goal)
        return true;
    if (!IsOpen(goal))
        return false;

    flooded.Reset(costs->Width(), costs->Height());
    const Point ends[] = {startCell, goal};
    size_t heads[] = {0, 0};
    for (const BYTE end : {0, 1})
    {
        fronts[end].assign(1, ends[end]);
        flooded(ends[end].x, ends[end].y) = end + 1;
    }

    for (;;)
        for (const BYTE end : {0, 1})
        {
            std::vector<Point>& front = fronts[end];
            size_t& head = heads[end];
            if (head == front.size())
                return false;
            const Point cell = front[head++];
            for (const Point step : kSteps)
            {
                const Point next = Beside(cell, step);
                if (!costs->Contains(next.x, next.y))
                    continue;
                // The start may be a blocked cell, but the search leaves it all the same.
                BYTE& mark = flooded(next.x, next.y);
                if (mark != 0 && mark != end + 1)
                    return true;
                if (mark == 0 && (*costs)(next.x, next.y) != kBlockedCell)
                {
                    mark = end + 1;
                    front.push_back(next);
                }
            }
            if (head > kFrontToKeep && 2 * head > front.size())
            {
                front.erase(front.begin(), front.begin() + static_cast<ptrdiff_t>(head));
                head = 0;
            }
        }
}

void RouteSearch::Reach(Point cell, uint32_t cost, int step)
{
    records(cell.x, cell.y) = {cost, ++reachedCount, static_cast<uint32_t>(step + 1), false};
    Enqueue(cell);
}

void RouteSearch::Enqueue(Point cell)
{
    const CellRecord& record = records(cell.x, cell.y);
    const auto estimate = static_cast<uint32_t>(settings.Heuristic(cell, goal));
    open.push_back({uint64_t{record.cost + estimate} << 32 | record.number, cell});
    std::ranges::push_heap(open, std::greater(), &OpenEntry::priority);
}

// Costs only fall, so a cell's latest entry comes up first and finds it open; its older ones find it closed.
bool RouteSearch::CloseMostPromising(Point& cell)
{
    while (!open.empty())
    {
        const Point next = open.front().cell;
        std::ranges::pop_heap(open, std::greater(), &OpenEntry::priority);
        open.pop_back();
        if (CellRecord& record = records(next.x, next.y); !record.closed)
        {
            record.closed = true;
            cell = next;
            return true;
        }
    }
    return false;
}

void RouteSearch::Expand(Point cell)
{
    const CellRecord node = records(cell.x, cell.y);
    for (int step = 0; step < std::ssize(kSteps); ++step)
    {
        const Point next = Beside(cell, kSteps[step]);
        if (!IsOpen(next))
            continue;

        const uint32_t cost = CostAfterStep(node, kSteps[step]) + (*costs)(next.x, next.y);
        if (records(next.x, next.y).number == kUnreached)
            Reach(next, cost, step);
        else if (Improve(next, cost, step) && records(next.x, next.y).closed)
            PassImprovementDown(next);
    }
}

bool RouteSearch::Improve(Point cell, uint32_t cost, int step)
{
    CellRecord& record = records(cell.x, cell.y);
    if (cost >= record.cost)
        return false;

    record.cost = cost;
    record.cameBy = step + 1;
    if (!record.closed)
        Enqueue(cell);
    return true;
}

// A closed cell is not expanded again; the neighbours that it reached share in its improvement instead. They are spared
// the cost of their own cells.
void RouteSearch::PassImprovementDown(Point cell)
{
    improved.assign(1, cell);
    while (!improved.empty())
    {
        const Point parent = improved.back();
        improved.pop_back();
        for (int step = 0; step < std::ssize(kSteps); ++step)
        {
            const Point child = Beside(parent, kSteps[step]);
            if (costs->Contains(child.x, child.y) && records(child.x, child.y).number != kUnreached &&
                Improve(child, CostAfterStep(records(parent.x, parent.y), kSteps[step]), step) &&
                records(child.x, child.y).closed)
                improved.push_back(child);
        }
    }
}

// Without the cost of the cell that is stepped into.
uint32_t RouteSearch::CostAfterStep(const CellRecord& from, Point step) const
{
    const bool cameHorizontally = from.cameBy == 0 ? startsHorizontally : kSteps[from.cameBy - 1].y == 0;
    const bool turns = cameHorizontally != (step.y == 0);
    return from.cost + settings.LengthCost + (turns ? settings.TurnCost : 0);
}

std::vector<Point> RouteSearch::CellsBackFrom(Point cell) const
{
    std::vector<Point> cells{cell};
    for (uint32_t cameBy; (cameBy = records(cell.x, cell.y).cameBy) != 0;)
        cells.push_back(cell = Beside(cell, -kSteps[cameBy - 1]));
    return cells;
}
