// A square of cells, each empty or holding a node of a graph.
#pragma once

#include "geometry/matrix.h"
#include "layout/digraph.h"

#include <span>

struct GridCell
{
    auto operator<=>(const GridCell&) const = default;

    int x = 0;
    int y = 0;
};

class NodeGrid
{
public:
    // The spine runs from the top left to the bottom right corner, and the other nodes fill the rows from the top.
    // A spine that ends where it begins, as one of a single node does, leaves that node in two cells.
    NodeGrid(int nodeCount, std::span<const int> spine);

    int Side() const { return side; }
    // The ring of cells around the grid may be asked for too, and is empty.
    int NodeAt(GridCell cell) const { return nodes(cell.x + 1, cell.y + 1); }
    // For a node in two cells: the one it was last moved to, and after SyncCells the later one.
    GridCell CellOf(int node) const { return cells[node]; }

    void Swap(GridCell first, GridCell second);
    void SyncCells();

    // The two cells of a node that has two; else empty.
    std::span<const GridCell> TwinCells() const { return twinCells; }

private:
    void Put(int node, GridCell cell);
    void LaySpine(std::span<const int> spine);
    void FillRows(std::span<const int> spine);

    int side;
    Tessel::Matrix<int> nodes;
    std::vector<GridCell> cells;
    std::vector<GridCell> twinCells;
};
