// The random search for a cheaper placement. It goes through stages, numbered down to 1, in which nodes are moved ever
// shorter ways towards their neighbours. The order of the draws is fixed: a seed must give the same result for good.
#pragma once

#include "layout/grid/grid_cost.h"
#include "layout/random_sequence.h"

#include <functional>
#include <optional>

enum class SpineEnds
{
    Movable,
    Pinned
};

class GridSearch
{
public:
    GridSearch(const Digraph& graph, std::span<const int> spine, SpineEnds spineEnds, long iterations, uint32_t seed);

    int64_t StepCount() const;

    // `beforeStep` gets the number of the steps done.
    const NodeGrid& Run(const std::function<void(int64_t)>& beforeStep);

private:
    int FirstStage() const;
    int64_t StepsIn(int stage) const;
    bool IsPinned(int node) const { return node != kNoNode && (node == PinnedStart || node == PinnedEnd); }
    GridCell NeighbourDirection(const NodeGrid& grid, int node) const;
    std::optional<GridCell> DrawTarget(const NodeGrid& grid, GridCell from, int stage);
    void TryMovingAll(int stage);
    void TryMoving(int node, int stage);

    const long iterations;
    const int PinnedStart;
    const int PinnedEnd;
    const GridCost cost;
    std::vector<std::vector<int>> attracting;  // by node: the other ends of its links that are not on a row
    RandomSequence random;
    NodeGrid current;
    NodeGrid candidate;
    int64_t best = INT64_MAX;  // so the first candidate is always taken
};
