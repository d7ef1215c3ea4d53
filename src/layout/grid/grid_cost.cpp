/*
 * Scores a placement as the stretch of its links plus the crowding of its cells. Total computes
 * the score from scratch, while Around covers only what two cells influence, so comparing Around
 * before and after a swap gives the change in the total. Both rest on the neighbour lists that the
 * constructor builds.
 */
#include "layout/grid/grid_cost.h"

#include <algorithm>
#include <array>

GridCost::GridCost(const Digraph& graph) : Linked(graph.NodeCount())
{
    for (const LinkEnds& ends : graph.ends)
        if (ends.AreOnNodes())
        {
            // Parallel links are entered once each and so weigh more. A loop enters the node
            // itself, at distance 0, which costs nothing.
            Linked[ends.origin].push_back(ends.destination);
            Linked[ends.destination].push_back(ends.origin);
        }
    // AreLinked does a binary search in these lists.
    for (std::vector<int>& others : Linked)
        std::ranges::sort(others);
}

bool GridCost::AreLinked(int node, int other) const { return std::ranges::binary_search(Linked[node], other); }

int64_t GridCost::StretchOf(const NodeGrid& grid, int node, int exceptTo) const
{
    if (node == kNoNode)
        return 0;

    const GridCell from = grid.CellOf(node);
    int64_t stretch = 0;
    for (int other : Linked[node])
    {
        const GridCell to = grid.CellOf(other);
        const int dx = to.x - from.x, dy = to.y - from.y, squared = dx * dx + dy * dy;
        // Side by side gives 1 and is free, a diagonal step costs 2, and 3 across by 4 down costs
        // 25.
        if (squared > 1 && other != exceptTo)
            stretch += squared;
    }
    return stretch;
}

// Each node answers for the cells above it and to its left.
int GridCost::CrowdingAt(const NodeGrid& grid, GridCell cell) const
{
    const int node = grid.NodeAt(cell);
    // A node that fills two cells is counted only at the one that CellOf names.
    if (node == kNoNode || grid.CellOf(node) != cell)
        return 0;

    const auto isStranger = [&](int other) { return other != kNoNode && !AreLinked(node, other); };
    return isStranger(grid.NodeAt({cell.x, cell.y - 1})) + isStranger(grid.NodeAt({cell.x - 1, cell.y}));
}

int64_t GridCost::Total(const NodeGrid& grid) const
{
    int64_t stretchAtBothEnds = 0, crowding = 0;
    for (int node = 0; node < std::ssize(Linked); ++node)
    {
        stretchAtBothEnds += StretchOf(grid, node, kNoNode);
        crowding += CrowdingAt(grid, grid.CellOf(node));
    }
    // Each link was measured from both of its ends, so the halving is exact. A crowded pair was
    // counted only once.
    return stretchAtBothEnds / 2 + crowding;
}

int64_t GridCost::Around(const NodeGrid& grid, GridCell first, GridCell second) const
{
    const int node = grid.NodeAt(first), other = grid.NodeAt(second);
    // A link between the two nodes is counted from the first only. If the first cell is empty,
    // `node` is kNoNode and nothing is left out of the second sum.
    int64_t cost = StretchOf(grid, node, kNoNode) + (other == node ? 0 : StretchOf(grid, other, node));

    // The two cells with their right and lower neighbours take up to six entries, which leaves two
    // for the twin cells.
    std::array<GridCell, 8> counted;
    auto countedEnd = counted.begin();
    const auto addCrowding = [&](GridCell cell) {
        // The sets overlap when the cells touch: with (2, 3) and (3, 3), the second is also the
        // right neighbour of the first.
        if (std::find(counted.begin(), countedEnd, cell) != countedEnd)
            return;
        *countedEnd++ = cell;
        cost += CrowdingAt(grid, cell);
    };
    for (GridCell cell : {first, second})
    {
        addCrowding(cell);
        // The cells to the right and below look back at this one in CrowdingAt, so their share can
        // change too.
        addCrowding({cell.x + 1, cell.y});
        addCrowding({cell.x, cell.y + 1});
    }
    // A swap may change which of its two cells a node counts as its own.
    for (GridCell cell : grid.TwinCells())
        addCrowding(cell);
    return cost;
}
