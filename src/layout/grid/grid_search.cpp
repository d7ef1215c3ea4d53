/*
 * Improves a grid placement of a graph's nodes by random swaps, keeping those that lower the cost.
 * Run works down the stages: the coarse ones rework a copy of the whole grid and adopt it if its
 * total beats the best so far, the fine ones swap one node at a time in place and take back what
 * brings no gain. Both draw from one random sequence, so the order of calls shapes the result.
 */
#include "layout/grid/grid_search.h"

#include "geometry/coordinates.h"

namespace
{
constexpr int kFewestStages = 4;
constexpr int kColumnsPerStage = 10;
// From this stage up a step moves all nodes at once; below it, one node.
constexpr int kLastCoarseStage = 3;
constexpr long kIterationsPerFineRound = 5;
}  // namespace

GridSearch::GridSearch(const Digraph& graph, std::span<const int> spine, SpineEnds spineEnds, long iterations,
                       uint32_t seed)
    : iterations(iterations), PinnedStart(spineEnds == SpineEnds::Pinned ? spine.front() : kNoNode),
      PinnedEnd(spineEnds == SpineEnds::Pinned ? spine.back() : kNoNode), cost(graph), attracting(graph.NodeCount()),
      random(seed), current(graph.NodeCount(), spine), candidate(current)
{
    for (const Adjacency* side : {&graph.outgoing, &graph.incoming})
        for (int node = 0; node < graph.NodeCount(); ++node)
            for (const Step& step : (*side)[node])
                if (step.row == kWholeTable && step.node != kNoNode)
                    attracting[node].push_back(step.node);
}

int GridSearch::FirstStage() const { return std::max(kFewestStages, current.Side() / kColumnsPerStage); }

// With 3000 iterations and 10 nodes, stages 4 and 3 take 3000 steps each, stage 2 takes 10 * 2 *
// 600 = 12000 and stage 1 takes 6000. The division comes first, so fewer than 5 iterations leave
// no fine steps.
int64_t GridSearch::StepsIn(int stage) const
{
    return stage >= kLastCoarseStage ? iterations
                                     : std::ssize(attracting) * stage * (iterations / kIterationsPerFineRound);
}

int64_t GridSearch::StepCount() const
{
    int64_t count = 0;
    for (int stage = FirstStage(); stage > 0; --stage)
        count += StepsIn(stage);
    return count;
}

const NodeGrid& GridSearch::Run(const std::function<void(int64_t)>& beforeStep)
{
    int64_t done = 0;
    for (int stage = FirstStage(); stage > 0; --stage)
        for (int64_t step = 0, steps = StepsIn(stage); step < steps; ++step)
        {
            beforeStep(done++);
            if (stage >= kLastCoarseStage)
                TryMovingAll(stage);
            else
                TryMoving(static_cast<int>(step % std::ssize(attracting)), stage);
        }
    return current;
}

// Just the sign of the summed distances counts: neighbours 5 columns to the right and 2 to the
// left add up to 3, which gives 1. Without neighbours it is 0.
GridCell GridSearch::NeighbourDirection(const NodeGrid& grid, int node) const
{
    const GridCell own = grid.CellOf(node);
    int64_t dx = 0, dy = 0;
    for (int other : attracting[node])
    {
        dx += grid.CellOf(other).x - own.x;
        dy += grid.CellOf(other).y - own.y;
    }
    return {Sign(dx), Sign(dy)};
}

// The cell with which to swap the one given. Nothing when that is empty or either node is pinned.
std::optional<GridCell> GridSearch::DrawTarget(const NodeGrid& grid, GridCell from, int stage)
{
    const int node = grid.NodeAt(from);
    if (node == kNoNode)
        return {};

    // From 5 with direction 1, an advance of 2 and a jitter of -1 give 6.
    const auto draw = [&](int start, int direction) {
        const int advance = random.RandomInt(0, stage) * direction;
        const int jitter = stage > 1 ? random.RandomInt(-1, 1) : 0;
        return std::clamp(start + advance + jitter, 0, grid.Side() - 1);
    };
    const GridCell direction = NeighbourDirection(grid, node);
    const int x = draw(from.x, direction.x);
    const GridCell target{x, draw(from.y, direction.y)};
    // Tested after the draws, so a pinned node uses up random numbers like any other; returning
    // earlier would change what a seed gives.
    if (IsPinned(node) || IsPinned(grid.NodeAt(target)))
        return {};
    return target;
}

// A node that lands in a later cell moves again.
void GridSearch::TryMovingAll(int stage)
{
    candidate = current;
    for (int x = 0; x < candidate.Side(); ++x)
        for (int y = 0; y < candidate.Side(); ++y)
            if (const auto target = DrawTarget(candidate, {x, y}, stage))
                candidate.Swap({x, y}, *target);
    candidate.SyncCells();

    // Fine steps do not update `best`, so the coarse stages must all come before them.
    if (const int64_t total = cost.Total(candidate); total < best)
    {
        best = total;
        std::swap(current, candidate);
    }
}

void GridSearch::TryMoving(int node, int stage)
{
    const GridCell from = current.CellOf(node);
    const auto target = DrawTarget(current, from, stage);
    if (!target || target == from)
        return;

    const auto swap = [&] {
        current.Swap(from, *target);
        current.SyncCells();
    };
    const int64_t before = cost.Around(current, from, *target);
    swap();
    // An equal cost is undone too. Swapping the same two cells again restores the grid.
    if (cost.Around(current, from, *target) >= before)
        swap();
}
