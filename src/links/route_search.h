// The A* search for a cheap chain of side-by-side cells between two cells of a routing grid. Equal input gives an equal
// chain: of two equally promising cells, the one that was reached first is taken first.
#pragma once

#include "links/routing_grid.h"

#include <cstdint>
#include <vector>

class RouteSearch
{
public:
    // The cells from the end back to the start; none when there is no way, or when a long route was given up.
    std::vector<Point> Find(const Tessel::Matrix<BYTE>& cellCosts, const RoutingSettings& routeSettings,
                            const RouteEnd& start, Point endCell);

private:
    // Cells are numbered in the order in which they were reached, from 1.
    static constexpr uint32_t kUnreached = 0;
    static constexpr int kNumberBits = 24;
    static_assert(kMostRoutingCells < int64_t{1} << kNumberBits);

    // What the search knows of one cell. The way there is the step that led in from the cell before.
    struct CellRecord
    {
        uint32_t cost;  // of the best known way from the start
        uint32_t number : kNumberBits;
        uint32_t cameBy : 3;  // one more than the index of the step; 0 at the start
        uint32_t closed : 1;
    };
    static_assert(sizeof(CellRecord) == 8);

    struct OpenEntry
    {
        uint64_t priority;  // cost + estimate, then the number
        Point cell;
    };

    bool MayReachGoal(Point startCell);
    void Reach(Point cell, uint32_t cost, int step);
    void Enqueue(Point cell);
    bool CloseMostPromising(Point& cell);
    void Expand(Point cell);
    bool Improve(Point cell, uint32_t cost, int step);
    void PassImprovementDown(Point cell);
    uint32_t CostAfterStep(const CellRecord& from, Point step) const;
    std::vector<Point> CellsBackFrom(Point cell) const;
    bool IsOpen(Point cell) const
    {
        return costs->Contains(cell.x, cell.y) && (*costs)(cell.x, cell.y) != kBlockedCell;
    }

    // The search in progress
    const Tessel::Matrix<BYTE>* costs = nullptr;
    RoutingSettings settings;
    Point goal;
    bool startsHorizontally = false;
    uint32_t reachedCount = 0;

    // Kept for their memory
    Tessel::Matrix<CellRecord> records;
    std::vector<OpenEntry> open;  // a heap; an improved cell is in it more than once
    std::vector<Point> improved;
    Tessel::Matrix<BYTE> flooded;  // by which end's flood
    std::vector<Point> fronts[2];
};
