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
    // Numbers the cells in the order in which they were reached, from 1.
    using NodeNumber = uint32_t;
    static constexpr NodeNumber kNoNode = 0;

    struct PathNode
    {
        Point cell;
        uint32_t cost;      // of the best known way from the start
        uint32_t estimate;  // of the rest
        NodeNumber parent;
        bool closed;
    };

    void Reach(Point cell, uint32_t cost, NodeNumber parent);
    void Enqueue(NodeNumber number);
    NodeNumber CloseMostPromising();
    void Expand(NodeNumber number);
    bool Improve(NodeNumber number, uint32_t cost, NodeNumber parent);
    void PassImprovementDown(NodeNumber number);
    uint32_t CostAfterStep(const PathNode& from, Point step) const;
    std::vector<Point> CellsBackFrom(NodeNumber number) const;

    // The search in progress
    const Tessel::Matrix<BYTE>* costs = nullptr;
    RoutingSettings settings;
    Point goal;
    bool startsHorizontally = false;

    // Kept for their memory
    std::vector<PathNode> nodes;
    Tessel::Matrix<NodeNumber> nodeOfCell;
    std::vector<uint64_t> open;  // a heap of (cost + estimate, number); an improved node is in it more than once
    std::vector<NodeNumber> improved;
};
