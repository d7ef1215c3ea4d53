/*
 * Lays the nodes of a graph out on a square grid and keeps two views of it in step: the node in
 * each cell and the cell of each node. The spine is placed first, then the remaining nodes take
 * the cells it left empty. Later changes go through Swap, and SyncCells must follow before the
 * cell of a node in two places is relied on.
 */
#include "layout/grid/node_grid.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSpareColumns = 2;
}

NodeGrid::NodeGrid(int nodeCount, std::span<const int> spine)
    : side(static_cast<int>(std::ceil(std::sqrt(nodeCount))) + kSpareColumns), nodes(side + 2, side + 2),
      cells(nodeCount)
{
    for (long x = 0; x < nodes.Width(); ++x)
        for (long y = 0; y < nodes.Height(); ++y)
            nodes(x, y) = kNoNode;

    LaySpine(spine);
    FillRows(spine);
}

void NodeGrid::Put(int node, GridCell cell)
{
    nodes(cell.x + 1, cell.y + 1) = node;
    if (node != kNoNode)
        cells[node] = cell;
}

// In short horizontal runs that step down and to the right.
void NodeGrid::LaySpine(std::span<const int> spine)
{
    const GridCell nearCorner{0, 0}, farCorner{side - 1, side - 1};
    // The + 1 keeps every row number below the side. With 10 spine nodes and a side of 6, a row
    // takes 2; index 5 has an indent of 1.33 and lands in column 1 + 1, row 2.
    const int length = static_cast<int>(spine.size()), perRow = length / side + 1;

    Put(spine.front(), nearCorner);
    float indent = 0;
    for (int index = 1; index < length - 1; ++index)
    {
        if (index % perRow == 0)
            indent += static_cast<float>(side - perRow) / static_cast<float>(side);
        Put(spine[index], {static_cast<int>(indent) + index % perRow, index / perRow});
    }
    Put(spine.back(), farCorner);

    if (spine.front() == spine.back())
        twinCells = {nearCorner, farCorner};
}

void NodeGrid::FillRows(std::span<const int> spine)
{
    std::vector<bool> isOnSpine(cells.size());
    for (int node : spine)
        isOnSpine[node] = true;

    int number = 0;
    const auto cell = [&] { return GridCell{number % side, number / side}; };
    for (int node = 0; node < std::ssize(cells); ++node)
    {
        if (isOnSpine[node])
            continue;
        // This finds an empty cell in time, as the spare columns leave more cells than the nodes
        // need, even with one node in two.
        while (NodeAt(cell()) != kNoNode)
            ++number;
        Put(node, cell());
    }
}

void NodeGrid::Swap(GridCell first, GridCell second)
{
    const int leaving = NodeAt(first), displaced = NodeAt(second);
    Put(leaving, second);
    Put(displaced, first);

    for (GridCell& cell : twinCells)
        if (cell == first || cell == second)
            cell = cell == first ? second : first;
}

void NodeGrid::SyncCells()
{
    // Cells compare by x, then y, so the choice does not depend on the order of earlier swaps.
    if (!twinCells.empty())
        cells[NodeAt(twinCells.front())] = std::ranges::max(twinCells);
}
