// How bad a placement on the grid is. Linked nodes that do not touch along a side cost the square of their distance,
// and unlinked nodes that do cost 1.
#pragma once

#include "layout/grid/node_grid.h"

#include <cstdint>

class GridCost
{
public:
    explicit GridCost(const Digraph& graph);

    int64_t Total(const NodeGrid& grid) const;

    // All of the total that swapping the two cells can change.
    int64_t Around(const NodeGrid& grid, GridCell first, GridCell second) const;

private:
    bool AreLinked(int node, int other) const;
    int64_t StretchOf(const NodeGrid& grid, int node, int exceptTo) const;
    int CrowdingAt(const NodeGrid& grid, GridCell cell) const;

    std::vector<std::vector<int>> Linked;  // by node: the other end of each of its links, sorted
};
